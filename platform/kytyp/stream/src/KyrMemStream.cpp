// The memory stream: items, blocks, containers, positions and id rewriting.
#include "KyrMemStream.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "StreamTransfer.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr uint32_t kUnclosed = 0xFFFFFFFFu;
constexpr size_t kVersionHeader = 1 + 6 + 4;  // tag, three words, length
constexpr int kMaxNesting = 64;               // containers within containers replaceIDs follows

bool isContainerTag(int32_t tag) {
  switch (tag) {
    case kKyrTagStringArray:
    case kKyrTagGeometry:
    case kKyrTagGeometryArray:
    case kKyrTagStream:
    case kKyrTagVariant:
    case kKyrTagVariantArray:
    case kKyrTagNamedValues:
    case kKyrTagBoundBlock: return true;
    default: return false;
  }
}
// Payload size of fixed items, 0 for the others.
size_t fixedSize(int32_t tag) {
  switch (tag) {
    case kKyrTagByte:
    case kKyrTagBool: return 1;
    case kKyrTagDword: return 4;
    case kKyrTagInt64:
    case kKyrTagDouble: return 8;
    case kKyrTagPoint:
    case kKyrTagVector: return 24;
    case kKyrTagMatrix: return 128;
    case kKyrTagWorkID: return 20;
    case kKyrTagGUID: return 16;
    default: return 0;
  }
}
// Element size of counted items, 0 for the others.
size_t elementSize(int32_t tag) {
  switch (tag) {
    case kKyrTagString: return 2;
    case kKyrTagPointArray: return 24;
    case kKyrTagWorkIDArray: return 20;
    case kKyrTagGUIDArray: return 16;
    case kKyrTagDoubleArray: return 8;
    case kKyrTagBytes: return 1;
    case kKyrTagDwordArray: return 4;
    default: return 0;
  }
}
}  // namespace

KyrMemStream::KyrMemStream(DWORD dataType, DWORD sizeHint, DWORD flags) : m_dataType(dataType), m_flags(flags) {
  RegisterInterface(IID_IKyrStream, static_cast<IKyrStream*>(this));
  if (sizeHint) grow(sizeHint);
}

KyrMemStream::~KyrMemStream() { std::free(m_data); }

bool KyrMemStream::grow(size_t needed) {
  if (needed > 0xFFFFFFF0u) return false;  // lengths in the format are 32-bit
  size_t capacity = std::max<size_t>(m_capacity * 2, 256);
  while (capacity < needed) capacity *= 2;
  BYTE* data = static_cast<BYTE*>(std::realloc(m_data, capacity));
  if (!data) return false;
  m_data = data;
  m_capacity = capacity;
  return true;
}

HRESULT KyrMemStream::beginPut() {
  if (m_error != S_OK) return m_error;
  if (m_failAfter == 0) {
    fail(E_FAIL);
    return E_FAIL;
  }
  if (m_failAfter > 0) --m_failAfter;
  return S_OK;
}

HRESULT KyrMemStream::putFixed(int32_t tag, const void* payload, size_t n) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (!reserve(1 + n)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(uint8_t(tag));
  raw(payload, n);
  return S_OK;
}

HRESULT KyrMemStream::putCounted(int32_t tag, const void* elements, size_t count, size_t size) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (count > 0xFFFFFFF0u / size || !reserve(5 + count * size)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(uint8_t(tag));
  rawValue<uint32_t>(uint32_t(count));
  if (count) raw(elements, count * size);
  return S_OK;
}

// ---------------------------------------------------------------- blocks and containers

HRESULT KyrMemStream::putVersion(WORD major, WORD minor, WORD revision) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (!reserve(kVersionHeader)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(kKyrTagVersion);
  rawValue<uint16_t>(major);
  rawValue<uint16_t>(minor);
  rawValue<uint16_t>(revision);
  m_open.push_back(m_pos);
  m_openIsBlock.push_back(true);
  rawValue<uint32_t>(kUnclosed);
  return S_OK;
}

