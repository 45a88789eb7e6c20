// The platform's dimension entities, created by class id through the objects manager: linear,
// radial, diameter and angular dimensions. Each answers its own interface (class id = interface
// id), the common face IKyDimension, the second face IKyDimensionData, and IKyEntity, IKyDbObject
// and IKyDbEntity once in a document. A dimension may follow the objects it measures: attached
// geometry references move its definition points when the referenced objects change, each point to
// its own reference; the dimension line and text go along only when both points moved by one vector,
// and an angular dimension's centre stays where its two referenced lines cross. An erased
// referenced object leaves its point where it was. Dimensions have no persistent GUID.
//
// Measured text: the measured value (drawing units) divided by the unit scale, formatted by the
// dimension's own style (precision, the manager's decimal separator), after the sign of the kind
// and before the tolerance text and the postfix. A user text replaces it; "<>" inside a user text
// stands for the measured text.
#pragma once

#include "kytyp/KyGeometryParam.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

struct IKyDimStyle;

inline constexpr IID IID_IKyDimension = KYR_GUID("00000000-0006-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyLinearDimension = KYR_GUID("00000001-0006-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyRadialDimension = KYR_GUID("00000002-0006-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyDiameterDimension = KYR_GUID("00000004-0006-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyAngularDimension = KYR_GUID("00000005-0006-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyDimensionData = KYR_GUID("AA070B91-1D65-4035-8137-049A12D6C52F");

// Names other parts of the system use.
inline constexpr IID kDimIid = IID_IKyDimension;
inline constexpr IID kLinearDimIid = IID_IKyLinearDimension;
inline constexpr IID kArcDimIid = IID_IKyRadialDimension;

// Sign kinds: what stands before the measured value.
enum : int32_t { kKyDimSignNone = 0, kKyDimSignRadius = 1, kKyDimSignDiameter = 2, kKyDimSignThread = 4 };

// The common face. Setters mark the dimension changed (undo, update pass) before they change it and
// refuse non-finite input with E_INVALIDARG.
struct IKyDimension {
  // The user text; empty when the measured text is shown.
  virtual KyrStringW getText() = 0;
  // Null or empty: back to the measured text.
  virtual HRESULT setText(const wchar_t* text) = 0;
  // What follows the measured text (units, marks).
  virtual HRESULT setSuffix(const wchar_t* suffix) = 0;
  virtual KyrStringW getSuffix() = 0;
  // The value shown: the forced measurement when there is one, else the measured geometry, divided
  // by the unit scale (angles in radians, not scaled).
  virtual HRESULT getMeasurement(double& value) = 0;
  // Forces the value shown, whatever the geometry says.
  virtual HRESULT setMeasurement(double value) = 0;
  virtual HRESULT resetMeasurement() = 0;
  // The measured text (never the user text) and the text drawn.
  virtual KyrStringW getMeasuredText() = 0;
  virtual KyrStringW getDisplayText() = 0;
  // The point the dimension line passes through (the arc point of an angular dimension).
  virtual KyGePoint3d getDimLinePoint() = 0;
  virtual HRESULT setDimLinePoint(const KyGePoint3d& point) = 0;
  // Where the text stands; until set, the middle of the dimension line.
  virtual KyGePoint3d getTextPoint() = 0;
  virtual HRESULT setTextPoint(const KyGePoint3d& point) = 0;
  virtual HRESULT resetTextPoint() = 0;
  // A style of the style manager by name; its values become the dimension's own settings.
  virtual HRESULT setStyle(const wchar_t* name) = 0;
  virtual KyrStringW getStyle() = 0;
  // The dimension's own settings (IID_IKyDimStyle); not counted for the caller, valid while the
  // dimension lives. Changing them changes the dimension.
  virtual IKyDimStyle* getSettings() = 0;
  // Digits of the measured text (the angular precision for an angular dimension).
  virtual int32_t getPrecision() = 0;
  virtual HRESULT setPrecision(int32_t digits) = 0;
  // The symbol scale: every size of the style is multiplied by it (the entity scale).
  virtual HRESULT setDimensionScale(double scale) = 0;
  virtual double getDimensionScale() = 0;
  virtual bool isAngular() = 0;
  // The objects the attached references point at.
  virtual HRESULT getAssociatedIds(kyrWorkIDArray& ids) = 0;
  virtual int32_t getSignKind() = 0;
  virtual HRESULT setSignKind(int32_t kind) = 0;
  // Tolerance kind (free value of the caller) and the tolerance text drawn after the value.
  virtual int32_t getToleranceKind() = 0;
  virtual HRESULT setToleranceKind(int32_t kind) = 0;
  virtual KyrStringW getToleranceText() = 0;
  virtual HRESULT setToleranceText(const wchar_t* text) = 0;
  // The nominal size (the measured value before the unit scale, unless forced).
  virtual double getNominalSize() = 0;
  // Fit field ("H") and quality (7); empty and 0 without a fit.
  virtual HRESULT getFit(KyrStringW& field, int32_t& quality) = 0;
  virtual HRESULT setFit(const wchar_t* field, int32_t quality) = 0;
  // Recomputes the points from the attached references and redraws.
  virtual HRESULT recompute() = 0;

  // Names other parts of the system use.
  HRESULT SetText(const wchar_t* text) { return setText(text); }
  KyrStringW GetText() { return getText(); }
  HRESULT setPostfix(const wchar_t* text) { return setSuffix(text); }
  HRESULT update() { return recompute(); }
  HRESULT refresh() { return recompute(); }
  IKyDimStyle* getDimStyle() { return getSettings(); }
  HRESULT setScale(double scale) { return setDimensionScale(scale); }
  double getScale() { return getDimensionScale(); }

 protected:
  ~IKyDimension() = default;
};

// The second face of every dimension.
struct IKyDimensionData {
  // Definition points 0 and 1 (the arc point and the centre of a radial dimension).
  virtual KyGePoint3d getDefPoint(int32_t index) = 0;
  virtual HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) = 0;
  // The text height of the own settings (before the scale).
  virtual double getSizeValue() = 0;
  // Geometry references that drive the definition points: each drives the definition point it
  // lies nearest to when it is attached (the list order decides a tie). on false: the references
  // are kept but not followed.
  virtual HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) = 0;
  virtual HRESULT getReferences(KyrArray<KyGeometryParam>& references) = 0;
  virtual HRESULT detach() = 0;
  virtual bool isAssociative() = 0;
  virtual HRESULT setAssociative(bool on) = 0;
  virtual double getDimScale() = 0;
  virtual HRESULT setDimScale(double scale) = 0;

 protected:
  ~IKyDimensionData() = default;
};

struct IKyLinearDimension {
  virtual KyGePoint3d getDefPoint(int32_t index) = 0;
  virtual HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) = 0;
  // The measuring direction; a zero direction measures along the two points (aligned).
  virtual KyGeVector3d getDirection() = 0;
  virtual HRESULT setDirection(const KyGeVector3d& direction) = 0;
  virtual KyGePoint3d getDimLinePoint() = 0;
  virtual HRESULT setDimLinePoint(const KyGePoint3d& point) = 0;
  virtual HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) = 0;
  // A value of the caller, kept and stored (4 associative, 2 by the platform's dimensioners).
  virtual int32_t getMode() = 0;
  virtual HRESULT setMode(int32_t mode) = 0;

  // Names other parts of the system use.
  HRESULT setDefPoint0(const KyGePoint3d& p) { return setDefPoint(0, p); }
  HRESULT setDefPoint1(const KyGePoint3d& p) { return setDefPoint(1, p); }
  HRESULT setDimLinePos(const KyGePoint3d& p) { return setDimLinePoint(p); }

 protected:
  ~IKyLinearDimension() = default;
};

