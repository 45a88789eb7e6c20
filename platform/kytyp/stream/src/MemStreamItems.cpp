// Items of the memory stream that are a tag and a payload: scalars, strings, points, vectors,
// matrices, arrays of fixed-size elements and byte blocks.
#include "KyrMemStream.h"

#include <algorithm>

#include "kygel/KyGeMatrix3d.h"

// ---------------------------------------------------------------- scalars and strings

HRESULT KyrMemStream::putByte(BYTE value) { return putFixed(kKyrTagByte, &value, 1); }
HRESULT KyrMemStream::getByte(BYTE& value) { return getFixed(kKyrTagByte, &value, 1); }
HRESULT KyrMemStream::putBool(bool value) {
  const uint8_t b = value ? 1 : 0;
  return putFixed(kKyrTagBool, &b, 1);
}
HRESULT KyrMemStream::getBool(bool& value) {
  uint8_t b = 0;
  const HRESULT hr = getFixed(kKyrTagBool, &b, 1);
  if (hr == S_OK) value = b != 0;
  return hr;
}
HRESULT KyrMemStream::putDword(DWORD value) { return putFixed(kKyrTagDword, &value, 4); }
HRESULT KyrMemStream::getDword(DWORD& value) { return getFixed(kKyrTagDword, &value, 4); }
HRESULT KyrMemStream::getDword(int32_t& value) { return getFixed(kKyrTagDword, &value, 4); }
HRESULT KyrMemStream::putInt64(int64_t value) { return putFixed(kKyrTagInt64, &value, 8); }
HRESULT KyrMemStream::getInt64(int64_t& value) { return getFixed(kKyrTagInt64, &value, 8); }
HRESULT KyrMemStream::putDouble(double value) { return putFixed(kKyrTagDouble, &value, 8); }
HRESULT KyrMemStream::getDouble(double& value) { return getFixed(kKyrTagDouble, &value, 8); }

HRESULT KyrMemStream::putString(const wchar_t* text, int length) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  size_t n = 0;
  if (text) {
    const size_t whole = wcslen(text);
    n = length < 0 ? whole : std::min<size_t>(size_t(length), whole);
  }
  // Characters beyond the 16-bit plane take two units; those past the last plane become one.
  size_t units = n;
  for (size_t i = 0; i < n; ++i)
    if (uint32_t(text[i]) > 0xFFFF && uint32_t(text[i]) <= 0x10FFFF) ++units;
  if (units > 0x7FFFFFF0u || !reserve(5 + units * 2)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(kKyrTagString);
  rawValue<uint32_t>(uint32_t(units));
  rawUtf16(text, n);
  return S_OK;
}

HRESULT KyrMemStream::readStringPayload(KyrStringW& text) {
  if (!canRead(4)) return E_FAIL;
  const uint32_t units = rawRead<uint32_t>(int64_t(m_pos));
  if (!canRead(4 + int64_t(units) * 2)) return E_FAIL;
  m_pos += 4;
  // Decoded into a buffer the stream keeps, so a read costs the string's one allocation only.
  std::wstring& out = m_scratch;
  out.clear();
  out.reserve(units);
  const BYTE* p = m_data + m_pos;
  for (uint32_t i = 0; i < units; ++i) {
    uint32_t c = uint32_t(p[2 * i]) | (uint32_t(p[2 * i + 1]) << 8);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
      const uint32_t d = uint32_t(p[2 * i + 2]) | (uint32_t(p[2 * i + 3]) << 8);
      if (d >= 0xDC00 && d <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        ++i;
      }
    }
    if (c == 0) c = 0xFFFD;  // the platform string ends at a zero
    out += wchar_t(c);
  }
  m_pos += size_t(units) * 2;
  text = KyrStringW(out.data(), int(out.size()));
  return S_OK;
}

HRESULT KyrMemStream::getString(KyrStringW& text) {
  if (!canRead(1) || m_data[m_pos] != kKyrTagString) return E_FAIL;
  const size_t start = m_pos++;
  KyrStringW read;
  if (readStringPayload(read) != S_OK) {
    m_pos = start;
    return E_FAIL;
  }
  text = read;
  return S_OK;
}

HRESULT KyrMemStream::getString(wchar_t* buffer, DWORD capacity) {
  if (!buffer || capacity == 0) return E_INVALIDARG;
  KyrStringW text;
  if (const HRESULT hr = getString(text); hr != S_OK) return hr;
  const DWORD n = std::min<DWORD>(DWORD(text.GetLength()), capacity - 1);
  std::memcpy(buffer, text.c_str(), n * sizeof(wchar_t));
  buffer[n] = 0;
  return S_OK;
}

// ---------------------------------------------------------------- geometry values

HRESULT KyrMemStream::putPoint(const KyGePoint3d& p) {
  const double v[3] = {p.x, p.y, p.z};
  return putFixed(kKyrTagPoint, v, 24);
}
HRESULT KyrMemStream::getPoint(KyGePoint3d& p) {
  double v[3];
  const HRESULT hr = getFixed(kKyrTagPoint, v, 24);
  if (hr == S_OK) p.set(v[0], v[1], v[2]);
  return hr;
}
HRESULT KyrMemStream::putVector(const KyGeVector3d& p) {
  const double v[3] = {p.x, p.y, p.z};
  return putFixed(kKyrTagVector, v, 24);
}
HRESULT KyrMemStream::getVector(KyGeVector3d& p) {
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
