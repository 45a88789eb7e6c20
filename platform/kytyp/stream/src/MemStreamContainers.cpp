// Container items of the memory stream (a tag, a length and a body of items): string arrays,
// geometry entries and their arrays, bounding blocks, variants, variant arrays, named values and
// sub-streams. A container that fails to read leaves the position before it.
#include "KyrMemStream.h"

#include <algorithm>

#include "StreamTransfer.h"
#include "kytyp/KYRGeometry.h"

// ---------------------------------------------------------------- string arrays

HRESULT KyrMemStream::putStringArr(const KyrStringArray& texts) {
  return writeContainer(kKyrTagStringArray, [&] {
    // The strings are payload of the one put, not items of their own.
    bool ok = reserve(4);
    if (ok) rawValue<uint32_t>(uint32_t(texts.GetSize()));
    for (int32_t i = 0; ok && i < texts.GetSize(); ++i) {
      const KyrStringW& s = texts[i];
      const size_t length = size_t(s.GetLength());
      const size_t units = utf16Units(s.c_str(), length);
      ok = reserve(4 + units * 2);
      if (!ok) break;
      rawValue<uint32_t>(uint32_t(units));
      rawUtf16(s.c_str(), length, units);
    }
    if (!ok) fail(E_OUTOFMEMORY);
  });
}

HRESULT KyrMemStream::getStringArr(KyrStringArray& texts) {
  KyrStringArray out;
  const HRESULT hr = readContainer(kKyrTagStringArray, [&] {
    if (!canRead(4)) return E_FAIL;
    const uint32_t n = rawRead<uint32_t>(int64_t(m_pos));
    m_pos += 4;
    // Each string takes at least its four length bytes.
    if (!canRead(int64_t(n) * 4)) return E_FAIL;
    out.SetSize(0, std::max<int64_t>(int64_t(n), 1));
    for (uint32_t i = 0; i < n; ++i) {
      KyrStringW s;
      if (readStringPayload(s) != S_OK) return E_FAIL;
      out.Add(s);
    }
    return S_OK;
  });
  if (hr == S_OK) texts = out;
  return hr;
}

// A dword count of items, each taking at least least bytes; false when they cannot all be there.
template <class Array>
bool KyrMemStream::getItemCount(Array& items, int64_t least) {
  DWORD n = 0;
  if (getDword(n) != S_OK || !canRead(int64_t(n) * least)) return false;
  items.SetSize(n, -1);
  return true;
}

// ---------------------------------------------------------------- geometry

HRESULT KyrMemStream::putGE(const KyrEntityGeometry& entry) {
  return writeContainer(kKyrTagGeometry, [&] { kyrStreamPutEntry(*this, entry); });
}

HRESULT KyrMemStream::getGE(KyrEntityGeometry& entry) {
  if (m_geDepth >= 16) return E_FAIL;
  ++m_geDepth;
  const HRESULT hr = readContainer(kKyrTagGeometry, [&] { return kyrStreamGetEntry(*this, entry); });
  --m_geDepth;
  return hr;
}

HRESULT KyrMemStream::putGEArr(const KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool flag) {
  return writeContainer(kKyrTagGeometryArray, [&] {
    putDword(flag ? 1 : 0);
    putDword(DWORD(entries.GetSize()));
    for (const KyrEntityGeometry& e : entries) putGE(e);
  });
}

HRESULT KyrMemStream::getGEArr(KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& entries, bool* flag) {
  DWORD f = 0;
  KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> out;
  const HRESULT hr = readContainer(kKyrTagGeometryArray, [&] {
    // Each entry item takes at least its tag and length.
    if (getDword(f) != S_OK || !getItemCount(out, 5)) return E_FAIL;
    for (KyrEntityGeometry& e : out)
      if (getGE(e) != S_OK) return E_FAIL;
    return S_OK;
  });
  if (hr != S_OK) return hr;
  entries = out;
  if (flag) *flag = f != 0;
  return S_OK;
}

HRESULT KyrMemStream::putBoundBlock(const _kyrBoundBlock& block) {
  return writeContainer(kKyrTagBoundBlock, [&] { kyrStreamPutBoundBlock(*this, block); });
}

HRESULT KyrMemStream::getBoundBlock(_kyrBoundBlock& block) {
  return readContainer(kKyrTagBoundBlock, [&] { return kyrStreamGetBoundBlock(*this, block); });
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
  return writeContainer(kKyrTagVariant, [&] {
    kyrstream::Writer w(this);
    transfer(w, v);
  });
}

// Values are taken as stored: a variant may hold any double.
HRESULT KyrMemStream::getVariant(KYRVariant& value) {
  KYRVariant out;
  const HRESULT hr = readContainer(kKyrTagVariant, [&] {
    kyrstream::Reader r(this, kyrstream::Reader::Values::any);
    transfer(r, out);
    return r.result();
  });
  if (hr == S_OK) value = out;
  return hr;
}

HRESULT KyrMemStream::putVariantArr(const KYRVariantArray& values) {
  return writeContainer(kKyrTagVariantArray, [&] {
    putDword(DWORD(values.GetSize()));
    for (const KYRVariant& v : values) putVariant(v);
  });
}

HRESULT KyrMemStream::getVariantArr(KYRVariantArray& values) {
  KYRVariantArray out;
  const HRESULT hr = readContainer(kKyrTagVariantArray, [&] {
    if (!getItemCount(out, 5)) return E_FAIL;
    for (KYRVariant& v : out)
      if (getVariant(v) != S_OK) return E_FAIL;
    return S_OK;
  });
  if (hr == S_OK) values = out;
  return hr;
}

HRESULT KyrMemStream::putNamedValues(const KyrNamedValueArray& values) {
  return writeContainer(kKyrTagNamedValues, [&] {
    putDword(DWORD(values.GetSize()));
    for (const KyrNamedValue& v : values) {
      putString(v.m_name);
      putVariant(v.m_value);
      putDword(v.m_flags);
    }
  });
}

HRESULT KyrMemStream::getNamedValues(KyrNamedValueArray& values) {
  KyrNamedValueArray out;
  const HRESULT hr = readContainer(kKyrTagNamedValues, [&] {
    // A name, a variant and a dword take at least fifteen bytes.
    if (!getItemCount(out, 15)) return E_FAIL;
    for (KyrNamedValue& v : out)
      if (getString(v.m_name) != S_OK || getVariant(v.m_value) != S_OK || getDword(v.m_flags) != S_OK) return E_FAIL;
    return S_OK;
  });
  if (hr == S_OK) values = out;
  return hr;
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
