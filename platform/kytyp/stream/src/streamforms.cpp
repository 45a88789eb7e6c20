// The text and file forms of a memory stream, the newer-version report and the version check
// of readers.
#include <cstdio>
#include <string>

#include "KyrMemStream.h"
#include "kyrrt/KyrFiles.h"
#include "kyrcore/kyrtrace.h"
#include "wincompat/kyrpath.h"

namespace {
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c - L'A';
  if (c >= L'a' && c <= L'z') return c - L'a' + 26;
  if (c >= L'0' && c <= L'9') return c - L'0' + 52;
  if (c == L'+') return 62;
  if (c == L'/') return 63;
  return -1;
}
int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool decodeBase64(const wchar_t* p, std::string& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (; *p && *p != L'='; ++p) {
    const int v = base64Value(*p);
    if (v < 0) return false;
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char((acc >> bits) & 0xFF);
    }
  }
  for (; *p == L'='; ++p) {
  }
  return *p == 0 && bits < 6;
}

bool decodeHex(const wchar_t* p, std::string& out) {
  while (p[0] && p[1]) {
    const int hi = hexValue(p[0]), lo = hexValue(p[1]);
    if (hi < 0 || lo < 0) return false;
    out += char(hi * 16 + lo);
    p += 2;
  }
  return *p == 0;
}
}  // namespace

HRESULT KyrMemStream::saveToString(KyrStringW& text, bool hex) {
  const BYTE* bytes = buffer();
  const size_t n = size_t(size());
  std::wstring out;
  if (hex) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    out.reserve(1 + n * 2);
    out += L'h';
    for (size_t i = 0; i < n; ++i) {
      out += digits[bytes[i] >> 4];
      out += digits[bytes[i] & 15];
    }
  } else {
    out.reserve(1 + (n + 2) / 3 * 4);
    out += L'b';
    size_t i = 0;
    for (; i + 2 < n; i += 3) {
      const uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
      for (int k = 3; k >= 0; --k) out += wchar_t(kBase64[(v >> (6 * k)) & 63]);
    }
    if (i < n) {
      uint32_t v = uint32_t(bytes[i]) << 16;
      if (i + 1 < n) v |= uint32_t(bytes[i + 1]) << 8;
      out += wchar_t(kBase64[(v >> 18) & 63]);
      out += wchar_t(kBase64[(v >> 12) & 63]);
      out += i + 1 < n ? wchar_t(kBase64[(v >> 6) & 63]) : L'=';
      out += L'=';
    }
  }
  text = KyrStringW(out);
  return S_OK;
}

HRESULT KyrMemStream::loadFromString(const wchar_t* text) {
  RETERRIF(!text, E_POINTER);
  std::string bytes;
  bool ok = false;
  if (text[0] == L'b') ok = decodeBase64(text + 1, bytes);
  else if (text[0] == L'h') ok = decodeHex(text + 1, bytes);
  else if (text[0] == 0) ok = true;  // the text of an empty stream
  if (!ok) return E_INVALIDARG;
  return setBuffer(bytes.data(), int64_t(bytes.size()));
}

HRESULT KyrMemStream::saveToFile(const wchar_t* path, DWORD signature) {
  RETERRIF(!path || !*path, E_INVALIDARG);
  // Nothing is written from a stream whose own writing failed.
  RETERRIF(m_error != S_OK, m_error);
  const BYTE* bytes = buffer();
  const uint32_t n = uint32_t(size());
  std::string content;
  content.reserve(8 + n);
  content.append(reinterpret_cast<const char*>(&signature), 4);
  content.append(reinterpret_cast<const char*>(&n), 4);
  content.append(reinterpret_cast<const char*>(bytes), n);
  return kyr::writeFileAtomically(kyrNativePath(path), content);
}

HRESULT KyrMemStream::loadFromFile(const wchar_t* path, DWORD* signature) {
  RETERRIF(!path || !*path, E_INVALIDARG);
  FILE* f = std::fopen(kyrNativePath(path).c_str(), "rb");
  if (!f) return E_FAIL;
  std::string content;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0) {
    content.append(chunk, got);
    if (content.size() > 0xFFFFFFF0u) break;
  }
  std::fclose(f);
  uint32_t sig = 0, n = 0;
  if (content.size() < 8) return E_FAIL;
  std::memcpy(&sig, content.data(), 4);
  std::memcpy(&n, content.data() + 4, 4);
  if (uint64_t(n) != content.size() - 8) return E_FAIL;
  const HRESULT hr = setBuffer(content.data() + 8, n);
  if (hr == S_OK && signature) *signature = sig;
  return hr;
}

// ---------------------------------------------------------------- newer versions

namespace {
struct LastReport {
  bool set = false;
  KyrStringW className;
  DWORD version = 0;
};
LastReport& lastReport() {
  static LastReport report;
  return report;
}
void recordReport(const wchar_t* className, DWORD version) {
  LastReport& r = lastReport();
  r.set = true;
  r.className = KyrStringW(className ? className : L"");
  r.version = version;
}
kyrNewerVersionReporter g_reporter = &recordReport;
}  // namespace

kyrNewerVersionReporter kyrSetNewerVersionReporter(kyrNewerVersionReporter reporter) {
  const kyrNewerVersionReporter previous = g_reporter;
  g_reporter = reporter ? reporter : &recordReport;
  return previous;
}

void kyrReportNewerVersion(const wchar_t* className, DWORD version) { g_reporter(className, version); }

bool kyrLastNewerVersionReport(KyrStringW& className, DWORD& version) {
  const LastReport& r = lastReport();
  if (!r.set) return false;
  className = r.className;
  version = r.version;
  return true;
}

void kyrResetNewerVersionReport() { lastReport() = LastReport(); }

HRESULT kyrReadVersion(IKyrStream* stream, const wchar_t* className, WORD newestMajor, WORD& major, WORD* minor, WORD* revision) {
  RETERRIF(!stream, E_INVALIDARG);
  WORD words[3] = {0, 0, 0};
  if (stream->getVersion(words[0], &words[1], &words[2]) != S_OK) return E_FAIL;
  if (words[0] > newestMajor) {
    kyrReportNewerVersion(className, (DWORD(words[0]) << 16) | words[1]);
    stream->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  major = words[0];
  if (minor) *minor = words[1];
  if (revision) *revision = words[2];
  return S_OK;
}

HRESULT kyrOpenReadBlock(IKyrStream* stream, const wchar_t* className, WORD newestMajor) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0;
  return kyrReadVersion(stream, className, newestMajor, major);
}
