// The profile grid "HddGrid": the coordinate frame of a longitudinal profile (X along the route
// against the elevation H) with an optional plan view (X against the lateral offset Y), the report
// rows shown under it and the data-output links of its traces. Linked ground profiles, traces and
// utility lines keep their points in the grid's values and convert through the grid.
//
// Local frame: the drawing translated by the origin (the lower left corner of the profile). In it
// a profile point (X, H) lies at ((X - X.from) X.scale, (H - H.from) H.scale); the plan view lies
// at the plan offset. No axis ever has a zero or negative span or scale: every path that would
// leave one is refused, so the geometry never holds a NaN or an infinity.
#pragma once

#include "module/GNBInterfaces.h"
#include "reports/GNBReportRow.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyEntity.h"

// The running numbers of the drawn primitives: the profile's from 20, the plan's from 400002.
struct GNBDrawIds {
  int32_t profile = 20;
  int32_t plan = 400002;
};

class CKyGNBGrid : public KyScaledEntity<IKyEntity>, public IKyGNBGrid {
 public:
  // Grip ids.
  enum : INT_PTR { kGripOrigin = 1, kGripPlan = 2, kGripScaleX = 3, kGripScaleH = 4, kGripScaleY = 5 };
  // Stream block versions.
  static constexpr WORD kMajor = 3;

  CKyGNBGrid();
  const IID& getClassID() override { return IID_IKyGNBGrid; }

  // ---- IKyGNBGrid ----
  HRESULT GetAxis(KyGNBAxisParams& axis, int index) override;
  HRESULT SetAxis(const KyGNBAxisParams& axis, int index) override;
  HRESULT SetOrigin(const KyGePoint3d& origin) override;
  KyGePoint3d GetOrigin() override { return m_origin; }
  HRESULT WorldToProfile(KyGePoint3d& profilePoint, const KyGePoint3d& drawingPoint, bool profileView) override;
  HRESULT ProfileToWorld(KyGePoint3d& drawingPoint, const KyGePoint3d& profilePoint, bool profileView) override;
  HRESULT WorldToProfileArray(KyrArray<KyGePoint3d>& profilePoints, const KyrArray<KyGePoint3d>& drawingPoints,
                              bool profileView) override;
  HRESULT ProfileToWorldArray(KyrArray<KyGePoint3d>& drawingPoints, const KyrArray<KyGePoint3d>& profilePoints,
                              bool profileView) override;
  HRESULT SetAbsoluteBase(const KyGePoint3d& base) override;
  HRESULT GetAbsoluteBase(KyGePoint3d& base) override {
    base = m_absBase;
    return S_OK;
  }
  HRESULT ConvertCoordinates(KyGePoint3d& out, const KyGePoint3d& in, int mode) override;
  HRESULT GetExtents(KyGePoint3d& min, KyGePoint3d& max, bool profileView) override;
  HRESULT GetBoundary(kyrPline3d& boundary, bool profileView) override;
  HRESULT GetGroundSurface(IKyGNBProfile** surface) override;
  HRESULT GetLinkedObjects(kyrWorkIDArray& ids, REFIID classId, bool ordered) override;
  HRESULT GetReportRows(GNBReportEntryArray& rows) override;
  HRESULT SetReportRows(const GNBReportEntryArray& rows) override;
  HRESULT UpdateLinkedObjects(REFIID classId) override;
  double GetUnitScale() override { return 1.0; }
  HRESULT GetProperty(const wchar_t* name, KYRVariant& value) override;
  HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) override;
  HRESULT Update() override;

  // ---- IKyEntity ----
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD) override { return kyrCopyByStream(this, other); }
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  // The linked objects are told (link notice 2) and keep their points.
  HRESULT onErase(bool erasing) override;
  HRESULT onModified(INT_PTR reason) override;
  HRESULT onReactor(IKyObject*, int32_t) override { return S_OK; }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getPlacementMatrix(KyGeMatrix3d& matrix) override;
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

  // The property behind a text of the drawing: 1 "X_Label", 2 "H_Label", 400000 "Y_Label".
  HRESULT getMarkerProperty(int32_t textId, KyrStringW& name, int32_t& flag);
  // Moves the plan view clear of the profile: at least five text heights between them.
  void KeepPlanGap(double textHeight);
  // The axis record by index; null outside 0..2.
  KyGNBAxisParams* axis(int index);
  const KyGNBAxisParams* axis(int index) const;
  KyGeVector3d GetPlanOffset() const { return m_planOffset; }
  bool DrawPlane() const { return m_drawPlane; }
  bool DrawAbsCoord() const { return m_drawAbsCoord; }
  const KyrArray<GNBOutputLink>& OutputLinks() const { return m_outputLinks; }
  // One table of report rows under the grid per linked trace (one without a trace when none is
  // linked); S_FALSE with nothing to show, E_FAIL without a ground surface.
  HRESULT UpdateDataOutput();
  // Text height in local units: the paper height (parameter 28009) times the drawing scale.
  double TextHeight();

 private:
  friend struct GNBGridStream;
  // The extent of an axis in local units.
  double extent(int index) const;
  KyGePoint3d toLocal(const KyGePoint3d& drawing) const { return drawing - m_origin.asVector(); }
  KyGePoint3d toDrawing(const KyGePoint3d& local) const { return local + m_origin.asVector(); }
  // Refuses an axis a drawing cannot show: a value not finite, a scale or a span not above zero. (A
  // step not above zero draws no lines.)
  static bool drawable(const KyGNBAxisParams& axis);
  HRESULT setScaleByGrip(int index, const KyGePoint3d& local, const KyGeVector3d& from);
  HRESULT movePlanCorner(const KyGeVector3d& offset);
  void updateFrameLinks();
  // Tells every linked object: 1 the grid changed, 2 it is erased.
  void notifyLinked(REFIID classId, int32_t kind);
  // The upper envelope of the profiles inside the frame, drawing points; false when none is found.
  bool envelope(const kyrWorkIDArray& ids, KyrArray<KyGePoint3d>& points);
  HRESULT drawPreview(IKyGeometryBuilder* builder);
  void drawLines(IKyGeometryBuilder* builder, GNBDrawIds& ids);
  void drawAxes(IKyGeometryBuilder* builder, double th, GNBDrawIds& ids);

  KyGePoint3d m_origin;
  KyGePoint3d m_absBase;
  KyGeVector3d m_reservedVector;
  KyGeVector3d m_planOffset;
  KyGNBAxisParams m_axisX;
  KyGNBAxisParams m_axisH;
  KyGNBAxisParams m_axisY;
  bool m_drawPlane = true;
  bool m_drawAbsCoord = false;
  kyrWorkID m_reservedId;
  KyrArray<GNBOutputLink> m_outputLinks;
  GNBReportRowArray m_reportRows;
};

// The drawing parameters of a grid: its own values, else the registered defaults.
double gridReal(IKyEntity* grid, int32_t id);
int32_t gridInt(IKyEntity* grid, int32_t id);
KyrStringW gridString(IKyEntity* grid, int32_t id);

// Registers the grid class "HddGrid" with the objects manager.
void GNBRegisterGridClass();
