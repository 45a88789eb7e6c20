// The debug-monitor datagram and its socket, shared by the senders and the host's listener.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kyrrt/KyrDebugWire.h"

namespace {
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void put16s(std::vector<uint8_t>& out, const std::u16string& s) {
  for (char16_t c : s) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
}

KyrDebugTap g_tap = nullptr;
void* g_tapContext = nullptr;

bool monitorAddress(sockaddr_un& addr) {
  const char* path = std::getenv("KYR_DEBMON");
  if (!path || !*path || std::strlen(path) >= sizeof addr.sun_path) return false;
  struct stat st {};
  if (stat(path, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path);
  return true;
}
}  // namespace

bool kyrDebugWireEncode(const KyrDebugRecord& r, std::vector<uint8_t>& out) {
  const size_t fixed = kyrDebugWireHeader + r.file.size() + 2 * r.executable.size();
  if (fixed > kyrDebugWireMax) return false;
  const size_t textUnits = std::min(r.text.size(), (kyrDebugWireMax - fixed) / 2);
  out.clear();
  out.reserve(fixed + 2 * textUnits);
  for (uint32_t v : {kyrDebugWireMagic, r.processId, r.threadId, r.line, r.flags, r.colour, r.constant,
                     uint32_t(textUnits), uint32_t(r.file.size()), uint32_t(r.executable.size())})
    put32(out, v);
  put16s(out, r.text.substr(0, textUnits));
  out.insert(out.end(), r.file.begin(), r.file.end());
  put16s(out, r.executable);
  return true;
}

bool kyrDebugWireDecode(const void* data, size_t size, KyrDebugRecord& r) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || size < kyrDebugWireHeader || get32(p) != kyrDebugWireMagic) return false;
  const uint64_t nText = get32(p + 28), nFile = get32(p + 32), nExe = get32(p + 36);
  if (kyrDebugWireHeader + 2 * nText + nFile + 2 * nExe != size) return false;
  r.processId = get32(p + 4);
  r.threadId = get32(p + 8);
  r.line = get32(p + 12);
  r.flags = get32(p + 16);
  r.colour = get32(p + 20);
  r.constant = get32(p + 24);
  const uint8_t* q = p + kyrDebugWireHeader;
  r.text.resize(nText);
  for (auto& c : r.text) c = char16_t(q[0] | q[1] << 8), q += 2;
  r.file.assign(reinterpret_cast<const char*>(q), nFile);
  q += nFile;
  r.executable.resize(nExe);
  for (auto& c : r.executable) c = char16_t(q[0] | q[1] << 8), q += 2;
  return true;
}

std::u16string kyrWideToUtf16(const wchar_t* text, size_t length) {
  std::u16string out;
  out.reserve(length);
  for (size_t i = 0; text && i < length; ++i) {
    uint32_t c = uint32_t(text[i]);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF && sizeof(wchar_t) > 2)) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(char16_t(0xD800 + (c >> 10)));
      out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(char16_t(c));
    }
  }
  return out;
}

std::wstring kyrUtf16ToWide(const std::u16string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out.push_back(wchar_t(c));
  }
  return out;
}

int kyrDebmonConnect() {
  sockaddr_un addr{};
  if (!monitorAddress(addr)) return -1;
  const int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  // A monitor that stops reading must not hang the program: a report waits at most a second.
  timeval timeout{1, 0};
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(s);
    return -1;
  }
  return s;
}

bool kyrDebmonSend(int* pSocket, const void* data, size_t size) {
  if (!pSocket || *pSocket < 0) return false;
  if (send(*pSocket, data, size, MSG_NOSIGNAL) == ssize_t(size)) return true;
  const int err = errno;
  if (err != ECONNREFUSED && err != ENOENT && err != ENOTCONN) return false;
  // The monitor went away: one more look, then silence for good when it is not there.
  close(*pSocket);
  *pSocket = kyrDebmonConnect();
  if (*pSocket < 0) return false;
  return send(*pSocket, data, size, MSG_NOSIGNAL) == ssize_t(size);
}

void kyrDebugSetTap(KyrDebugTap tap, void* context) {
  g_tap = tap;
  g_tapContext = context;
}

void kyrDebugCallTap(const KyrDebugRecord& record) {
  if (g_tap) g_tap(record, g_tapContext);
}
