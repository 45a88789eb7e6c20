// Items of the memory stream that are a tag and a payload: scalars, strings, points, vectors,
// matrices, arrays of fixed-size elements and byte blocks.
#include "KyrMemStream.h"

#include <algorithm>

#include "kygel/KyGeMatrix3d.h"

// ---------------------------------------------------------------- scalars and strings

// What the window refused: the same items with the failure, growth and bounds checks.
HRESULT KyrMemStream::putByteItem(BYTE value) { return putFixed(kKyrTagByte, &value, 1); }
HRESULT KyrMemStream::getByteItem(BYTE& value) { return getFixed(kKyrTagByte, &value, 1); }
HRESULT KyrMemStream::putBoolItem(bool value) {
  const uint8_t b = value ? 1 : 0;
  return putFixed(kKyrTagBool, &b, 1);
}
HRESULT KyrMemStream::getBoolItem(bool& value) {
  uint8_t b = 0;
  const HRESULT hr = getFixed(kKyrTagBool, &b, 1);
  if (hr == S_OK) value = b != 0;
  return hr;
}
HRESULT KyrMemStream::putDwordItem(DWORD value) { return putFixed(kKyrTagDword, &value, 4); }
HRESULT KyrMemStream::getDwordItem(DWORD& value) { return getFixed(kKyrTagDword, &value, 4); }
HRESULT KyrMemStream::getDwordItem(int32_t& value) { return getFixed(kKyrTagDword, &value, 4); }
HRESULT KyrMemStream::putInt64Item(int64_t value) { return putFixed(kKyrTagInt64, &value, 8); }
HRESULT KyrMemStream::getInt64Item(int64_t& value) { return getFixed(kKyrTagInt64, &value, 8); }
HRESULT KyrMemStream::putDoubleItem(double value) { return putFixed(kKyrTagDouble, &value, 8); }
HRESULT KyrMemStream::getDoubleItem(double& value) { return getFixed(kKyrTagDouble, &value, 8); }

size_t KyrMemStream::utf16Units(const wchar_t* text, size_t n) {
  size_t units = n;
  for (size_t i = 0; i < n; ++i) units += uint32_t(text[i]) - 0x10000u <= 0xFFFFFu;
  return units;
}

namespace {
void putUnit(BYTE* at, uint32_t unit) {
  const uint16_t u = uint16_t(unit);
  std::memcpy(at, &u, 2);
}
}  // namespace

void KyrMemStream::rawUtf16(const wchar_t* text, size_t n, size_t units) {
  BYTE* out = m_data + m_pos;
  if (units == n) {
    // No pairs: a character is a unit.
    for (size_t i = 0; i < n; ++i) {
      const uint32_t c = uint32_t(text[i]);
      putUnit(out + 2 * i, c > 0xFFFF ? 0xFFFD : c);
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      uint32_t c = uint32_t(text[i]);
      if (c > 0x10FFFF) c = 0xFFFD;
      if (c > 0xFFFF) {
        c -= 0x10000;
        putUnit(out, 0xD800 + (c >> 10));
        putUnit(out + 2, 0xDC00 + (c & 0x3FF));
        out += 4;
      } else {
        putUnit(out, c);
        out += 2;
      }
    }
  }
  m_pos += units * 2;
  if (m_pos > m_size) m_size = m_pos;
}

HRESULT KyrMemStream::putStringItem(const wchar_t* text, int length) {
  size_t n = 0;
  if (text) n = length < 0 ? wcslen(text) : wcsnlen(text, size_t(length));
  if (const HRESULT hr = beginPut(5 + n * 2); hr != S_OK) return hr;
  // Most texts lie in the 16-bit plane: a unit per character, the room already there.
  uint32_t high = 0;
  for (size_t i = 0; i < n; ++i) high |= uint32_t(text[i]);
  const size_t units = high <= 0xFFFF ? n : utf16Units(text, n);
  if (units > 0x7FFFFFF0u || !reserve(5 + units * 2)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(kKyrTagString);
  rawValue<uint32_t>(uint32_t(units));
  rawUtf16(text, n, units);
  return S_OK;
}

namespace {
// Units into characters where pairs occur: a high surrogate followed by a low one is one character,
// any other unit stands for itself. Answers the characters written to out.
size_t decodePairs(const BYTE* p, uint32_t units, wchar_t* out) {
  size_t n = 0;
  for (uint32_t i = 0; i < units; ++i) {
    uint32_t c = uint32_t(p[2 * i]) | (uint32_t(p[2 * i + 1]) << 8);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
      const uint32_t d = uint32_t(p[2 * i + 2]) | (uint32_t(p[2 * i + 3]) << 8);
      if (d >= 0xDC00 && d <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        ++i;
      }
    }
    out[n++] = wchar_t(c == 0 ? 0xFFFD : c);
  }
  return n;
}
}  // namespace

int64_t KyrMemStream::readStringPayload() {
  if (!canRead(4)) return -1;
  const uint32_t units = rawRead<uint32_t>(int64_t(m_pos));
  if (!canRead(4 + int64_t(units) * 2)) return -1;
  m_pos += 4;
  // Decoded into a buffer the stream keeps: no allocation once it has grown to the longest text.
  if (m_scratch.size() < units) m_scratch.resize(units);
  wchar_t* out = m_scratch.data();
  const BYTE* p = m_data + m_pos;
  m_pos += size_t(units) * 2;
  bool pairs = false;
  for (uint32_t i = 0; i < units; ++i) {
    uint16_t c;
    std::memcpy(&c, p + 2 * i, 2);
    pairs |= uint32_t(c) - 0xD800u < 0x400u;
    out[i] = wchar_t(c == 0 ? 0xFFFD : c);  // the platform string ends at a zero
  }
  return int64_t(pairs ? decodePairs(p, units, out) : units);
}

