// The construction service: infinite lines and rays of construction on a named layer. Each line is
// a geometry entity of the document (class IID_IKyGeometry) holding an infinite line or a ray, so it
// saves, reopens and draws like any plain entity.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/KYRGeometry.h"

inline constexpr IID IID_IKyConstructionService = KYR_GUID("00000001-000B-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyConstructionService = IID_IKyConstructionService;

class IKyConstructionService : public IKyObject {
 public:
  // A new line through base along dir (a ray from base when ray is set); E_INVALIDARG for a zero
  // or non-finite direction, and nothing is made then.
  virtual HRESULT CreateLine(kyrWorkID& id, const KyGePoint3d& base, const KyGeVector3d& dir, bool ray,
                             const wchar_t* layer, int32_t colour, int32_t weight) = 0;
  virtual HRESULT UpdateLine(const kyrWorkID& id, const KyGePoint3d& base, const KyGeVector3d& dir) = 0;
  // Fails for an object that is no construction line.
  virtual HRESULT GetLine(const kyrWorkID& id, KyGePoint3d& base, KyGeVector3d& dir, bool& ray) = 0;
  // A null id does nothing.
  virtual HRESULT Erase(const kyrWorkID& id) = 0;
  virtual HRESULT EraseAllOnLayer(const wchar_t* layer) = 0;
};
