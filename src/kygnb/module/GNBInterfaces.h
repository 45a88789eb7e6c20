// The drilling classes, their interfaces and the records they exchange. Each class id is also the
// id of the class's main interface: {0000000N-0023-AAAA-AAAA-050B00000000}, 0023 being the
// drilling module's number.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrPline3d.h"

inline constexpr IID IID_IKyGNBGrid = KYR_GUID("00000001-0023-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyGNBProfile = KYR_GUID("00000002-0023-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyGNBTrace = KYR_GUID("00000003-0023-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyGNBUtilityLines = KYR_GUID("00000004-0023-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyGNBEditController = KYR_GUID("00000005-0023-AAAA-AAAA-050B00000000");
// The platform's data table, which a grid creates for its reports.
inline constexpr IID IID_KyGNBReportTable = KYR_GUID("0002001D-0004-AAAA-AAAA-050B00000000");

// Axis indices of a grid.
enum : int { kGNBAxisX = 0, kGNBAxisH = 1, kGNBAxisY = 2 };

// The settings of one axis of a grid. Normalise keeps a record drawable: from, to and step on
// 0.001, to above from, step at least 0.5, the label step a whole multiple (1 to 10) of the step.
struct KyGNBAxisParams {
  double scale = 1000.0;  // drawing units per metre
  double from = 0.0;
  double to = 10.0;
  double step = 1.0;
  double labelStep = 1.0;
  bool showLines = true;
  bool showAxis = true;
  bool reserved = false;
  KyrStringW caption;

  // With repair the record is corrected and the answer is S_OK; without, E_INVALIDARG names a
  // record that needed more than the rounding and the step floor.
  HRESULT Normalize(bool repair);
  // The smallest whole multiple of step not below from (toward zero for a negative from).
  double FirstTick() const;
  // Names other parts of the system use.
  HRESULT Validate(bool repair) { return Normalize(repair); }

  bool operator==(const KyGNBAxisParams& o) const {
    return scale == o.scale && from == o.from && to == o.to && step == o.step && labelStep == o.labelStep &&
           showLines == o.showLines && showAxis == o.showAxis && reserved == o.reserved && caption == o.caption;
  }
};
using GNBAxisSettings = KyGNBAxisParams;

// Rounding to 0.001 as every drilling value is rounded: halves away from zero (with a little more).
double GNBRound3(double value);

// One report row definition of the defaults file.
struct GNBReportEntry {
  KyrStringW id;
  KyrStringW name;
  KyrStringW formula;
  KyrStringW titleSuffix;
  int32_t textFlags = 2;  // low four bits the position (1 centre, 2 right, 3 over the mark); 0x40 vertical
  int32_t pointType = 1;  // GNBPointType
  int32_t formulaId = 0;
  kyrWorkID objectId;

  bool operator==(const GNBReportEntry& o) const {
    return id == o.id && name == o.name && formula == o.formula && titleSuffix == o.titleSuffix &&
           textFlags == o.textFlags && pointType == o.pointType && formulaId == o.formulaId && objectId == o.objectId;
  }
};
using GNBReport = GNBReportEntry;
typedef KyrArray<GNBReportEntry, const GNBReportEntry&> GNBReportEntryArray;

// At which points a report row is evaluated.
enum GNBPointType : int32_t {
  kGNBSurfacePoints = 1,
  kGNBTracePickets = 2,
  kGNBTracePoints = 3,
  kGNBULPoints = 4,
  kGNBGridStep = 5,
  kGNBProperty = 6,
};

// One data-output block of a grid: its table, the trace it is for, the summary text, one more child.
struct GNBOutputLink {
  kyrWorkID tableId;
  kyrWorkID traceId;
  kyrWorkID textId;
  kyrWorkID extraId;
  bool operator==(const GNBOutputLink& o) const {
    return tableId == o.tableId && traceId == o.traceId && textId == o.textId && extraId == o.extraId;
  }
};

struct IKyGNBProfile;

// The profile grid. Profile points: x = X along the route, y = Y lateral, z = H elevation, metres.
// The conversions answer S_FALSE when the result equals what the caller passed in.
struct IKyGNBGrid {
  virtual HRESULT GetAxis(KyGNBAxisParams& axis, int index) = 0;
  virtual HRESULT SetAxis(const KyGNBAxisParams& axis, int index) = 0;
  virtual HRESULT SetOrigin(const KyGePoint3d& origin) = 0;
  virtual KyGePoint3d GetOrigin() = 0;
  virtual HRESULT WorldToProfile(KyGePoint3d& profilePoint, const KyGePoint3d& drawingPoint, bool profileView) = 0;
  virtual HRESULT ProfileToWorld(KyGePoint3d& drawingPoint, const KyGePoint3d& profilePoint, bool profileView) = 0;
  virtual HRESULT WorldToProfileArray(KyrArray<KyGePoint3d>& profilePoints, const KyrArray<KyGePoint3d>& drawingPoints,
                                      bool profileView) = 0;
  virtual HRESULT ProfileToWorldArray(KyrArray<KyGePoint3d>& drawingPoints, const KyrArray<KyGePoint3d>& profilePoints,
                                      bool profileView) = 0;
  virtual HRESULT SetAbsoluteBase(const KyGePoint3d& base) = 0;
  virtual HRESULT GetAbsoluteBase(KyGePoint3d& base) = 0;
  // 1 absolute to relative, 2 relative to absolute, 3 relative to shown, 4 shown to relative.
  virtual HRESULT ConvertCoordinates(KyGePoint3d& out, const KyGePoint3d& in, int mode) = 0;
  virtual HRESULT GetExtents(KyGePoint3d& min, KyGePoint3d& max, bool profileView) = 0;
  virtual HRESULT GetBoundary(kyrPline3d& boundary, bool profileView) = 0;
  // The ground surface: a counted ground profile, null without one (built with the ground profiles).
  virtual HRESULT GetGroundSurface(IKyGNBProfile** surface) = 0;
  virtual HRESULT GetLinkedObjects(kyrWorkIDArray& ids, REFIID classId, bool ordered) = 0;
  virtual HRESULT GetReportRows(GNBReportEntryArray& rows) = 0;
  virtual HRESULT SetReportRows(const GNBReportEntryArray& rows) = 0;
  virtual HRESULT UpdateLinkedObjects(REFIID classId) = 0;
  virtual double GetUnitScale() = 0;
  // By name: the axis values ("X_From" ...), "DrawPlane", "DrawAbsCoord".
  virtual HRESULT GetProperty(const wchar_t* name, KYRVariant& value) = 0;
  virtual HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) = 0;
  // Redraws the grid in its drawing (S_FALSE outside one).
  virtual HRESULT Update() = 0;

  // Names other parts of the system use.
  HRESULT GetAxisParams(KyGNBAxisParams& axis, int index) { return GetAxis(axis, index); }
  HRESULT SetAxisParams(const KyGNBAxisParams& axis, int index) { return SetAxis(axis, index); }
  HRESULT GetChildObjects(kyrWorkIDArray& ids, REFIID classId, bool ordered) {
    return GetLinkedObjects(ids, classId, ordered) == S_OK ? 0 : 1;
  }
  HRESULT ConvertPoint(KyGePoint3d& out, const KyGePoint3d& in, int mode) { return ConvertCoordinates(out, in, mode); }
  HRESULT GetOriginOffset(KyGePoint3d& offset) { return GetAbsoluteBase(offset); }
  HRESULT SetOriginOffset(const KyGePoint3d& offset) { return SetAbsoluteBase(offset); }
  HRESULT GetReports(GNBReportEntryArray& rows) { return GetReportRows(rows); }
  HRESULT GetSurfaceProfile(IKyGNBProfile** surface) { return GetGroundSurface(surface); }
  HRESULT SetReports(const GNBReportEntryArray& rows) { return SetReportRows(rows); }

 protected:
  ~IKyGNBGrid() = default;
};

// A ground profile: one boundary line of the vertical section, points kept as grid values.
struct IKyGNBProfile {
  virtual kyrWorkID GetGridID() = 0;
  virtual HRESULT AttachToGrid(const kyrWorkID& grid, int flag) = 0;
  // selector 0: the ground points (X, 0, H).
  virtual HRESULT GetPoints(KyrArray<KyGePoint3d>& points, int selector) = 0;
  virtual HRESULT SetPoints(const KyrArray<KyGePoint3d>& points, int selector) = 0;
  // The level of the line at the point's X minus the point's H (0 without points).
  virtual double GetDepthAt(const KyGePoint3d& point) = 0;
  virtual HRESULT GetProperty(const wchar_t* name, KYRVariant& value) = 0;
  virtual HRESULT GetHatch(KyrEntityGeometry& hatch) = 0;
  virtual HRESULT SetHatch(const KyrEntityGeometry& hatch) = 0;
  // Depths of the points below the line, in the order of the points sorted by X.
  virtual HRESULT GetDepths(KyrArray<double>& depths, const KyrArray<KyGePoint3d>& points) = 0;

  // Names other parts of the system use.
  double GetDepthBelowSurface(const KyGePoint3d& point) { return GetDepthAt(point); }

 protected:
  ~IKyGNBProfile() = default;
};

// One station along a bore trace.
struct GNBPicket {
  KyGePoint3d spare;
  KyGePoint3d point;    // X, Y, H, metres
  double angleH = 0.0;  // tan is dH/dX (modes 1 and 3)
  double angleY = 0.0;  // tan is -dY/dX
  double depth = 0.0;   // under the ground surface
  double distance = 0.0;
  double radius = 0.0;
};
typedef KyrArray<GNBPicket, const GNBPicket&> GNBPicketArray;

// A bore trace.
struct IKyGNBTrace {
  virtual kyrWorkID GetGridID() = 0;
  virtual HRESULT AttachToGrid(const kyrWorkID& grid, int flag) = 0;
  // drawing true: the drawing points of the control points; false: their grid values.
  virtual HRESULT GetVertices(KyrArray<KyGePoint3d>& points, bool drawing) = 0;
  virtual HRESULT SetVertices(const KyrArray<KyGePoint3d>& points, bool drawing) = 0;
  virtual HRESULT GetShaftHatch(KyrEntityGeometry& hatch) = 0;
  virtual HRESULT SetShaftHatch(const KyrEntityGeometry& hatch) = 0;
  // mode 1 at the step (0: the label step), 2 completes the given pickets, 3 at the control points.
  virtual HRESULT GetPickets(GNBPicketArray& pickets, double step, int mode) = 0;
  virtual HRESULT GetProperty(const wchar_t* name, KYRVariant& value) = 0;

  // Names other parts of the system use.
  HRESULT GetNodes(KyrArray<KyGePoint3d>& points, bool drawing) { return GetVertices(points, drawing); }
  HRESULT SetNodes(const KyrArray<KyGePoint3d>& points, bool drawing) { return SetVertices(points, drawing); }

 protected:
  ~IKyGNBTrace() = default;
};

// The crossed utility lines.
struct IKyGNBUtilityLines {
  virtual kyrWorkID GetGridID() = 0;
  virtual HRESULT AttachToGrid(const kyrWorkID& grid, int flag) = 0;
  // 0 rectangle, any other value ellipse.
  virtual int GetForm() = 0;
  virtual HRESULT SetForm(int form) = 0;
  // drawing false: the position in the grid's values (X, Y, H); true: in the drawing.
  virtual KyGePoint3d GetPoint(bool drawing) = 0;
  // Grid values are rounded to 0.001 in the caller's point itself.
  virtual HRESULT SetPoint(KyGePoint3d& point, bool drawing) = 0;
  virtual HRESULT GetSectionHatch(KyrEntityGeometry& hatch) = 0;
  virtual HRESULT SetSectionHatch(const KyrEntityGeometry& hatch) = 0;
  virtual HRESULT GetProperty(const wchar_t* name, KYRVariant& value) = 0;
  virtual HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) = 0;

  // Names other parts of the system use.
  HRESULT GetPosition(KyGePoint3d& position, bool drawing) {
    position = GetPoint(drawing);
    return S_OK;
  }
  HRESULT SetPosition(const KyGePoint3d& position, bool drawing) {
    KyGePoint3d p = position;
    return SetPoint(p, drawing);
  }

 protected:
  ~IKyGNBUtilityLines() = default;
};