HRESULT KyrMemStream::writeVersionBlockEnd() {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (m_open.empty() || !m_openIsBlock.back()) {
    fail(E_FAIL);
    return E_FAIL;
  }
  const size_t at = m_open.back();
  m_open.pop_back();
  m_openIsBlock.pop_back();
  const uint32_t length = uint32_t(m_pos - (at + 4));
  std::memcpy(m_data + at, &length, 4);
  return S_OK;
}

HRESULT KyrMemStream::beginContainer(int32_t tag) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  if (!reserve(5)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(uint8_t(tag));
  m_open.push_back(m_pos);
  m_openIsBlock.push_back(false);
  rawValue<uint32_t>(kUnclosed);
  return S_OK;
}

HRESULT KyrMemStream::endContainer() {
  // Blocks a record writer left open inside the container end with it.
  while (!m_open.empty() && m_openIsBlock.back()) {
    const size_t at = m_open.back();
    const uint32_t length = uint32_t(m_pos - (at + 4));
    std::memcpy(m_data + at, &length, 4);
    m_open.pop_back();
    m_openIsBlock.pop_back();
  }
  if (m_open.empty()) return E_FAIL;
  const size_t at = m_open.back();
  m_open.pop_back();
  m_openIsBlock.pop_back();
  const uint32_t length = uint32_t(m_pos - (at + 4));
  std::memcpy(m_data + at, &length, 4);
  return m_error;
}

void KyrMemStream::closeOpenBlocks() {
  while (!m_open.empty()) {
    const size_t at = m_open.back();
    const uint32_t length = uint32_t(m_size - (at + 4));
    std::memcpy(m_data + at, &length, 4);
    m_open.pop_back();
    m_openIsBlock.pop_back();
  }
}

HRESULT KyrMemStream::getVersion(WORD& major, WORD* minor, WORD* revision) {
  if (!canRead(int64_t(kVersionHeader)) || m_data[m_pos] != kKyrTagVersion) return E_FAIL;
  const int64_t body = int64_t(m_pos + kVersionHeader);
  const uint32_t length = rawRead<uint32_t>(int64_t(m_pos) + 7);
  const int64_t end = length == kUnclosed ? limit() : body + int64_t(length);
  if (end > limit()) return E_FAIL;
  major = rawRead<uint16_t>(int64_t(m_pos) + 1);
  if (minor) *minor = rawRead<uint16_t>(int64_t(m_pos) + 3);
  if (revision) *revision = rawRead<uint16_t>(int64_t(m_pos) + 5);
  m_frames.push_back({body, end, true});
  m_pos = size_t(body);
  return S_OK;
}

HRESULT KyrMemStream::readVersionBlockEnd() {
  if (m_frames.empty() || !m_frames.back().block) return E_FAIL;
  m_pos = size_t(m_frames.back().end);
  m_frames.pop_back();
  return S_OK;
}

HRESULT KyrMemStream::enterContainer(int32_t tag) {
  if (!canRead(5) || m_data[m_pos] != tag) return E_FAIL;
  const int64_t body = int64_t(m_pos) + 5;
  const uint32_t length = rawRead<uint32_t>(int64_t(m_pos) + 1);
  const int64_t end = length == kUnclosed ? limit() : body + int64_t(length);
  if (end > limit()) return E_FAIL;
  m_frames.push_back({body, end, false});
  m_pos = size_t(body);
  return S_OK;
}

void KyrMemStream::leaveContainer() {
  // Blocks opened inside and not ended end with the container.
  while (!m_frames.empty() && m_frames.back().block) m_frames.pop_back();
  if (m_frames.empty()) return;
  m_pos = size_t(m_frames.back().end);
  m_frames.pop_back();
}

// ---------------------------------------------------------------- scalars

HRESULT KyrMemStream::expect(int32_t tag, int64_t n) {
  if (!canRead(1 + n) || m_data[m_pos] != tag) return E_FAIL;
  ++m_pos;
  return S_OK;
}

