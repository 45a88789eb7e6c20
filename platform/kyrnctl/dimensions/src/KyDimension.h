// The state and behaviour every dimension kind shares: texts, own style settings, scale, the
// geometry references it follows, its stream block and its drawing helpers.
#pragma once

#include <vector>

#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyStyleManager.h"
#include "kyrnctl/KyEntitySupport.h"

class IKyGeometryBuilder;

class KyDimension : public KyScaledEntity<IKyEntity>, public IKyDimension, public IKyDimensionData, public IKyDimStyleOwner {
 public:
  KyDimension();
  ~KyDimension() override;

  // ---- IKyEntity ----
  // The entity's scale, not the dimension interface's names for the dimension scale.
  using KyScaledEntity<IKyEntity>::getScale;
  using KyScaledEntity<IKyEntity>::setScale;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  HRESULT copyFrom(IKyEntity* other, DWORD mask) override;
  HRESULT onErase(bool erasing) override;
  HRESULT onExplode(kyrGeomEntArray& parts) override;
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;

  // ---- IKyDimension ----
  KyrStringW getText() override { return KyrStringW(m_text.c_str()); }
  HRESULT setText(const wchar_t* text) override;
  HRESULT setSuffix(const wchar_t* suffix) override;
  KyrStringW getSuffix() override { return KyrStringW(m_suffix.c_str()); }
  HRESULT getMeasurement(double& value) override;
  HRESULT setMeasurement(double value) override;
  HRESULT resetMeasurement() override;
  KyrStringW getMeasuredText() override;
  KyrStringW getDisplayText() override;
  KyGePoint3d getDimLinePoint() override { return m_linePoint; }
  HRESULT setDimLinePoint(const KyGePoint3d& point) override { return setPoint(m_linePoint, point); }
  KyGePoint3d getTextPoint() override { return m_hasTextPoint ? m_textPoint : defaultTextPoint(); }
  HRESULT setTextPoint(const KyGePoint3d& point) override;
  HRESULT resetTextPoint() override;
  HRESULT setStyle(const wchar_t* name) override;
  KyrStringW getStyle() override { return KyrStringW(m_styleName.c_str()); }
  IKyDimStyle* getSettings() override { return m_style; }
  int32_t getPrecision() override;
  HRESULT setPrecision(int32_t digits) override;
  HRESULT setDimensionScale(double scale) override;
  double getDimensionScale() override { return getScale(); }
  bool isAngular() override { return false; }
  HRESULT getAssociatedIds(kyrWorkIDArray& ids) override;
  int32_t getSignKind() override { return m_signKind; }
  HRESULT setSignKind(int32_t kind) override;
  int32_t getToleranceKind() override { return m_toleranceKind; }
  HRESULT setToleranceKind(int32_t kind) override;
  KyrStringW getToleranceText() override { return KyrStringW(m_toleranceText.c_str()); }
  HRESULT setToleranceText(const wchar_t* text) override;
  double getNominalSize() override;
  HRESULT getFit(KyrStringW& field, int32_t& quality) override;
  HRESULT setFit(const wchar_t* field, int32_t quality) override;
  HRESULT recompute() override;

  // ---- IKyDimensionData ----
  KyGePoint3d getDefPoint(int32_t index) override;
  HRESULT setDefPoint(int32_t index, const KyGePoint3d& point) override;
  double getSizeValue() override { return m_style->getSizeValue(0); }
  HRESULT attach(const KyrArray<KyGeometryParam>& references, bool on) override;
  HRESULT getReferences(KyrArray<KyGeometryParam>& references) override;
  HRESULT detach() override;
  bool isAssociative() override { return m_associative; }
  HRESULT setAssociative(bool on) override;
  double getDimScale() override { return getScale(); }
  HRESULT setDimScale(double scale) override { return setDimensionScale(scale); }

  // ---- IKyDimStyleOwner ----
  void onDimStyleChanging() override { writeEnabled(); }

 protected:
  // The raw measure of the geometry: a length in drawing units, or an angle in radians.
  virtual double measure() = 0;
  virtual const wchar_t* className() const = 0;
  // Lines, arrows and the text of the kind, sizes already scaled.
  virtual void drawShape(IKyGeometryBuilder* builder, const KyrStringW& text) = 0;
  virtual KyGePoint3d defaultTextPoint() = 0;
  // The point a reference or definition-point index 0/1 stands for.
  virtual KyGePoint3d& defPoint(int32_t index) { return m_points[index]; }
  // The points that move along when both definition points moved by the same vector.
  virtual std::vector<KyGePoint3d*> placementPoints();
  // The centre the kind works out from its references' current state; false leaves it to the
  // placement rule.
  virtual bool followCentre(KyGePoint3d&) { return false; }
  // The point the reference of definition point index resolves to now and the direction of the
  // referenced curve there; false without a reference or such a curve.
  bool referenceLine(int32_t index, KyGePoint3d& at, KyGeVector3d& along);

  // Changes one point after marking the change.
  HRESULT setPoint(KyGePoint3d& target, const KyGePoint3d& point);

  // Drawing helpers; sizes are the style's times the scale.
  double size(int32_t which);
  void extensionLine(IKyGeometryBuilder* builder, const KyGePoint3d& from, const KyGePoint3d& to, int32_t side);
  // The end decoration of a side with its tip at tip, on a line coming from inner.
  void arrow(IKyGeometryBuilder* builder, const KyGePoint3d& tip, const KyGePoint3d& inner, int32_t side);
  // The text centred at mid, above a line of direction along (made readable), or at the text point.
  void text(IKyGeometryBuilder* builder, const KyGePoint3d& mid, const KyGeVector3d& along, const KyrStringW& text);

  KyGePoint3d m_points[2];
  KyGePoint3d m_center;
  KyGePoint3d m_linePoint;
  KyGePoint3d m_textPoint;
  bool m_hasTextPoint = false;
  KyGeVector3d m_direction;
  int32_t m_mode = 0;

 private:
  struct Reference {
    KyGeometryParam param;
    int32_t point;  // the definition point it drives
  };
  // Works out every point from all references' current state at once.
  HRESULT follow();
  // The first reference attached to definition point index: the only one that drives it.
  const Reference* ownReference(int32_t index) const;
  // Tells every referenced object that this dimension depends on it.
  void registerDependencies();
  // The text with the kind's sign, the tolerance and the postfix.
  KyrStringW composeMeasured(double value);

  std::wstring m_text, m_suffix, m_styleName, m_toleranceText, m_fitField;
  bool m_forced = false;
  double m_forcedValue = 0.0;
  IKyDimStyle* m_style = nullptr;
  int32_t m_signKind = kKyDimSignNone;
  int32_t m_toleranceKind = 0;
  int32_t m_fitQuality = 0;
  bool m_associative = false;
  std::vector<Reference> m_refs;

 protected:
  void setDefaultSign(int32_t kind) { m_signKind = kind; }
};
