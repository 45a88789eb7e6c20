// The outline picker service: closed outlines with their islands picked in six ways, and the
// geometry filter that hands the boundary search the candidate objects' geometry.
#pragma once

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContourWizard.h"
#include "vesksymbols/IKyContourBuilder.h"

// Keyword of the switch between one and several contours.
constexpr int kKyContourMultiple = 20;

class GeomteryFilter : public IKyGeometryFilter {
 public:
  GeomteryFilter(const kyrWorkIDArray& excluded, const KyrArray<IID, const IID&>& classes) : m_excluded(excluded), m_classes(classes) {}
  HRESULT ExplodeObjects(const kyrWorkIDArray& ids, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& geometries,
                         kyrWorkIDArray* usedIds) override;

 private:
  bool skipped(const kyrWorkID& id, IKyObject* object) const;
  const kyrWorkIDArray& m_excluded;
  const KyrArray<IID, const IID&>& m_classes;
};

class CKyContourBuilder2 : public IUniEntMonitorSink, public IKyContourBuilder {
 public:
  CKyContourBuilder2();
  const IID& getClassID() override { return IID_IKyContourBuilder; }

  HRESULT PickContour(int mode) override;
  HRESULT PickContours(KyContourArray& contours, int mode) override;
  const kyrPline3dArray& Polylines() override { return m_result; }
  int LastMode() override { return m_lastMode; }
  HRESULT SetExcluded(const kyrWorkIDArray& ids) override;
  HRESULT SetClassFilter(const KyrArray<IID, const IID&>& classIds) override;

  void ActiveEnt(KyPickResult&, bool&) override {}
  bool OnContextMenuCommand(DWORD, const wchar_t*) override { return false; }

  bool multiple() const { return m_multiple; }

 private:
  HRESULT pick(KyContourArray& contours, int mode, bool offerMultiple);
  // The boundary search around the point: the outline and, in mode Full, its islands.
  HRESULT traceAround(const KyGePoint3d& point, int modeFlag, kyrPline3dArray& found);
  void highlight(const KyContour& contour);
  void removeHighlights();

  KyrArray<INT_PTR, INT_PTR> m_highlights;
  int m_lastMode = 0;
  kyrPline3dArray m_result;
  kyrWorkIDArray m_excluded;
  KyrArray<IID, const IID&> m_classes;
  std::wstring m_keywords;
  bool m_multiple = false;
};
