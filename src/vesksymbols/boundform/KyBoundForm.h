// The bound form: a band beside a user polyline (dash band, heat insulation, waterproofing,
// boundary hatch, ground border), its size parameters and its stored block.
#pragma once

#include "polyline/KyPolylineBasedEntity.h"

inline constexpr IID IID_IKyBoundForm = KYR_GUID("659B92B6-4A9D-4138-B19C-DDEACA2B8018");
inline constexpr CLSID CLSID_KyBoundForm = IID_IKyBoundForm;

enum KyBoundFormType : int32_t {
  BF_NONE = 0,
  BF_DASHBAND = 1,
  BF_HEAT_ISOLATION = 2,
  BF_WATER_ISOLATION = 3,
  BF_BOUND_HATCH = 4,
  BF_GROUND_BORDER = 5,
};

// Default-parameter ids of the sixteen sizes, in record order.
enum : int32_t {
  kBfDashHeight = 9028,
  kBfDashPitch,
  kBfElHeight,
  kBfElPitchFactor,
  kBfElRadiusFactor,
  kBfDashLength,
  kBfSpaceLength,
  kBfLineWidth,
  kBfFilletRadius,
  kBfHatchDashHeight,
  kBfHatchDashPitch,
  kBfHatchDashAngle,
  kBfBorderDashHeight,
  kBfBorderDashPitch,
  kBfBorderDashAngle,
  kBfBorderSpare,
};
constexpr int kBfValueCount = 16;

// A value below this is "not given": applied to a form it brings back the default.
constexpr double kBfUnset = -1e-5;

struct KyBoundFormParams {
  int32_t nSide = 0;
  int32_t nType = 0;
  int32_t nPreview = 0;
  double dDashHeight = -1.0;
  double dDashPitch = -1.0;
  double dElHeight = -1.0;
  double dElPitchFactor = -1.0;
  double dElRadiusFactor = -1.0;
  double dDashLength = -1.0;
  double dSpaceLength = -1.0;
  double dLineWidth = -1.0;
  double dFilletRadius = -1.0;
  double dHatchDashHeight = -1.0;
  double dHatchDashPitch = -1.0;
  double dHatchDashAngle = -1.0;
  double dBorderDashHeight = -1.0;
  double dBorderDashPitch = -1.0;
  double dBorderDashAngle = -1.0;
  double dBorderSpare = -1.0;

  // The sixteen values by index in record order.
  double* values() { return &dDashHeight; }
  const double* values() const { return &dDashHeight; }
};

class IKyBoundForm : public CKyPolylineBasedEntity {
 public:
  virtual HRESULT GetParams(KyBoundFormParams& params) = 0;
  virtual int32_t GetSide() = 0;
  virtual int32_t GetType() = 0;
  virtual int32_t GetPreview() = 0;
  // One of the sixteen sizes by its parameter id: the form's own value, else the default.
  virtual double GetValue(int32_t id) = 0;
  virtual HRESULT SetParams(const KyBoundFormParams& params) = 0;
  virtual HRESULT SetSide(int32_t side) = 0;
  virtual HRESULT SetType(int32_t type) = 0;
  virtual HRESULT SetPreview(int32_t preview) = 0;
  // Stores the size; a value below -1e-5 removes the form's own value.
  virtual HRESULT SetValue(int32_t id, double value) = 0;

  double GetDashHeight() { return GetValue(kBfDashHeight); }
  double GetDashPitch() { return GetValue(kBfDashPitch); }
  double GetElHeight() { return GetValue(kBfElHeight); }
  double GetElPitchFactor() { return GetValue(kBfElPitchFactor); }
  double GetElRadiusFactor() { return GetValue(kBfElRadiusFactor); }
  double GetDashLength() { return GetValue(kBfDashLength); }
  double GetSpaceLength() { return GetValue(kBfSpaceLength); }
  double GetLineWidth() { return GetValue(kBfLineWidth); }
  double GetFilletRadius() { return GetValue(kBfFilletRadius); }
  double GetHatchDashHeight() { return GetValue(kBfHatchDashHeight); }
  double GetHatchDashPitch() { return GetValue(kBfHatchDashPitch); }
  double GetHatchDashAngle() { return GetValue(kBfHatchDashAngle); }
  double GetBorderDashHeight() { return GetValue(kBfBorderDashHeight); }
  double GetBorderDashPitch() { return GetValue(kBfBorderDashPitch); }
  double GetBorderDashAngle() { return GetValue(kBfBorderDashAngle); }
  double GetBorderSpare() { return GetValue(kBfBorderSpare); }
  HRESULT SetDashHeight(double v) { return SetValue(kBfDashHeight, v); }
  HRESULT SetDashPitch(double v) { return SetValue(kBfDashPitch, v); }
  HRESULT SetElHeight(double v) { return SetValue(kBfElHeight, v); }
  HRESULT SetElPitchFactor(double v) { return SetValue(kBfElPitchFactor, v); }
  HRESULT SetElRadiusFactor(double v) { return SetValue(kBfElRadiusFactor, v); }
  HRESULT SetDashLength(double v) { return SetValue(kBfDashLength, v); }
  HRESULT SetSpaceLength(double v) { return SetValue(kBfSpaceLength, v); }
  HRESULT SetLineWidth(double v) { return SetValue(kBfLineWidth, v); }
  HRESULT SetFilletRadius(double v) { return SetValue(kBfFilletRadius, v); }
  HRESULT SetHatchDashHeight(double v) { return SetValue(kBfHatchDashHeight, v); }
  HRESULT SetHatchDashPitch(double v) { return SetValue(kBfHatchDashPitch, v); }
  HRESULT SetHatchDashAngle(double v) { return SetValue(kBfHatchDashAngle, v); }
  HRESULT SetBorderDashHeight(double v) { return SetValue(kBfBorderDashHeight, v); }
  HRESULT SetBorderDashPitch(double v) { return SetValue(kBfBorderDashPitch, v); }
  HRESULT SetBorderDashAngle(double v) { return SetValue(kBfBorderDashAngle, v); }
  HRESULT SetBorderSpare(double v) { return SetValue(kBfBorderSpare, v); }
};

