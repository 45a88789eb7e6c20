// The standard part's value lists in the object stream. A list is one version block: the count,
// then per value its name, kind, flags, point, vector, number and text, so every kind a part keeps
// (a plane is a point and a vector) reads back whole.
#pragma once

#include "kyrparser/NamedParserVal.h"
#include "kytyp/IKyrStream.h"

// The least bytes one stored value takes: seven tagged items.
inline constexpr int64_t kKyExValueMinBytes = 5 + 5 + 5 + 25 + 25 + 9 + 5;

inline HRESULT kyrPutExValues(IKyrStream* stream, const NamedParserValArray& values) {
  if (!stream) return E_POINTER;
  stream->putVersion(1, 0);
  stream->putDword(DWORD(values.GetSize()));
  for (const NamedParserVal& v : values) {
    stream->putString(v.m_Name);
    stream->putDword(DWORD(v.m_Val.m_ValType));
    stream->putDword(DWORD(v.m_Flags));
    stream->putPoint(v.m_Val.m_Pnt);
    stream->putVector(v.m_Val.m_Vec);
    stream->putDouble(v.m_Val.m_Num);
    stream->putString(v.m_Val.m_Str);
  }
  stream->writeVersionBlockEnd();
  return stream->getError();
}

// Replaces values with the stored list; E_FAIL for a broken list (values then hold what was read).
inline HRESULT kyrGetExValues(IKyrStream* stream, NamedParserValArray& values) {
  if (!stream) return E_POINTER;
  WORD major = 0;
  if (stream->getVersion(major) != S_OK) return E_FAIL;
  values.RemoveAll();
  DWORD count = 0;
  if (stream->getDword(count) != S_OK) return E_FAIL;
  if (int64_t(count) > (stream->size() - stream->tell()) / kKyExValueMinBytes) return E_FAIL;
  for (DWORD i = 0; i < count; ++i) {
    NamedParserVal v;
    int32_t type = 0, flags = 0;
    if (stream->getString(v.m_Name) != S_OK || stream->getDword(type) != S_OK || stream->getDword(flags) != S_OK ||
        stream->getPoint(v.m_Val.m_Pnt) != S_OK || stream->getVector(v.m_Val.m_Vec) != S_OK ||
        stream->getDouble(v.m_Val.m_Num) != S_OK || stream->getString(v.m_Val.m_Str) != S_OK)
      return E_FAIL;
    v.m_Val.m_ValType = type;
    v.m_Flags = flags;
    values.Add(v);
  }
  return stream->readVersionBlockEnd() == S_OK ? S_OK : E_FAIL;
}