struct IKyRadialDimension {
  virtual KyGePoint3d getCenter() = 0;
  virtual HRESULT setCenter(const KyGePoint3d& centre) = 0;
  // A point on the measured arc.
  virtual KyGePoint3d getArcPoint() = 0;
  virtual HRESULT setArcPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getTextPoint() = 0;
  virtual HRESULT setTextPoint(const KyGePoint3d& point) = 0;
  virtual HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) = 0;

  // Names other parts of the system use.
  HRESULT setPointOnArc(const KyGePoint3d& p) { return setArcPoint(p); }
  HRESULT setPlacementPoint(const KyGePoint3d& p) { return setTextPoint(p); }

 protected:
  ~IKyRadialDimension() = default;
};

struct IKyDiameterDimension {
  virtual KyGePoint3d getCenter() = 0;
  // Keeps the definition points' offsets from the centre.
  virtual HRESULT setCenter(const KyGePoint3d& centre) = 0;
  virtual KyGePoint3d getDefPoint(int32_t index) = 0;
  virtual HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getTextPoint() = 0;
  virtual HRESULT setTextPoint(const KyGePoint3d& point) = 0;
  virtual HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) = 0;

 protected:
  ~IKyDiameterDimension() = default;
};

struct IKyAngularDimension {
  virtual KyGePoint3d getCenter() = 0;
  virtual HRESULT setCenter(const KyGePoint3d& centre) = 0;
  virtual KyGePoint3d getDefPoint(int32_t index) = 0;
  virtual HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) = 0;
  // The point the dimension arc passes through.
  virtual KyGePoint3d getArcPoint() = 0;
  virtual HRESULT setArcPoint(const KyGePoint3d& point) = 0;
  virtual HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) = 0;
  virtual HRESULT refresh() = 0;

 protected:
  ~IKyAngularDimension() = default;
};

struct IKyObjectsManager;
// Registers the four classes with the manager (the platform does this at start).
void kyrRegisterDimensions(IKyObjectsManager* manager);
