// Checked reads and plain writes of plan values on the platform stream (not installed).
#pragma once

#include <cmath>

#include "kytyp/IKyrStream.h"
#include "qdcore/QDGeometry.h"

namespace qd {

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
