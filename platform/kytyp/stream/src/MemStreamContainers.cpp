// Container items of the memory stream (a tag, a length and a body of items): string arrays,
// geometry entries and their arrays, bounding blocks, variants, variant arrays, named values and
// sub-streams. A container that fails to read leaves the position before it.
#include "KyrMemStream.h"

#include <algorithm>

#include "StreamTransfer.h"
#include "kytyp/KYRGeometry.h"

// ---------------------------------------------------------------- string arrays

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

// ---------------------------------------------------------------- geometry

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

// ---------------------------------------------------------------- sub-streams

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
