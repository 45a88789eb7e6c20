// The crossed utility line "HddUtilityLine": one buried pipe or cable the bore crosses, shown in
// the profile as a rectangle or ellipse (sizes in millimetres) inside its control zone, and in the
// plan as a band across the plan view. Its position is kept as grid values (X, Y, H) and as a
// drawing point; the grid converts between them.
#pragma once

#include "module/GNBInterfaces.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"

struct IKyGNBGrid;

class CKyGNBUtilityLines : public KyScaledEntity<IKyEntity>, public IKyGNBUtilityLines {
 public:
  // m_state bits.
  enum : int32_t { kPlacing = 0x1, kChanged = 0x4 };
  // m_labelMoved bits.
  enum : int32_t { kLabelMoved = 0x1, kPlanLabelMoved = 0x2 };
  // Grip ids.
  enum : INT_PTR { kGripPoint = 1, kGripPlan = 2, kGripZone = 3, kGripSection = 4, kGripLabel = 5, kGripPlanLabel = 6 };
  // Tags (extended property 256) of the drawn hatches.
  enum : int32_t { kTagZone = 1, kTagSection = 2, kTagPlanSection = 3, kTagPlanZone = 10 };
  static constexpr WORD kMajor = 2;

  CKyGNBUtilityLines();
  const IID& getClassID() override { return IID_IKyGNBUtilityLines; }

  // ---- IKyGNBUtilityLines ----
  kyrWorkID GetGridID() override { return m_gridId; }
  // flag not 0 keeps the grid values: the drawing point is placed from them.
  HRESULT AttachToGrid(const kyrWorkID& grid, int flag) override;
  int GetForm() override { return m_form; }
  HRESULT SetForm(int form) override;
  KyGePoint3d GetPoint(bool drawing) override { return drawing ? m_drawPoint : m_realPoint; }
  HRESULT SetPoint(KyGePoint3d& point, bool drawing) override;
  HRESULT GetSectionHatch(KyrEntityGeometry& hatch) override;
  HRESULT SetSectionHatch(const KyrEntityGeometry& hatch) override;
  HRESULT GetProperty(const wchar_t* name, KYRVariant& value) override { return getProperty(name, 0, value); }
  HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) override { return setProperty(name, 0, value); }

  HRESULT SyncPoint(bool fromDrawing);
  int32_t& State() { return m_state; }
  KyGePoint3d& DrawPoint() { return m_drawPoint; }
  double Width() const { return m_width; }
  double Height() const { return m_height; }
  double ZoneWidth() const { return m_zoneWidth; }
  double ZoneHeight() const { return m_zoneHeight; }
  const KyrStringW& Type() const { return m_type; }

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
  // Text 4 "ULType", 5 "ULLabel".
  HRESULT getMarkerProperty(int32_t marker, KyrStringW& name, int32_t& flag);

  // Names other parts of the system use.
  HRESULT onLinkNotify(IKyObject* sender, int32_t kind) { return onReactor(sender, kind); }

 private:
  struct Frame {
    double fx = 1.0, fy = 1.0;
    bool plan = false;
    KyGePoint3d planPoint;
    double bandTop = 0.0, bandBottom = 0.0;
  };
  IKyGNBGrid* grid(MObjPtr<IKyObject>& holder) const;
  // The grid's factors (or 1 without a grid) and the plan point in the drawing.
  Frame frame(bool forDrawing);
  KyGeVector3d sectionOffset(double h) const;
  void takeFirstType();

  KyGePoint3d m_realPoint;
  KyGePoint3d m_drawPoint;
  kyrWorkID m_gridId;
  KyrEntityGeometry m_sectionHatch;
  KyrEntityGeometry m_zoneHatch;
  KyrStringW m_type;
  KyrStringW m_label;
  bool m_drawText = true;
  bool m_drawHatch = true;
  double m_width = 100.0;
  double m_height = 100.0;
  double m_zoneWidth = 250.0;
  double m_zoneHeight = 250.0;
  int32_t m_form = 0;
  int32_t m_linkage = 1;
  int32_t m_state = 0;
  int32_t m_labelMoved = 0;
  KyGeVector3d m_labelOffset;
  KyGeVector3d m_planLabelOffset;
};

void GNBRegisterUtilityLinesClass();
