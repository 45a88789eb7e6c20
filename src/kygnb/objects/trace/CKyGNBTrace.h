// The bore trace "HddTrace": control points kept as grid values and drawing points, built into
// runs of splines or of straight lines joined by fillet arcs, sampled densely, checked for bends
// sharper than the permissible radius and for collisions of its shaft with the utility lines'
// control zones, and drawn with its shaft, pickets and labels in the profile and the plan.
#pragma once

#include "module/GNBInterfaces.h"
#include "kygel/KyGeCurve3d.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"

struct IKyGNBProfile;

// A control point of a trace, or one of its dense sampled points.
struct GNBTraceVertex {
  // Control points: kind of the segment ending here (2048 spline, 256 arc). Sampled points: 0.
  int32_t kind = 0;
  // Control points: the fillet radius (negative: the user's). Sampled points: the local radius.
  double radius = 0.0;
  double maxRadius = 0.0;
  KyGePoint3d point;
  KyGePoint3d drawPoint;
  // Sampled points: 0 good bend, 1 below the permissible radius, -1 at the ends.
  int32_t mark = -1;

  // The fillet radius this vertex gets; may turn a user radius below minRadius automatic.
  double EffectiveRadius(double minRadius);
  bool operator==(const GNBTraceVertex& o) const {
    return kind == o.kind && radius == o.radius && maxRadius == o.maxRadius && point == o.point &&
           drawPoint == o.drawPoint && mark == o.mark;
  }
};
typedef KyrArray<GNBTraceVertex, const GNBTraceVertex&> GNBTraceVertexArray;

class CKyGNBTrace : public KyScaledEntity<IKyEntity>, public IKyGNBTrace {
 public:
  enum : int32_t { kSpline = 2048, kArc = 256 };
  // m_drawFlags bits.
  enum : int32_t {
    kDrawPickets = 0x1,
    kDrawTraceLine = 0x8,
    kDrawCriticalR = 0x10,
    kDrawShaft = 0x20,
    kDrawPicketDeep = 0x40,
    kBendConflict = 0x100,
    kZoneConflict = 0x200
  };
  // m_state bits.
  enum : int32_t { kDetached = 0x1, kRebuild = 0x2, kTellGrid = 0x4 };
  // Grip ids.
  enum : INT_PTR { kGripPlan = 1000, kGripMiddle = 2000, kGripSegment = 3000, kGripNode = 4000, kGripStart = 5000,
                   kGripEnd = 5001, kGripStartPlan = 5002, kGripEndPlan = 5003 };
  static constexpr WORD kMajor = 2;

  CKyGNBTrace();
  const IID& getClassID() override { return IID_IKyGNBTrace; }

  // ---- IKyGNBTrace ----
  kyrWorkID GetGridID() override { return m_gridId; }
  HRESULT AttachToGrid(const kyrWorkID& grid, int flag) override;
  HRESULT GetVertices(KyrArray<KyGePoint3d>& points, bool drawing) override;
  HRESULT SetVertices(const KyrArray<KyGePoint3d>& points, bool drawing) override;
  HRESULT GetShaftHatch(KyrEntityGeometry& hatch) override;
  HRESULT SetShaftHatch(const KyrEntityGeometry& hatch) override;
  HRESULT GetPickets(GNBPicketArray& pickets, double step, int mode) override;
  HRESULT GetProperty(const wchar_t* name, KYRVariant& value) override { return getProperty(name, 0, value); }

  HRESULT SyncPoints(bool fromDrawing);
  HRESULT Rebuild();
  GNBTraceVertexArray& Vertices() { return m_vertices; }
  const GNBTraceVertexArray& TracePoints() const { return m_tracePoints; }
  const KyrGeomEntArray& Segments() const { return m_segments; }
  int32_t& State() { return m_state; }
  int32_t& DrawFlags() { return m_drawFlags; }
  double MinRadius() const { return m_minRadius; }
  double Length() const { return m_length; }
  void SetTangents(const KyGeVector3d& start, bool startFixed, const KyGeVector3d& end, bool endFixed);

  // ---- IKyEntity ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD) override { return kyrCopyByStream(this, other); }
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  HRESULT onErase(bool erasing) override;
  HRESULT onModified(INT_PTR reason) override;
  HRESULT onReactor(IKyObject* sender, int32_t kind) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getPlacementMatrix(KyGeMatrix3d&) override { return E_FAIL; }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override { return kyrDrawnBounds(this, box); }
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getContextMenu(KyContextMenuItemArray& items) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;
  HRESULT getTextProperty(int32_t id, int32_t& out) override;
  int32_t _slot40() override { return 1; }
  HRESULT getMarkerProperty(int32_t marker, KyrStringW& name, int32_t& flag);

  // Names other parts of the system use.
  HRESULT onLinkNotify(IKyObject* sender, int32_t kind) { return onReactor(sender, kind); }

 private:
  friend struct GNBTraceBuild;
  friend struct GNBTraceDraw;
  IKyGNBGrid* grid(MObjPtr<IKyObject>& holder) const;
  void buildArcRun(const KyrArray<KyGePoint3d>& points, const kyrIntArray& indices);
  void checkBends();
  void mergeAt(int32_t j);
  HRESULT picketsAtStep(GNBPicketArray& pickets, double step, IKyGNBProfile* surface);
  HRESULT completePickets(GNBPicketArray& pickets, IKyGNBProfile* surface);
  HRESULT picketsAtVertices(GNBPicketArray& pickets, IKyGNBProfile* surface);

  KyrGeomEntArray m_segments;
  KyrGeomEntArray m_spareGeometryList;
  KyrEntityGeometry m_spareGeometry;
  GNBTraceVertexArray m_tracePoints;
  GNBTraceVertexArray m_vertices;
  double m_minRadius = 25.0;
  double m_shaftDiameter = 300.0;
  double m_labelStep = 2.0;
  double m_shaftOffsetY = 0.0;
  double m_shaftOffsetH = 0.0;
  KyGeVector3d m_startTangent;
  KyGeVector3d m_endTangent;
  bool m_startTangentFixed = false;
  bool m_endTangentFixed = false;
  kyrWorkID m_gridId;
  KyrEntityGeometry m_shaftHatch;
  bool m_drawHatch = false;
  bool m_isDesign = true;
  int32_t m_drawFlags = 0x39;
  KyrStringW m_name;
  double m_length = 0.0;
  int32_t m_state = 0;
};

// The curve of a built segment (a spline or a polyline), null for other entries.
const KyGeCurve3d* GNBSegmentCurve(const KyrEntityGeometry& e);
// Its parameter range: a spline's own, a polyline's from distance 0 to its length.
void GNBSegmentRange(const KyGeCurve3d& curve, double& s0, double& s1);
// The radius of the circle through three points; 0 when they are in line.
double GNBCircleRadius(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c);

void GNBRegisterTraceClass();
