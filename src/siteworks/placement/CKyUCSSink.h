// The base of every placement sink of the site module: it follows the user coordinate system of
// the active drawing, keeps the named options of the placement and explodes nearby objects for the
// contour tracer, leaving out the object being edited ("excludeID").
#pragma once

#include "kygel/KyGe.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/kyrBoundBlock.h"

class CKyUCSSink : public IUniEntMonitorSink, public IKyGeometryFilter {
 public:
  CKyUCSSink();
  ~CKyUCSSink() override;
  CKyUCSSink(const CKyUCSSink&) = delete;
  CKyUCSSink& operator=(const CKyUCSSink&) = delete;

  // The monitor's callback: the base only reads the UCS once, on the first call of a run.
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  void OnMonitor(KyPickResult& pick, bool& accept) { ActiveEnt(pick, accept); }

  // Reads the UCS of the active drawing; false (fields kept) without one.
  bool UpdateUCS();

  // Appends the exploded geometry of the objects, the last id first, skipping the excluded one.
  // Always S_OK; an object that cannot be exploded is traced and passed over.
  HRESULT ExplodeObjects(const kyrWorkIDArray& ids, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& geometries,
                         kyrWorkIDArray* usedIds) override;

  // The closed contours around the point among the drawn objects, without the excluded object.
  // S_OK when some were found, E_FAIL when none (or without a tracer), else the tracer's failure.
  static HRESULT DetectContourAtPoint(CKyUCSSink* sink, const KyGePoint3d& point, kyrPline3dArray& contours);
  static HRESULT FindInternalContours(CKyUCSSink* sink, const KyGePoint3d& point, kyrPline3dArray& contours) {
    return DetectContourAtPoint(sink, point, contours);
  }

  // Sets a named option ("excludeID": the edited object's id in registry form).
  void SetOption(const wchar_t* name, const wchar_t* value);

  bool m_bUcsValid = false;
  kyrMatrix m_ucsMatrix;
  KyGePoint3d m_ucsOrigin;
  KyGeVector3d m_ucsXAxis = KyGeVector3d::kXAxis;
  KyGeVector3d m_ucsYAxis = KyGeVector3d::kYAxis;
  double m_ucsAngle = 0.0;  // radians, [0, 2pi)
  KyGeTol m_tol{0.0001, 0.0001};
  bool m_bAux = false;
  KyrNamedValueArray m_options;
  kyrWorkID m_excludeId;
};