HRESULT KyrMemStream::expectCounted(int32_t tag, size_t size, uint32_t& count) {
  if (!canRead(5) || m_data[m_pos] != tag) return E_FAIL;
  count = rawRead<uint32_t>(int64_t(m_pos) + 1);
  if (!canRead(5 + int64_t(count) * int64_t(size))) return E_FAIL;
  m_pos += 5;
  return S_OK;
}

HRESULT KyrMemStream::getFixed(int32_t tag, void* out, size_t n) {
  if (const HRESULT hr = expect(tag, int64_t(n)); hr != S_OK) return hr;
  std::memcpy(out, m_data + m_pos, n);
  m_pos += n;
  return S_OK;
}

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
  // Characters beyond the 16-bit plane take two units.
  size_t units = n;
  for (size_t i = 0; i < n; ++i)
    if (uint32_t(text[i]) > 0xFFFF) ++units;
  if (units > 0x7FFFFFF0u || !reserve(5 + units * 2)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(kKyrTagString);
  rawValue<uint32_t>(uint32_t(units));
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = uint32_t(text[i]);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF && c > 0xFFFF)) c = 0xFFFD;
    if (c > 0xFFFF) {
      c -= 0x10000;
      rawValue<uint16_t>(uint16_t(0xD800 + (c >> 10)));
      rawValue<uint16_t>(uint16_t(0xDC00 + (c & 0x3FF)));
    } else {
      rawValue<uint16_t>(uint16_t(c));
    }
  }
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

HRESULT KyrMemStream::putStringArr(const KyrStringArray& texts) {
  if (const HRESULT hr = beginContainer(kKyrTagStringArray); hr != S_OK) return hr;
  // The strings are payload of the one put, not items of their own.
  const int32_t n = texts.GetSize();
  bool ok = reserve(4);
  if (ok) rawValue<uint32_t>(uint32_t(n));
  for (int32_t i = 0; ok && i < n; ++i) {
    const KyrStringW& s = texts[i];
    const size_t len = size_t(s.GetLength());
    ok = reserve(4 + len * 4);
    if (!ok) break;
    const size_t lengthAt = m_pos;
    rawValue<uint32_t>(0);
    uint32_t units = 0;
    for (size_t k = 0; k < len; ++k) {
      uint32_t c = uint32_t(s.c_str()[k]);
      if (c > 0x10FFFF) c = 0xFFFD;
      if (c > 0xFFFF) {
        c -= 0x10000;
        rawValue<uint16_t>(uint16_t(0xD800 + (c >> 10)));
        rawValue<uint16_t>(uint16_t(0xDC00 + (c & 0x3FF)));
        units += 2;
      } else {
        rawValue<uint16_t>(uint16_t(c));
        ++units;
      }
    }
    std::memcpy(m_data + lengthAt, &units, 4);
  }
  if (!ok) fail(E_OUTOFMEMORY);
  return endContainer();
}

