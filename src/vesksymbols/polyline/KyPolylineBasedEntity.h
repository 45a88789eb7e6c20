// The base of every construction symbol drawn along a user polyline: the path, its stored block,
// the bare drawing, vertex and "Add vertex" grips, and the tie to a source polyline or circle.
#pragma once

#include "kytyp/IKyCdEntity.h"
#include "kytyp/kyrPline3d.h"

inline constexpr IID IID_IKyPolylineBasedEntity = KYR_GUID("9A692596-BA69-4565-AD43-2D2CCB3C87B5");
inline constexpr CLSID CLSID_KyPolylineBasedEntity = IID_IKyPolylineBasedEntity;

// Grip ids of "Add vertex" grips: the segment index with this bit.
constexpr INT_PTR kKyAddVertexGrip = 0x40000000;
// The selection marker of the drawn path.
constexpr int32_t kKyPathDrawId = 10000;

class IKyPolylineBasedEntity : public IKyCdEntity {
 public:
  // The path, changed in place by the caller, who then calls writeEnabled.
  virtual kyrPline3d& polyline() = 0;
  // Ties the path to a source object; the null id unties it.
  virtual HRESULT setBaseObject(const kyrWorkID& id) = 0;

  // Names other parts of the system use.
  kyrPline3d* getPolyline() { return &polyline(); }
};

class CKyPolylineBasedEntity : public IKyPolylineBasedEntity {
 public:
  CKyPolylineBasedEntity();
  const IID& getClassID() override { return IID_IKyPolylineBasedEntity; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override;

  kyrPline3d& polyline() override { return m_path; }
  HRESULT setBaseObject(const kyrWorkID& id) override;
  const kyrWorkID& baseObject() const { return m_baseObject; }

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onExplode(kyrGeomEntArray& parts) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override;
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override;
  HRESULT getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) override;
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) override;
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param, KyrEntityGeometry* entry);

  // Names other parts of the system use.
  HRESULT getGeometry(KyrEntityGeometry& geometry) { return getCurveGeometry(geometry); }
  HRESULT setGeometry(const KyrEntityGeometry& geometry) { return setCurveGeometry(geometry); }
  HRESULT onLinkedObjectChanged(IKyObject* source, int32_t kind) { return onReactor(source, kind); }

 protected:
  // The number of segments: the vertices of a closed path, one fewer of an open one.
  int segmentCount() const;
  // The closed two-vertex path of a circle: centre plus and minus the radius along world X.
  static kyrPline3d circlePath(const KyGeCircArc3d& circle);

  kyrPline3d m_path;
  kyrWorkID m_baseObject;

  friend class CKySinkPolylineBasedEntity;
};