HRESULT KyrMemStream::readStringPayload(KyrStringW& text) {
  const int64_t n = readStringPayload();
  if (n < 0) return E_FAIL;
  // Into the string's own buffer when it has the room: rereading into the same string allocates
  // nothing.
  wchar_t* chars = kyrStrPrepareRun(&text.m_pchData, int(n));
  if (chars) std::memcpy(chars, m_scratch.data(), size_t(n) * sizeof(wchar_t));
  return S_OK;
}

HRESULT KyrMemStream::getString(KyrStringW& text) {
  if (!canRead(1) || m_data[m_pos] != kKyrTagString) return E_FAIL;
  const size_t start = m_pos++;
  if (readStringPayload(text) != S_OK) {
    m_pos = start;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KyrMemStream::getString(wchar_t* buffer, DWORD capacity) {
  if (!buffer || capacity == 0) return E_INVALIDARG;
  if (!canRead(1) || m_data[m_pos] != kKyrTagString) return E_FAIL;
  const size_t start = m_pos++;
  const int64_t read = readStringPayload();
  if (read < 0) {
    m_pos = start;
    return E_FAIL;
  }
  const size_t n = std::min<size_t>(size_t(read), capacity - 1);
  std::memcpy(buffer, m_scratch.data(), n * sizeof(wchar_t));
  buffer[n] = 0;
  return S_OK;
}

// ---------------------------------------------------------------- geometry values

HRESULT KyrMemStream::putPointItem(const KyGePoint3d& p) {
  const double v[3] = {p.x, p.y, p.z};
  return putFixed(kKyrTagPoint, v, 24);
}
HRESULT KyrMemStream::getPointItem(KyGePoint3d& p) {
  double v[3];
  const HRESULT hr = getFixed(kKyrTagPoint, v, 24);
  if (hr == S_OK) p.set(v[0], v[1], v[2]);
  return hr;
}
HRESULT KyrMemStream::putVectorItem(const KyGeVector3d& p) {
  const double v[3] = {p.x, p.y, p.z};
  return putFixed(kKyrTagVector, v, 24);
}
HRESULT KyrMemStream::getVectorItem(KyGeVector3d& p) {
  double v[3];
  const HRESULT hr = getFixed(kKyrTagVector, v, 24);
  if (hr == S_OK) p = KyGeVector3d(v[0], v[1], v[2]);
  return hr;
}
HRESULT KyrMemStream::putMatrix(const KyGeMatrix3d& m) { return putFixed(kKyrTagMatrix, m.entry, 128); }
HRESULT KyrMemStream::getMatrix(KyGeMatrix3d& m) {
  double e[16];
  const HRESULT hr = getFixed(kKyrTagMatrix, e, 128);
  if (hr == S_OK) std::memcpy(m.entry, e, 128);
  return hr;
}

HRESULT KyrMemStream::putPointArray(const KyrArray<KyGePoint3d, const KyGePoint3d&>& points) {
  static_assert(sizeof(KyGePoint3d) == 24);
  return putCounted(kKyrTagPointArray, points.begin(), size_t(points.GetSize()), 24);
}
HRESULT KyrMemStream::getPointArray(KyrArray<KyGePoint3d, const KyGePoint3d&>& points) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagPointArray, 24, n) != S_OK) return E_FAIL;
  points.SetSize(n, -1);
  if (n) std::memcpy(static_cast<void*>(points.begin()), m_data + m_pos, size_t(n) * 24);
  m_pos += size_t(n) * 24;
  return S_OK;
}
HRESULT KyrMemStream::putDoubleArr(const KyrArray<double, double>& values) {
  return putCounted(kKyrTagDoubleArray, values.begin(), size_t(values.GetSize()), 8);
}
HRESULT KyrMemStream::getDoubleArr(KyrArray<double, double>& values) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagDoubleArray, 8, n) != S_OK) return E_FAIL;
  values.SetSize(n, -1);
  if (n) std::memcpy(values.begin(), m_data + m_pos, size_t(n) * 8);
  m_pos += size_t(n) * 8;
  return S_OK;
}
HRESULT KyrMemStream::putDwordArr(const kyrDwordArray& values) {
  return putCounted(kKyrTagDwordArray, values.begin(), size_t(values.GetSize()), 4);
}
HRESULT KyrMemStream::getDwordArr(kyrDwordArray& values) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagDwordArray, 4, n) != S_OK) return E_FAIL;
  values.SetSize(n, -1);
  if (n) std::memcpy(values.begin(), m_data + m_pos, size_t(n) * 4);
  m_pos += size_t(n) * 4;
  return S_OK;
}

// ---------------------------------------------------------------- byte blocks

HRESULT KyrMemStream::putBytes(const void* data, DWORD count) {
  if (!data && count) return E_POINTER;
  return putCounted(kKyrTagBytes, data, count, 1);
}

HRESULT KyrMemStream::getBytes(kyrByteArray& data) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagBytes, 1, n) != S_OK) return E_FAIL;
  data.SetSize(n, -1);
  if (n) std::memcpy(data.begin(), m_data + m_pos, n);
  m_pos += n;
  return S_OK;
}