HRESULT KyrMemStream::getStringArr(KyrStringArray& texts) {
  const size_t start = m_pos;
  if (enterContainer(kKyrTagStringArray) != S_OK) return E_FAIL;
  HRESULT hr = canRead(4) ? S_OK : E_FAIL;
  KyrStringArray out;
  if (hr == S_OK) {
    const uint32_t n = rawRead<uint32_t>(int64_t(m_pos));
    m_pos += 4;
    // Each string takes at least its four length bytes.
    if (!canRead(int64_t(n) * 4)) hr = E_FAIL;
    if (hr == S_OK) out.SetSize(0, std::max<int64_t>(int64_t(n), 1));
    for (uint32_t i = 0; hr == S_OK && i < n; ++i) {
      KyrStringW s;
      hr = readStringPayload(s);
      if (hr == S_OK) out.Add(s);
    }
  }
  leaveContainer();
  if (hr != S_OK) {
    m_pos = start;
    return hr;
  }
  texts = out;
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

HRESULT KyrMemStream::putGE(const KyrEntityGeometry& entry) {
  if (const HRESULT hr = beginContainer(kKyrTagGeometry); hr != S_OK) return hr;
  kyrStreamPutEntry(*this, entry);
  return endContainer();
}

HRESULT KyrMemStream::getGE(KyrEntityGeometry& entry) {
  const size_t start = m_pos;
  if (m_geDepth >= 16) return E_FAIL;
  if (enterContainer(kKyrTagGeometry) != S_OK) return E_FAIL;
  ++m_geDepth;
  const HRESULT hr = kyrStreamGetEntry(*this, entry);
  --m_geDepth;
  leaveContainer();
  if (hr != S_OK) m_pos = start;
  return hr == S_OK ? S_OK : E_FAIL;
}

HRESULT KyrMemStream::putGEArr(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool flag) {
  if (const HRESULT hr = beginContainer(kKyrTagGeometryArray); hr != S_OK) return hr;
  putDword(flag ? 1 : 0);
  putDword(DWORD(entries.GetSize()));
  for (const KyrEntityGeometry& e : entries) putGE(e);
  return endContainer();
}

HRESULT KyrMemStream::getGEArr(KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool* flag) {
  const size_t start = m_pos;
  if (enterContainer(kKyrTagGeometryArray) != S_OK) return E_FAIL;
  DWORD f = 0, n = 0;
  HRESULT hr = getDword(f);
  if (hr == S_OK) hr = getDword(n);
  // Each entry item takes at least its tag and length.
  if (hr == S_OK && !canRead(int64_t(n) * 5)) hr = E_FAIL;
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> out;
  if (hr == S_OK) out.SetSize(n, -1);
  for (DWORD i = 0; hr == S_OK && i < n; ++i) hr = getGE(out[i]);
  leaveContainer();
  if (hr != S_OK) {
    m_pos = start;
    return E_FAIL;
  }
  entries = out;
  if (flag) *flag = f != 0;
  return S_OK;
}

HRESULT KyrMemStream::putBoundBlock(const _kyrBoundBlock& block) {
  if (const HRESULT hr = beginContainer(kKyrTagBoundBlock); hr != S_OK) return hr;
  kyrStreamPutBoundBlock(*this, block);
  return endContainer();
}

HRESULT KyrMemStream::getBoundBlock(_kyrBoundBlock& block) {
  const size_t start = m_pos;
  if (enterContainer(kKyrTagBoundBlock) != S_OK) return E_FAIL;
  const HRESULT hr = kyrStreamGetBoundBlock(*this, block);
  leaveContainer();
  if (hr != S_OK) m_pos = start;
  return hr;
}

// ---------------------------------------------------------------- identity

namespace {
void guidToBytes(const GUID& g, BYTE out[16]) {
  std::memcpy(out, &g.Data1, 4);
  std::memcpy(out + 4, &g.Data2, 2);
  std::memcpy(out + 6, &g.Data3, 2);
  std::memcpy(out + 8, g.Data4, 8);
}
GUID guidFromBytes(const BYTE* in) {
  GUID g;
  std::memcpy(&g.Data1, in, 4);
  std::memcpy(&g.Data2, in + 4, 2);
  std::memcpy(&g.Data3, in + 6, 2);
  std::memcpy(g.Data4, in + 8, 8);
  return g;
}
void idToBytes(const kyrWorkID& id, int32_t flag, BYTE out[20]) {
  guidToBytes(id.m_guid, out);
  std::memcpy(out + 16, &flag, 4);
}
kyrWorkID idFromBytes(const BYTE* in) {
  int32_t flag;
  std::memcpy(&flag, in + 16, 4);
  return kyrWorkID(guidFromBytes(in), flag);
}

kyrWorkIDReadHook g_readHook = nullptr;
bool g_hookSilent = false;
}  // namespace

kyrWorkIDReadHook kyrSetWorkIDReadHook(kyrWorkIDReadHook hook) {
  const kyrWorkIDReadHook previous = g_readHook;
  g_readHook = hook;
  return previous;
}

bool kyrSilenceWorkIDReadHook(bool silent) {
  const bool previous = g_hookSilent;
  g_hookSilent = silent;
  return previous;
}

void KyrMemStream::applyHook(kyrWorkID& id) const {
  if (g_readHook && !g_hookSilent) g_readHook(id);
}

HRESULT KyrMemStream::putWorkID(const kyrWorkID& id, int32_t mode) {
  BYTE bytes[20];
  idToBytes(id, mode == -1 ? id.m_lFlag : mode, bytes);
  return putFixed(kKyrTagWorkID, bytes, 20);
}

HRESULT KyrMemStream::getWorkID(kyrWorkID& id) {
  if (expect(kKyrTagWorkID, 20) != S_OK) return E_FAIL;
  kyrWorkID read = idFromBytes(m_data + m_pos);
  m_pos += 20;
  applyHook(read);
  id = read;
  return S_OK;
}

HRESULT KyrMemStream::putWorkIDArr(const kyrWorkIDArray& ids) {
  static_assert(sizeof(kyrWorkID) == 20);
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  const size_t n = size_t(ids.GetSize());
  if (!reserve(5 + n * 20)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(kKyrTagWorkIDArray);
  rawValue<uint32_t>(uint32_t(n));
  for (const kyrWorkID& id : ids) {
    BYTE bytes[20];
    idToBytes(id, id.m_lFlag, bytes);
    raw(bytes, 20);
  }
  return S_OK;
}

HRESULT KyrMemStream::getWorkIDArr(kyrWorkIDArray& ids) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagWorkIDArray, 20, n) != S_OK) return E_FAIL;
  ids.SetSize(n, -1);
  for (uint32_t i = 0; i < n; ++i) {
    kyrWorkID id = idFromBytes(m_data + m_pos);
    m_pos += 20;
    applyHook(id);
    ids[i] = id;
  }
  return S_OK;
}

