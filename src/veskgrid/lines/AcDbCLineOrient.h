// The axis-orientation pointer: a line with an arrow from the first marker of an axis to a marker of
// its own that names the neighbouring axis. Linked to a construction line or a grid axis it follows
// that axis: its start on the axis' first marker, its direction perpendicular to the axis, and (with
// auto naming) the name after or before the axis' name by the side it points to.
#pragma once

#include "axes/AxisParamManagers.h"
#include "axes/VeskEntityInterfaces.h"

// The pointer's marker sizes and styles: its own parameter record.
class AxisOrientMarkerParamManager : public IMarkerParamManager {
 public:
  explicit AxisOrientMarkerParamManager(IKyEntity* entity) : m_entity(entity) {}
  double getScale() const override;
  KyrStringW getTextStyle() const override;
  double getTextHeight() const override { return real(AXIS_PARAM_MARKER_HEIGHT); }
  double getCircleRadius() const override { return real(AXIS_PARAM_MARKER_RADIUS); }
  int32_t getCircleColor() const override { return integer(AXIS_PARAM_MARKER_COLOR); }
  int32_t getTextColor() const override { return integer(AXIS_PARAM_TEXT_COLOR); }
  int32_t getCircleLineWeight() const override { return integer(AXIS_PARAM_MARKER_LINEWEIGHT); }
  double getTextMargin() const override { return real(AXIS_PARAM_MARKER_MARGIN); }
  int32_t getTextLineWeight() const override { return integer(AXIS_PARAM_TEXT_LINEWEIGHT); }

 private:
  double real(int32_t id) const;
  int32_t integer(int32_t id) const;
  IKyEntity* m_entity;  // the pointer that owns the manager
};

class AcDbCLineOrient : public IVeskEntityCLOrient {
 public:
  static constexpr WORD kMajor = 3;
  static constexpr WORD kMinor = 1;

  AcDbCLineOrient();

  // ---- object and entity ----
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IVeskEntityCLOrient; }
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  HRESULT placeObject(DWORD mode, KyrArray<NamedParserVal>* values) override;
  // The pointer's dialog; S_OK whatever it answers.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  // On entering a drawing a pointer linked before registers on its axis' object.
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getOsnapPoints(int32_t mode, const KyGePoint3d& pick, const KyGePoint3d& last,
                         KyrArray<KyGePoint3d>& points) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;

  // ---- IVeskEntityCLOrient ----
  KyGePoint3d GetStartPoint() override { return m_startPoint; }
  KyGePoint3d GetEndPoint() override { return m_startPoint + m_vOrient; }
  const wchar_t* GetName() override { return m_strName.c_str(); }
  IVeskEntityCLine* GetCLine() override;
  IVeskAxis* GetAxis() override;
  kyrWorkID GetLinkID() override { return m_idLink; }
  bool IsAutoName() override { return m_bAutoName; }
  bool SetStartPoint(const KyGePoint3d& point) override;
  bool SetEndPoint(const KyGePoint3d& point) override;
  bool SetName(const wchar_t* name, bool remember) override;
  bool SetCLine(IVeskEntityCLine* line) override;
  bool SetGridCLine(IVeskGrid* grid, GridAxisKind kind, int32_t index) override;
  bool SetAutoName(bool on) override;

  KyGeVector3d orientation() const { return m_vOrient; }
  const kyrWorkID& gridAxisId() const { return m_gridAxisId; }
  const AxisOrientMarkerParamManager& paramManager() const { return m_paramManager; }
  // Brings the pointer onto its axis; true when anything changed.
  bool followAxis();

 private:
  bool bindLink(const kyrWorkID& id);
  // Takes the drawing scale and parameters of the object linked to.
  void takeOver(IKyEntity* from);
  bool ensureMinLength(KyGeVector3d& v, IVeskAxis* axis);
  bool updateAutoName();
  HRESULT readOld(IKyrStream* stream, WORD major, WORD minor);

  kyrWorkID m_idLink;
  kyrWorkID m_gridAxisId;
  KyGePoint3d m_startPoint;
  KyGeVector3d m_vOrient;
  KyrStringW m_strName;
  bool m_bAutoName = false;
  AxisOrientMarkerParamManager m_paramManager;
};

HRESULT RegisterCLineOrientClass();
void UnregisterCLineOrientClass();
