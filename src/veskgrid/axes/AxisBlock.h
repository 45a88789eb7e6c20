// The small version 3.0 blocks of the axis shapes (tail angles, radius and centre, points, angles):
// one field list serves both directions. Writing stops at the first failing put and answers it;
// reading refuses any major but 3, reads every later minor like 0, and changes the fields only when
// the whole block read and every value is finite.
#pragma once

#include <cmath>
#include <tuple>

#include "kygel/KyGePoint3d.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

namespace axis_block {

inline HRESULT put(IKyrStream* s, double v) { return s->putDouble(v); }
inline HRESULT put(IKyrStream* s, bool v) { return s->putBool(v); }
inline HRESULT put(IKyrStream* s, const KyGePoint3d& p) { return s->putPoint(p); }
inline HRESULT get(IKyrStream* s, double& v) { return s->getDouble(v); }
inline HRESULT get(IKyrStream* s, bool& v) { return s->getBool(v); }
inline HRESULT get(IKyrStream* s, KyGePoint3d& p) { return s->getPoint(p); }
inline bool finite(double v) { return std::isfinite(v); }
inline bool finite(bool) { return true; }
inline bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

constexpr WORD kMajor = 3;

template <class... T>
HRESULT write(IKyrStream* s, const T&... fields) {
  RETERRIF(!s, E_POINTER);
  ERRRET2(s->putVersion(kMajor, 0));
  HRESULT hr = S_OK;
  ((hr = SUCCEEDED(hr) ? put(s, fields) : hr), ...);
  ERRRET2(hr);
  ERRRET2(s->writeVersionBlockEnd());
  return S_OK;
}

template <class... T>
HRESULT read(IKyrStream* s, T&... fields) {
  RETERRIF(!s, E_POINTER);
  WORD major = 0, minor = 0;
  ERRRET2(s->getVersion(major, &minor));
  if (major != kMajor) return E_FAIL;
  std::tuple<T...> read;
  HRESULT hr = S_OK;
  std::apply([&](auto&... v) { ((hr = SUCCEEDED(hr) ? get(s, v) : hr), ...); }, read);
  ERRRET2(hr);
  ERRRET2(s->readVersionBlockEnd());
  const bool allFinite = std::apply([](const auto&... v) { return (finite(v) && ...); }, read);
  RETERRIF(!allFinite, E_FAIL);
  std::tie(fields...) = read;
  return S_OK;
}

}  // namespace axis_block