HRESULT KyrMemStream::putGUID(const GUID& guid) {
  BYTE bytes[16];
  guidToBytes(guid, bytes);
  return putFixed(kKyrTagGUID, bytes, 16);
}

HRESULT KyrMemStream::getGUID(GUID& guid) {
  if (expect(kKyrTagGUID, 16) != S_OK) return E_FAIL;
  guid = guidFromBytes(m_data + m_pos);
  m_pos += 16;
  return S_OK;
}

HRESULT KyrMemStream::putGUIDArr(const kyrGUIDArray& guids) {
  if (const HRESULT hr = beginPut(); hr != S_OK) return hr;
  const size_t n = size_t(guids.GetSize());
  if (!reserve(5 + n * 16)) {
    fail(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
  rawValue<uint8_t>(kKyrTagGUIDArray);
  rawValue<uint32_t>(uint32_t(n));
  for (const GUID& g : guids) {
    BYTE bytes[16];
    guidToBytes(g, bytes);
    raw(bytes, 16);
  }
  return S_OK;
}

HRESULT KyrMemStream::getGUIDArr(kyrGUIDArray& guids) {
  uint32_t n = 0;
  if (expectCounted(kKyrTagGUIDArray, 16, n) != S_OK) return E_FAIL;
  guids.SetSize(n, -1);
  for (uint32_t i = 0; i < n; ++i, m_pos += 16) guids[i] = guidFromBytes(m_data + m_pos);
  return S_OK;
}

// ---------------------------------------------------------------- values

namespace kyrstream {
// A variant: its kind, then the value as one item of the kind's type (nothing for empty).
template <class Dir, Is<KYRVariant> V>
void transfer(Dir& d, V& v) {
  int32_t kind = v.GetType();
  d(kind);
  switch (kind) {
    case KYRVariant::kEmpty: return;
    case KYRVariant::kInt: return d.template value<int32_t>(v, &KYRVariant::GetAsInt);
    case KYRVariant::kDouble: return d.template value<double>(v, &KYRVariant::GetAsDouble);
    case KYRVariant::kBool: return d.template value<bool>(v, &KYRVariant::GetAsBool);
    case KYRVariant::kString: return d.template value<KyrStringW>(v, &KYRVariant::GetAsStringPtr);
    case KYRVariant::kKYRWorkID: return d.template value<kyrWorkID>(v, &KYRVariant::GetAsWorkID);
    case KYRVariant::kPoint: return d.template value<KyGePoint3d>(v, &KYRVariant::GetAsPoint);
    case KYRVariant::kVector: return d.template value<KyGeVector3d>(v, &KYRVariant::GetAsVector);
    case KYRVariant::kInt64: return d.template value<int64_t>(v, &KYRVariant::GetAsInt64);
    case KYRVariant::kIntArray: return d.template value<IntArray>(v, [](auto& x) -> auto& { return x.GetIntArray(); });
    case KYRVariant::kStringArray: return d.template value<KyrStringArray>(v, [](auto& x) -> auto& { return x.GetStringArray(); });
    case KYRVariant::kWorkIDArray: return d.template value<kyrWorkIDArray>(v, [](auto& x) -> auto& { return x.GetWorkIDArray(); });
    default: return d.unknown();
  }
}
}  // namespace kyrstream

HRESULT KyrMemStream::putVariant(const KYRVariant& v) {
  if (const HRESULT hr = beginContainer(kKyrTagVariant); hr != S_OK) return hr;
  kyrstream::Writer w(this);
  transfer(w, v);
  return endContainer();
}

// Values are taken as stored: a variant may hold any double.
HRESULT KyrMemStream::getVariant(KYRVariant& value) {
  const size_t start = m_pos;
  if (enterContainer(kKyrTagVariant) != S_OK) return E_FAIL;
  kyrstream::Reader r(this, kyrstream::Reader::Values::any);
  KYRVariant out;
  transfer(r, out);
  leaveContainer();
  if (!r.ok()) {
    m_pos = start;
    return E_FAIL;
  }
  value = out;
  return S_OK;
}

HRESULT KyrMemStream::putVariantArr(const KYRVariantArray& values) {
  if (const HRESULT hr = beginContainer(kKyrTagVariantArray); hr != S_OK) return hr;
  putDword(DWORD(values.GetSize()));
  for (const KYRVariant& v : values) putVariant(v);
  return endContainer();
}

HRESULT KyrMemStream::getVariantArr(KYRVariantArray& values) {
  const size_t start = m_pos;
  if (enterContainer(kKyrTagVariantArray) != S_OK) return E_FAIL;
  DWORD n = 0;
  HRESULT hr = getDword(n);
  if (hr == S_OK && !canRead(int64_t(n) * 5)) hr = E_FAIL;
  KYRVariantArray out;
  if (hr == S_OK) out.SetSize(n, -1);
  for (DWORD i = 0; hr == S_OK && i < n; ++i) hr = getVariant(out[i]);
  leaveContainer();
  if (hr != S_OK) {
    m_pos = start;
    return E_FAIL;
  }
  values = out;
  return S_OK;
}

HRESULT KyrMemStream::putNamedValues(const KyrNamedValueArray& values) {
  if (const HRESULT hr = beginContainer(kKyrTagNamedValues); hr != S_OK) return hr;
  putDword(DWORD(values.GetSize()));
  for (const KyrNamedValue& v : values) {
    putString(v.m_name);
    putVariant(v.m_value);
    putDword(v.m_flags);
  }
  return endContainer();
}

HRESULT KyrMemStream::getNamedValues(KyrNamedValueArray& values) {
  const size_t start = m_pos;
  if (enterContainer(kKyrTagNamedValues) != S_OK) return E_FAIL;
  DWORD n = 0;
  HRESULT hr = getDword(n);
  if (hr == S_OK && !canRead(int64_t(n) * 15)) hr = E_FAIL;
  KyrNamedValueArray out;
  if (hr == S_OK) out.SetSize(n, -1);
  for (DWORD i = 0; hr == S_OK && i < n; ++i) {
    hr = getString(out[i].m_name);
    if (hr == S_OK) hr = getVariant(out[i].m_value);
    if (hr == S_OK) hr = getDword(out[i].m_flags);
  }
  leaveContainer();
  if (hr != S_OK) {
    m_pos = start;
    return E_FAIL;
  }
  values = out;
  return S_OK;
}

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

// ---------------------------------------------------------------- nesting

HRESULT KyrMemStream::putStream(IKyrStream* sub) {
  if (!sub || sub == this) return E_INVALIDARG;
  const BYTE* bytes = sub->buffer();
  const int64_t n = sub->size();
  if (n > 0xFFFFFFF0LL) return E_INVALIDARG;
  return putCounted(kKyrTagStream, bytes, size_t(n), 1);
}

HRESULT KyrMemStream::getStream(IKyrStream* into) {
  if (!into || into == this) return E_INVALIDARG;
  uint32_t n = 0;
  if (expectCounted(kKyrTagStream, 1, n) != S_OK) return E_FAIL;
  const HRESULT hr = into->setBuffer(m_data + m_pos, n);
  if (hr != S_OK) {
    m_pos -= 5;
    return hr;
  }
  m_pos += n;
  return S_OK;
}

HRESULT KyrMemStream::getStream(IKyrStream** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IKyrStream* sub = kyrCreateStream(m_dataType, 0, 0);
  if (!sub) return E_OUTOFMEMORY;
  const HRESULT hr = getStream(sub);
  if (hr != S_OK) {
    sub->Release();
    return hr;
  }
  *out = sub;
  return S_OK;
}

// ---------------------------------------------------------------- position

HRESULT KyrMemStream::seek(int64_t pos, int mode) {
  if (mode == KYRSTREAM_SEEK_BLOCKEND) return readVersionBlockEnd();
  int64_t target = pos;
  if (mode == KYRSTREAM_SEEK_CURRENT) target = int64_t(m_pos) + pos;
  else if (mode == KYRSTREAM_SEEK_END) target = int64_t(m_size) + pos;
  else if (mode != KYRSTREAM_SEEK_BEGIN && mode != KYRSTREAM_SEEK_SET) return E_INVALIDARG;
  if (target < 0 || target > int64_t(m_size)) return E_INVALIDARG;
  // Blocks that do not hold the new position are left.
  while (!m_frames.empty() && (m_frames.back().start > target || m_frames.back().end < target)) m_frames.pop_back();
  m_pos = size_t(target);
  return S_OK;
}

HRESULT KyrMemStream::seekStart() {
  m_frames.clear();
  m_pos = 0;
  return S_OK;
}

int64_t KyrMemStream::itemSize(int64_t pos, int64_t end) const {
  if (pos >= end) return -1;
  const int32_t tag = m_data[pos];
  int64_t n = -1;
  if (tag == kKyrTagVersion) {
    if (pos + int64_t(kVersionHeader) > end) return -1;
    const uint32_t length = rawRead<uint32_t>(pos + 7);
    n = length == kUnclosed ? end - pos : int64_t(kVersionHeader) + length;
  } else if (isContainerTag(tag)) {
    if (pos + 5 > end) return -1;
    const uint32_t length = rawRead<uint32_t>(pos + 1);
    n = length == kUnclosed ? end - pos : 5 + int64_t(length);
  } else if (const size_t fixed = fixedSize(tag)) {
    n = 1 + int64_t(fixed);
  } else if (const size_t element = elementSize(tag)) {
    if (pos + 5 > end) return -1;
    n = 5 + int64_t(rawRead<uint32_t>(pos + 1)) * int64_t(element);
  }
  if (n < 0 || pos + n > end) return -1;
  return n;
}

HRESULT KyrMemStream::seekSkipTag() {
  const int64_t n = itemSize(int64_t(m_pos), limit());
  if (n < 0) return E_FAIL;
  m_pos += size_t(n);
  return S_OK;
}

int32_t KyrMemStream::peekType() const {
  if (int64_t(m_pos) >= limit()) return kKyrTagNone;
  return m_data[m_pos];
}

HRESULT KyrMemStream::replaceRange(int64_t begin, int64_t end, const kyrWorkIDMap* map, bool nullUnknown, int depth) {
  if (depth > kMaxNesting) return E_FAIL;
  auto rewrite = [&](int64_t at) {
    const kyrWorkID id = idFromBytes(m_data + at);
    kyrWorkID mapped;
    if (map->Lookup(id, mapped)) {
      // The second field stays the stored one; only the identity changes.
      guidToBytes(mapped.m_guid, m_data + at);
    } else if (nullUnknown) {
      guidToBytes(GUID{}, m_data + at);
    }
  };
  for (int64_t pos = begin; pos < end;) {
    const int64_t n = itemSize(pos, end);
    if (n < 0) return E_FAIL;
    const int32_t tag = m_data[pos];
    if (tag == kKyrTagWorkID) {
      rewrite(pos + 1);
    } else if (tag == kKyrTagWorkIDArray) {
      const uint32_t count = rawRead<uint32_t>(pos + 1);
      for (uint32_t i = 0; i < count; ++i) rewrite(pos + 5 + int64_t(i) * 20);
    } else if (tag == kKyrTagVersion) {
      if (const HRESULT hr = replaceRange(pos + int64_t(kVersionHeader), pos + n, map, nullUnknown, depth + 1); FAILED(hr)) return hr;
    } else if (tag == kKyrTagStream || (isContainerTag(tag) && tag != kKyrTagStringArray)) {
      if (const HRESULT hr = replaceRange(pos + 5, pos + n, map, nullUnknown, depth + 1); FAILED(hr)) return hr;
    }
    pos += n;
  }
  return S_OK;
}

HRESULT KyrMemStream::replaceIDs(const kyrWorkIDMap* oldToNew, bool nullUnknown) {
  RETERRIF(!oldToNew, E_POINTER);
  closeOpenBlocks();
  return replaceRange(0, int64_t(m_size), oldToNew, nullUnknown, 0);
}

// ---------------------------------------------------------------- the stream as a whole

const BYTE* KyrMemStream::buffer() {
  closeOpenBlocks();
  return m_data;
}

HRESULT KyrMemStream::setBuffer(const void* data, int64_t count) {
  if (count < 0 || count > 0xFFFFFFF0LL || (!data && count)) return E_INVALIDARG;
  if (size_t(count) > m_capacity && !grow(size_t(count))) return E_OUTOFMEMORY;
  if (count) std::memmove(m_data, data, size_t(count));
  m_size = size_t(count);
  m_pos = 0;
  m_open.clear();
  m_openIsBlock.clear();
  m_frames.clear();
  return S_OK;
}

void KyrMemStream::clear() {
  m_size = m_pos = 0;
  m_open.clear();
  m_openIsBlock.clear();
  m_frames.clear();
  m_error = S_OK;
}

bool KyrMemStream::isEqual(IKyrStream* other) {
  if (!other) return false;
  if (other == this) return true;
  const BYTE* bytes = other->buffer();
  closeOpenBlocks();
  return other->size() == int64_t(m_size) && (m_size == 0 || std::memcmp(bytes, m_data, m_size) == 0);
}

// ---------------------------------------------------------------- creation

IKyrStream* kyrCreateStream(DWORD dataType, DWORD sizeHint, DWORD flags) {
  try {
    return new KyrMemStream(dataType, sizeHint, flags);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

IKyrStream* kyrCreateStream(IKyrStream* parent, DWORD sizeHint, DWORD flags) {
  return kyrCreateStream(parent ? parent->dataType() : 0, sizeHint, flags);
}

HRESULT kyrCreateStream(MObjPtr<IKyrStream>& holder, DWORD dataType, DWORD sizeHint, DWORD flags) {
  IKyrStream* stream = kyrCreateStream(dataType, sizeHint, flags);
  if (!stream) {
    holder.Release();
    return E_OUTOFMEMORY;
  }
  holder.Attach(stream);
  return S_OK;
}
