// The ground profile "HddProfile": one boundary line of the vertical section (the ground or the top
// of a rock layer), kept twice: as drawing points and as grid values (x = X, y = 0, z = H, metres,
// on 0.001). It carries a rock type (name, hatch, density from the drilling defaults) and draws its
// line, the hatch band of the layer below it, level labels and its name.
#pragma once

#include "module/GNBInterfaces.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"

struct IKyGNBGrid;

class CKyGNBProfile : public KyScaledEntity<IKyEntity>, public IKyGNBProfile {
 public:
  // m_flags bits.
  enum : int32_t { kDrawHatch = 0x1, kDrawName = 0x2, kDrawPointLevels = 0x8, kNamePlaced = 0x10 };
  // m_state bits.
  enum : int32_t { kDetached = 0x1, kChanged = 0x4 };
  // Grip keys: point i is i, the middle before point i 10000 + i, the name 15000.
  enum : INT_PTR { kGripMiddle = 10000, kGripName = 15000 };
  static constexpr WORD kMajor = 2;

  CKyGNBProfile();
  const IID& getClassID() override { return IID_IKyGNBProfile; }

  // ---- IKyGNBProfile ----
  kyrWorkID GetGridID() override { return m_gridId; }
  // flag not 0 keeps the grid values: the drawing points move to the levels in the new grid.
  HRESULT AttachToGrid(const kyrWorkID& grid, int flag) override;
  // selector not 0: drawing points; 0: grid values.
  HRESULT GetPoints(KyrArray<KyGePoint3d>& points, int selector) override;
  HRESULT SetPoints(const KyrArray<KyGePoint3d>& points, int selector) override;
  double GetDepthAt(const KyGePoint3d& point) override;
  HRESULT GetProperty(const wchar_t* name, KYRVariant& value) override { return getProperty(name, 0, value); }
  HRESULT GetHatch(KyrEntityGeometry& hatch) override;
  HRESULT SetHatch(const KyrEntityGeometry& hatch) override;
  HRESULT GetDepths(KyrArray<double>& depths, const KyrArray<KyGePoint3d>& points) override;

  // Keeps of the polylines of the list (of more than one vertex) those the curve does not cross
  // under their ends, each closed downwards by two far verticals; the rest is dropped.
  HRESULT ClipToSurface(KyrGeomEntArray& list, const KyrEntityGeometry& curve);
  // Recomputes one point array from the other through the grid; E_FAIL without a grid.
  HRESULT SyncPoints(bool fromDrawing);
  int32_t& State() { return m_state; }
  KyrArray<KyGePoint3d>& DrawPoints() { return m_drawPoints; }
  int32_t Flags() const { return m_flags; }
  const KyrStringW& RockType() const { return m_rockType; }
  double Density() const { return m_density; }
  KyGeVector3d NameOffset() const { return m_nameOffset; }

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
  // The grid's link notices: 1 it changed (the drawing follows the grid values), 2 it was erased.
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
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override;
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override;
  HRESULT getMarkerProperty(int32_t marker, KyrStringW& name, int32_t& flag);

  // Names other parts of the system use.
  HRESULT onLinkNotify(IKyObject* sender, int32_t kind) { return onReactor(sender, kind); }
  HRESULT getGeometry(KyrEntityGeometry& g) { return getCurveGeometry(g); }
  HRESULT setGeometry(const KyrEntityGeometry& g) { return setCurveGeometry(g); }

 private:
  friend struct GNBProfileDraw;
  // The grid's drilling face, counted through holder; null when the grid is not found.
  IKyGNBGrid* grid(MObjPtr<IKyObject>& holder) const;
  void movePoint(int32_t j, const KyGeVector3d& offset);
  void mergeAt(int32_t j);

  KyrArray<KyGePoint3d> m_drawPoints;
  KyrArray<KyGePoint3d> m_realPoints;
  kyrWorkID m_gridId;
  KyrEntityGeometry m_hatch;
  KyrStringW m_rockType;
  double m_density = 0.0;
  int32_t m_state = 0;
  int32_t m_flags = kDrawHatch | kDrawName;
  KyGeVector3d m_nameOffset;
};

// The drilling objects' default hatch template: solid, colour by layer.
KyrEntityGeometry GNBDefaultHatch();
// Whether a segment crosses or touches an open or closed polyline.
bool GNBCrosses(const kyrPline3d& pline, const KyGePoint3d& a, const KyGePoint3d& b);
// An open polyline entry through the points (bulges and widths 0, normal +Z).
KyrEntityGeometry GNBPolylineEntry(const KyrArray<KyGePoint3d>& points);

void GNBRegisterProfileClass();
