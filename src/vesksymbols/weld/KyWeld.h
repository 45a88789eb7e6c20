// The weld seam: a base line along a user polyline with notches or crosses in one of sixteen
// designations, a hatch side per segment, and its sizes in the weld's own parameters.
#pragma once

#include "polyline/KyPolylineBasedEntity.h"

inline constexpr IID IID_IKyWeld = KYR_GUID("5E6DE5BF-EC43-49D2-989D-5C5F72005FD2");
inline constexpr CLSID CLSID_KyWeld = IID_IKyWeld;

// Default-parameter ids of the sizes.
enum : int32_t {
  kWeldSmallCrossHeight = 9015,
  kWeldBigCrossHalfHeight,
  kWeldSmallNotchHeight,
  kWeldBigNotchHalfHeight,
  kWeldSmallCrossPitch,
  kWeldBigCrossPitch,
  kWeldNotchPitch,
  kWeldSeriesLength,
  kWeldSeriesInterval,
  kWeldSpaceLength,
  kWeldBaseLineThickness = 9046,
  kWeldBaseLineVisibility = 9047,
};

typedef KyrArray<uint32_t, uint32_t> KyWeldSides;

class IKyWeld : public CKyPolylineBasedEntity {
 public:
  virtual int32_t GetWeldType() = 0;
  virtual HRESULT SetWeldType(int32_t type) = 0;
  virtual HRESULT GetHatchSides(KyWeldSides& sides) = 0;
  virtual HRESULT SetHatchSides(const KyWeldSides& sides) = 0;
  // A size by its parameter id: the weld's own value, else the default.
  virtual double GetSize(int32_t id) = 0;
  // Stores the size; a value below -1e-4 removes the weld's own value.
  virtual HRESULT SetSize(int32_t id, double value) = 0;
  virtual bool GetBaseLineVisibility() = 0;
  virtual HRESULT SetBaseLineVisibility(bool visible) = 0;

  double GetSmallCrossHeight() { return GetSize(kWeldSmallCrossHeight); }
  double GetBigCrossHalfHeight() { return GetSize(kWeldBigCrossHalfHeight); }
  double GetSmallNotchHeight() { return GetSize(kWeldSmallNotchHeight); }
  double GetBigNotchHalfHeight() { return GetSize(kWeldBigNotchHalfHeight); }
  double GetSmallCrossPitch() { return GetSize(kWeldSmallCrossPitch); }
  double GetBigCrossPitch() { return GetSize(kWeldBigCrossPitch); }
  double GetNotchPitch() { return GetSize(kWeldNotchPitch); }
  double GetSeriesLength() { return GetSize(kWeldSeriesLength); }
  double GetSeriesInterval() { return GetSize(kWeldSeriesInterval); }
  double GetSpaceLength() { return GetSize(kWeldSpaceLength); }
  double GetBaseLineThickness() { return GetSize(kWeldBaseLineThickness); }
  HRESULT SetSmallCrossHeight(double v) { return SetSize(kWeldSmallCrossHeight, v); }
  HRESULT SetBigCrossHalfHeight(double v) { return SetSize(kWeldBigCrossHalfHeight, v); }
  HRESULT SetSmallNotchHeight(double v) { return SetSize(kWeldSmallNotchHeight, v); }
  HRESULT SetBigNotchHalfHeight(double v) { return SetSize(kWeldBigNotchHalfHeight, v); }
  HRESULT SetSmallCrossPitch(double v) { return SetSize(kWeldSmallCrossPitch, v); }
  HRESULT SetBigCrossPitch(double v) { return SetSize(kWeldBigCrossPitch, v); }
  HRESULT SetNotchPitch(double v) { return SetSize(kWeldNotchPitch, v); }
  HRESULT SetSeriesLength(double v) { return SetSize(kWeldSeriesLength, v); }
  HRESULT SetSeriesInterval(double v) { return SetSize(kWeldSeriesInterval, v); }
  HRESULT SetSpaceLength(double v) { return SetSize(kWeldSpaceLength, v); }
  HRESULT SetBaseLineThickness(double v) { return SetSize(kWeldBaseLineThickness, v); }
};

class CKyWeld : public IKyWeld {
 public:
  CKyWeld();
  const IID& getClassID() override { return IID_IKyWeld; }
  HRESULT QueryInterface(REFIID iid, void** ppv) override;

  int32_t GetWeldType() override { return m_weldType; }
  HRESULT SetWeldType(int32_t type) override;
  HRESULT GetHatchSides(KyWeldSides& sides) override;
  HRESULT SetHatchSides(const KyWeldSides& sides) override;
  double GetSize(int32_t id) override;
  HRESULT SetSize(int32_t id, double value) override;
  bool GetBaseLineVisibility() override;
  HRESULT SetBaseLineVisibility(bool visible) override;

  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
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

  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  // The weld-type dialog: S_OK after OK, S_FALSE otherwise.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir, DWORD flags) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override;

  HRESULT getParamIds(kyrIntArray& ids) { return getParameterIds(ids); }
  HRESULT copyParamsFrom(IKyObject* other);
  // The "Mirror hatch side" grips of the segments, at least minimum away from them, with the
  // directions pointing back; the number of points.
  int hatchSideGrips(kyrPoint3dArray& points, kyrDoubleArray& angles, double minimum);

 private:
  int32_t m_weldType = 0;
  KyWeldSides m_hatchSides;
};

// The grip that switches the weld type from its menu.
class KyWeldTypeMenu : public KyGripData {
 public:
  KyWeldTypeMenu(const KyGePoint3d& point, IKyEntity* entity);
  HRESULT GetMenu(KyContextMenuItemArray& items) override;
  HRESULT OnCommand(UINT cmdId) override;

  MComQIPtr<IKyWeld, &IID_IKyWeld> m_pWeld;
};

// The name of a weld type (1..16) or of its menu command (15240..15255); empty for other codes.
KyrStringW WeldTypeName(int32_t code);

// The weld's class, its default parameters and texts (part of the polyline symbols' step).
HRESULT RegisterWelds();
// The weld seams' group, default values and property keys; made only when "weld" is registered.
void RegisterWeldDefaults();
void DeclareWeldProperties();
void RegisterWeldStrings();