class CKyBoundForm : public IKyBoundForm {
 public:
  CKyBoundForm();
  const IID& getClassID() override { return IID_IKyBoundForm; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override;

  HRESULT GetParams(KyBoundFormParams& params) override;
  int32_t GetSide() override { return m_nSide; }
  int32_t GetType() override { return m_nType; }
  int32_t GetPreview() override { return m_nPreview; }
  double GetValue(int32_t id) override;
  HRESULT SetParams(const KyBoundFormParams& params) override;
  HRESULT SetSide(int32_t side) override;
  HRESULT SetType(int32_t type) override;
  HRESULT SetPreview(int32_t preview) override;
  HRESULT SetValue(int32_t id, double value) override;

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  // The form's dialog: S_OK after OK, S_FALSE otherwise.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT getParameterIds(kyrIntArray& ids) override;
  // Placing from the platform asks the path again.
  HRESULT placeObject(DWORD flags, KyrArray<NamedParserVal>* values) override;
  // The path drawn again inside an undo record: S_FALSE when the layer is blocked, the undo
  // record's or the placement's failure (the record then puts the entity back), else S_OK.
  HRESULT redefine(DWORD flags);
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;

  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;

  HRESULT copyParamsFrom(IKyObject* other);
  // Where the "Mirror hatch side" grip lies, at least minimum away from the first segment, and the
  // direction pointing back to it; false when the first segment is neither straight nor an arc.
  bool mirrorGrip(double minimum, KyGePoint3d& point, double& angle);
  HRESULT getParamIds(kyrIntArray& ids) { return getParameterIds(ids); }

  // The band height of the current type before the scale; 0 for a type outside 1..5.
  double bandHeight();

 private:
  // The parameter id that a property key reads for the current type; 0 when it does not apply.
  int32_t propertyParam(const wchar_t* key);
  void renameCachedPatterns();

  int32_t m_nSide = 0;
  int32_t m_nType = 0;
  int32_t m_nPreview = 0;
};

// The grip that switches the type of a placed form from its menu.
class KyBoundFormTypeMenu : public KyGripData {
 public:
  KyBoundFormTypeMenu(const KyGePoint3d& point, IKyEntity* entity);
  HRESULT GetMenu(KyContextMenuItemArray& items) override;
  HRESULT OnCommand(UINT cmdId) override;

  MComQIPtr<IKyBoundForm, &IID_IKyBoundForm> m_pBForm;
};

// The working copy of a path the bound forms and welds draw: coincident vertices dropped, bulges
// kept, closed as the source is. False when fewer than two vertices remain.
bool copyWorkPolyline(const kyrPline3d& source, kyrPline3d& out);
double foldAngle(double x);
double arcAngleBetween(const KyGeCircArc3d& arc, const KyGePoint3d& p, const KyGePoint3d& q);
double arcSweepBetween(const KyGeCircArc3d& arc, const KyGePoint3d& p, const KyGePoint3d& q);
KyGeCircArc3d& arcToXYArc(KyGeCircArc3d& out, const KyGeCircArc3d& arc, double sweep);
void drawWidePolyline(IKyGeometryBuilder* builder, const kyrPline3d& pline);
void drawFilledOutline(IKyGeometryBuilder* builder, const KyGePoint3d* points, int n, int32_t drawId);

// The side grip of segment i of a path: t from the segment's middle on side angle sigma, and the
// direction back to the segment. False for a segment neither straight nor an arc.
bool sideGripOf(const kyrPline3d& path, int i, double sigma, double t, KyGePoint3d& point, double& angle);
// Whether the drag from a to b crosses segment i of the path.
bool dragCrossesSegment(const kyrPline3d& path, int i, const KyGePoint3d& a, const KyGePoint3d& b);

// The two pattern files the hatch bands draw with; true when nothing was needed or the file is there.
bool ensureBoundHatchPattern();
bool ensureGroundBorderPattern();
// Arms both writers again, as a module start does.
void resetBoundFormPatterns();

// The bound form's class, its default parameters and texts (part of the polyline symbols' step).
HRESULT RegisterBoundForms();
// The groups and default values of the bound forms, and their property keys for the host's panel;
// made only when one of the bound-form commands is registered.
void RegisterBoundFormDefaults();
void DeclareBoundFormProperties();
void RegisterBoundFormStrings();
