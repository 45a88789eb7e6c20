// Checked reads and plain writes of plan values on the platform stream (not installed).
#pragma once

#include <cmath>

#include "kytyp/IKyrStream.h"
#include "qdcore/QDGeometry.h"
#include "kyrcore/kyrtrace.h"

namespace qd {

// Opens the version block of a plan value; each has kept its first layout so far.
inline HRESULT openBlock(IKyrStream* s, const wchar_t* name) {
  RETERRIF(!s, E_POINTER);
  WORD major = 0;
  return kyrReadVersion(s, name, 1, major);
}

inline HRESULT getFinite(IKyrStream* s, double& v) {
  const HRESULT hr = s->getDouble(v);
  if (FAILED(hr)) return hr;
  return std::isfinite(v) ? S_OK : E_FAIL;
}

inline HRESULT getFPoint(IKyrStream* s, FPoint& p) {
  HRESULT hr = getFinite(s, p.x);
  if (SUCCEEDED(hr)) hr = getFinite(s, p.y);
  return hr;
}

inline void putFPoint(IKyrStream* s, const FPoint& p) {
  s->putDouble(p.x);
  s->putDouble(p.y);
}

}  // namespace qd
