// The behaviour every dimension kind shares.
#include "KyDimension.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrcore/kyrtrace.h"

namespace {

// Stream block: version 1.0. Counts read back are checked against the rest of the block.
constexpr WORD kMajor = 1;
constexpr int32_t kMaxReferences = 64;

// Text reads from left to right, or upwards.
KyGeVector3d readable(KyGeVector3d v) {
  v.z = 0.0;
  if (v.isZeroLength()) return KyGeVector3d::kXAxis;
  v = v.normal();
  if (v.x < -1e-9 || (std::fabs(v.x) <= 1e-9 && v.y < 0.0)) v = -v;
  return v;
}

}  // namespace

KyDimension::KyDimension() {
  RegisterInterface(IID_IKyDimension, static_cast<IKyDimension*>(this));
  RegisterInterface(IID_IKyDimensionData, static_cast<IKyDimensionData*>(this));
  KyDimStyleValues values;
  if (IKyDimStyle* current = gpKyStyleManager ? gpKyStyleManager->getCurrentDimStyle() : nullptr) {
    current->getValues(values);
    m_styleName = current->getName();
  }
  m_style = kyrCreateDimStyle(L"", &values);
  m_style->setOwner(this);
}

KyDimension::~KyDimension() {
  m_style->setOwner(nullptr);
  kyrReleaseDimStyle(m_style);
}

// ---------------------------------------------------------------- texts and values

HRESULT KyDimension::setText(const wchar_t* text) {
  writeEnabled();
  m_text = text ? text : L"";
  return S_OK;
}

HRESULT KyDimension::setSuffix(const wchar_t* suffix) {
  writeEnabled();
  m_suffix = suffix ? suffix : L"";
  return S_OK;
}

HRESULT KyDimension::getMeasurement(double& value) {
  if (m_forced) {
    value = m_forcedValue;
    return S_OK;
  }
  value = measure();
  if (!isAngular()) {
    const double unit = getUnitScale();
    if (unit > 0.0 && std::isfinite(unit)) value /= unit;
  }
  return std::isfinite(value) ? S_OK : E_FAIL;
}

HRESULT KyDimension::setMeasurement(double value) {
  RETERRIF(!std::isfinite(value), E_INVALIDARG);
  writeEnabled();
  m_forced = true;
  m_forcedValue = value;
  return S_OK;
}

HRESULT KyDimension::resetMeasurement() {
  writeEnabled();
  m_forced = false;
  return S_OK;
}

double KyDimension::getNominalSize() { return m_forced ? m_forcedValue : measure(); }

KyrStringW KyDimension::composeMeasured(double value) {
  std::wstring out;
  switch (m_signKind) {
    case kKyDimSignRadius: out = L"R"; break;
    case kKyDimSignDiameter: out = L"\u2300"; break;
    case kKyDimSignThread: out = L"M"; break;
    default: break;
  }
  out += (isAngular() ? m_style->FormatAngle(value) : m_style->FormatLength(value)).c_str();
  out += m_toleranceText;
  out += m_suffix;
  return KyrStringW(out.c_str());
}

KyrStringW KyDimension::getMeasuredText() {
  double value = 0.0;
  getMeasurement(value);  // a failed measure formats as "?"
  return composeMeasured(value);
}

KyrStringW KyDimension::getDisplayText() {
  const KyrStringW measured = getMeasuredText();
  if (m_text.empty()) return measured;
  std::wstring out = m_text;
  const std::wstring with = measured.c_str();
  for (size_t at = out.find(L"<>"); at != std::wstring::npos; at = out.find(L"<>", at + with.size())) out.replace(at, 2, with);
  return KyrStringW(out.c_str());
}

HRESULT KyDimension::setTextPoint(const KyGePoint3d& point) {
  RETERRIF(!kyrFinite(point), E_INVALIDARG);
  writeEnabled();
  m_textPoint = point;
  m_hasTextPoint = true;
  return S_OK;
}

HRESULT KyDimension::resetTextPoint() {
  writeEnabled();
  m_hasTextPoint = false;
  return S_OK;
}

HRESULT KyDimension::setStyle(const wchar_t* name) {
  IKyDimStyle* style = gpKyStyleManager && name ? gpKyStyleManager->getDimStyle(name) : nullptr;
  RETERRIF(!style, E_INVALIDARG);
  KyDimStyleValues values;
  style->getValues(values);
  ERRRET2(m_style->setValues(values));  // marks the change through the owner link
  m_styleName = style->getName();
  return S_OK;
}

int32_t KyDimension::getPrecision() { return isAngular() ? m_style->getAngularPrecision() : m_style->getLinearPrecision(); }

HRESULT KyDimension::setPrecision(int32_t digits) {
  return isAngular() ? m_style->setAngularPrecision(digits) : m_style->setLinearPrecision(digits);
}

HRESULT KyDimension::setDimensionScale(double scale) {
  RETERRIF(!(scale > 0.0) || !std::isfinite(scale), E_INVALIDARG);
  setScale(scale);
  return S_OK;
}

HRESULT KyDimension::setSignKind(int32_t kind) {
  writeEnabled();
  m_signKind = kind;
  return S_OK;
}

HRESULT KyDimension::setToleranceKind(int32_t kind) {
  writeEnabled();
  m_toleranceKind = kind;
  return S_OK;
}

HRESULT KyDimension::setToleranceText(const wchar_t* text) {
  writeEnabled();
  m_toleranceText = text ? text : L"";
  return S_OK;
}

HRESULT KyDimension::getFit(KyrStringW& field, int32_t& quality) {
  field = m_fitField.c_str();
  quality = m_fitQuality;
  return S_OK;
}

HRESULT KyDimension::setFit(const wchar_t* field, int32_t quality) {
  RETERRIF(quality < 0, E_INVALIDARG);
  writeEnabled();
  m_fitField = field ? field : L"";
  m_fitQuality = quality;
  return S_OK;
}

// ---------------------------------------------------------------- points

HRESULT KyDimension::setPoint(KyGePoint3d& target, const KyGePoint3d& point) {
  RETERRIF(!kyrFinite(point), E_INVALIDARG);
  writeEnabled();
  target = point;
  return S_OK;
}

KyGePoint3d KyDimension::getDefPoint(int32_t index) { return index == 0 || index == 1 ? defPoint(index) : KyGePoint3d(); }

HRESULT KyDimension::setDefPoint(int32_t index, const KyGePoint3d& point) {
  RETERRIF(index != 0 && index != 1, E_INVALIDARG);
  return setPoint(defPoint(index), point);
}

std::vector<KyGePoint3d*> KyDimension::placementPoints() {
  std::vector<KyGePoint3d*> points{&m_linePoint};
  if (m_hasTextPoint) points.push_back(&m_textPoint);
  return points;
}

// ---------------------------------------------------------------- references

HRESULT KyDimension::attach(const KyrArray<KyGeometryParam>& references, bool on) {
  RETERRIF(references.GetSize() > kMaxReferences, E_INVALIDARG);
  std::vector<Reference> refs;
  bool taken[2] = {false, false};
  for (int32_t i = 0; i < references.GetSize(); ++i) {
    const KyGeometryParam& param = references[i];
    RETERRIF(param.isNull(), E_INVALIDARG);
    // The point the reference stands on now picks the definition point it drives; without one,
    // the first free index in list order.
    int32_t point = -1;
    KyGePoint3d at;
    if (kyrResolveReference(param, at)) {
      const double d0 = at.distanceTo(defPoint(0)), d1 = at.distanceTo(defPoint(1));
      point = d0 < d1 - 1e-9 ? 0 : d1 < d0 - 1e-9 ? 1 : -1;
      if (point >= 0 && taken[point] && !taken[1 - point]) point = 1 - point;
    }
    if (point < 0) point = !taken[0] ? 0 : 1;
    taken[point] = true;
    refs.push_back({param, point});
  }
  writeEnabled();
  m_refs = std::move(refs);
  m_associative = on && !m_refs.empty();
  registerDependencies();
  return S_OK;
}

HRESULT KyDimension::getReferences(KyrArray<KyGeometryParam>& references) {
  references.RemoveAll();
  for (const Reference& r : m_refs) references.Add(r.param);
  return S_OK;
}

HRESULT KyDimension::detach() {
  writeEnabled();
  const kyrWorkID self = ID();
  for (const Reference& r : m_refs) {
    r.param.removeReactor(self, true);
    MObjPtr<IKyObject> target(gpKyObjManager && !self.IsNull() ? gpKyObjManager->getObject(r.param.targetId()) : nullptr, false);
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(target.p);
    if (db) db->removeDependent(self);
  }
  m_refs.clear();
  m_associative = false;
  return S_OK;
}

HRESULT KyDimension::setAssociative(bool on) {
  RETERRIF(on && m_refs.empty(), E_INVALIDARG);
  writeEnabled();
  m_associative = on;
  return S_OK;
}

HRESULT KyDimension::getAssociatedIds(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  for (const Reference& r : m_refs) {
    bool listed = false;
    for (const kyrWorkID& id : ids) listed = listed || id == r.param.targetId();
    if (!listed) ids.Add(r.param.targetId());
  }
  return S_OK;
}

// Only a dimension in a document can be told about changes; one made before it is added registers
// when the document announces it.
void KyDimension::registerDependencies() {
  for (const Reference& r : m_refs) kyrRegisterReference(ID(), r.param);
}

const KyDimension::Reference* KyDimension::ownReference(int32_t index) const {
  for (const Reference& r : m_refs)
    if (r.point == index) return &r;
  return nullptr;
}

bool KyDimension::referenceLine(int32_t index, KyGePoint3d& at, KyGeVector3d& along) {
  const Reference* r = ownReference(index);
  return r && kyrResolveReferenceDirection(r->param, at, along);
}

// Every report of a referenced object works the points out from all references, so that objects
// moved together change the dimension once in an update pass: the first report finds every
// reference where it stands now and the reports after it find nothing left to move.
HRESULT KyDimension::follow() {
  if (!m_associative || !gpKyObjManager) return S_FALSE;
  // An erased or unreadable target is not handed out: its point stays where it was.
  KyGePoint3d moved[2] = {defPoint(0), defPoint(1)};
  for (int32_t i = 0; i < 2; ++i)
    if (const Reference* r = ownReference(i)) kyrResolveReference(r->param, moved[i]);
  // Only both definition points moved alike are the measured objects moved together: then the
  // placement goes along; a single point that moves changes the measure, not the placement.
  const KyGeVector3d shift = moved[0] - defPoint(0);
  const bool whole = shift.isEqualTo(moved[1] - defPoint(1));
  std::vector<std::pair<KyGePoint3d*, KyGePoint3d>> next;
  // A later value for the same point wins (a kind's definition point may be a placement point).
  auto set = [&next](KyGePoint3d& point, const KyGePoint3d& value) {
    for (auto& [target, v] : next)
      if (target == &point) {
        v = value;
        return;
      }
    next.emplace_back(&point, value);
  };
  if (whole)
    for (KyGePoint3d* p : placementPoints()) set(*p, *p + shift);
  for (int32_t i = 0; i < 2; ++i) set(defPoint(i), moved[i]);
  KyGePoint3d centre;
  if (followCentre(centre) && kyrFinite(centre)) set(m_center, centre);
  bool changed = false;
  for (const auto& [target, value] : next) changed = changed || !target->isEqualTo(value);
  if (!changed) return S_FALSE;
  writeEnabled();
  for (const auto& [target, value] : next) *target = value;
  return S_OK;
}

HRESULT KyDimension::recompute() {
  follow();
  if (IKyDbObject* db = getDbObject()) db->update();
  return S_OK;
}

HRESULT KyDimension::onReactor(IKyObject* source, int32_t reason) {
  RETERRIF(!source, E_POINTER);
  // An erased measured object leaves the last points: the dimension is not erased with it.
  if (reason == 2) return S_OK;
  return follow() == S_OK ? S_OK : S_FALSE;
}

HRESULT KyDimension::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_FALSE;
  scaleToDrawingSide();
  registerDependencies();
  return S_OK;
}

HRESULT KyDimension::onErase(bool) { return S_OK; }

// ---------------------------------------------------------------- stream

HRESULT KyDimension::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putPoint(m_points[0]);
  stream->putPoint(m_points[1]);
  stream->putPoint(m_center);
  stream->putPoint(m_linePoint);
  stream->putBool(m_hasTextPoint);
  stream->putPoint(m_textPoint);
  stream->putVector(m_direction);
  stream->putDword(DWORD(m_mode));
  stream->putString(m_text.c_str());
  stream->putString(m_suffix.c_str());
  stream->putBool(m_forced);
  stream->putDouble(m_forcedValue);
  stream->putString(m_styleName.c_str());
  KyDimStyleValues v;
  m_style->getValues(v);
  stream->putDword(DWORD(v.linearPrecision));
  stream->putDword(DWORD(v.angularPrecision));
  for (double s : v.sizes) stream->putDouble(s);
  for (int32_t a : v.arrows) stream->putDword(DWORD(a));
  for (bool e : v.extensionLines) stream->putBool(e);
  for (bool f : v.flags) stream->putBool(f);
  stream->putDouble(getScale());
  stream->putDword(DWORD(m_signKind));
  stream->putDword(DWORD(m_toleranceKind));
  stream->putString(m_toleranceText.c_str());
  stream->putString(m_fitField.c_str());
  stream->putDword(DWORD(m_fitQuality));
  stream->putBool(m_associative);
  stream->putDword(DWORD(m_refs.size()));
  for (const Reference& r : m_refs) {
    r.param.write(stream);
    stream->putDword(DWORD(r.point));
  }
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT KyDimension::onRead(IKyrStream* stream) {
  if (const HRESULT opened = kyrOpenReadBlock(stream, className(), kMajor); opened != S_OK) return opened;
  // Everything is read into locals first: a bad block leaves the dimension as it was.
  KyGePoint3d points[2], center, linePoint, textPoint;
  KyGeVector3d direction;
  bool hasTextPoint = false, forced = false, associative = false;
  int32_t mode = 0, signKind = 0, toleranceKind = 0, fitQuality = 0, count = 0;
  double forcedValue = 0.0, scale = 1.0;
  KyrStringW text, suffix, styleName, toleranceText, fitField;
  KyDimStyleValues v;
  stream->getPoint(points[0]);
  stream->getPoint(points[1]);
  stream->getPoint(center);
  stream->getPoint(linePoint);
  stream->getBool(hasTextPoint);
  stream->getPoint(textPoint);
  stream->getVector(direction);
  stream->getDword(mode);
  stream->getString(text);
  stream->getString(suffix);
  stream->getBool(forced);
  stream->getDouble(forcedValue);
  stream->getString(styleName);
  stream->getDword(v.linearPrecision);
  stream->getDword(v.angularPrecision);
  for (double& s : v.sizes) stream->getDouble(s);
  for (int32_t& a : v.arrows) stream->getDword(a);
  for (bool& e : v.extensionLines) stream->getBool(e);
  for (bool& f : v.flags) stream->getBool(f);
  stream->getDouble(scale);
  stream->getDword(signKind);
  stream->getDword(toleranceKind);
  stream->getString(toleranceText);
  stream->getString(fitField);
  stream->getDword(fitQuality);
  stream->getBool(associative);
  HRESULT hr = stream->getDword(count);
  std::vector<Reference> refs;
  if (SUCCEEDED(hr) && (count < 0 || count > kMaxReferences)) hr = E_FAIL;
  for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
    Reference r{KyGeometryParam(), 0};
    hr = r.param.read(stream);
    if (SUCCEEDED(hr)) hr = stream->getDword(r.point);
    if (SUCCEEDED(hr) && r.point != 0 && r.point != 1) hr = E_FAIL;
    refs.push_back(r);
  }
  stream->readVersionBlockEnd();
  if (SUCCEEDED(hr)) hr = stream->getError();
  ERRRET2(hr);
  const bool pointsOk = kyrFinite(points[0]) && kyrFinite(points[1]) && kyrFinite(center) && kyrFinite(linePoint) && kyrFinite(textPoint) && kyrFinite(direction);
  RETERRIF(!pointsOk || !std::isfinite(forcedValue) || !(scale > 0.0) || !std::isfinite(scale) || fitQuality < 0, E_FAIL);
  m_style->setOwner(nullptr);
  hr = m_style->setValues(v);
  m_style->setOwner(this);
  RETERRIF(FAILED(hr), E_FAIL);
  m_points[0] = points[0];
  m_points[1] = points[1];
  m_center = center;
  m_linePoint = linePoint;
  m_hasTextPoint = hasTextPoint;
  m_textPoint = textPoint;
  m_direction = direction;
  m_mode = mode;
  m_text = text.c_str();
  m_suffix = suffix.c_str();
  m_forced = forced;
  m_forcedValue = forcedValue;
  m_styleName = styleName.c_str();
  m_scale = scale;
  m_signKind = signKind;
  m_toleranceKind = toleranceKind;
  m_toleranceText = toleranceText.c_str();
  m_fitField = fitField.c_str();
  m_fitQuality = fitQuality;
  m_refs = std::move(refs);
  m_associative = associative && !m_refs.empty();
  return S_OK;
}

HRESULT KyDimension::copyFrom(IKyEntity* other, DWORD) { return kyrCopyByStream(this, other); }

// ---------------------------------------------------------------- drawing

double KyDimension::size(int32_t which) { return m_style->getSizeValue(which) * getScale(); }

void KyDimension::extensionLine(IKyGeometryBuilder* builder, const KyGePoint3d& from, const KyGePoint3d& to, int32_t side) {
  if (!m_style->hasExtensionLine(side)) return;
  const KyGeVector3d v = to - from;
  if (v.isZeroLength()) return;
  const KyGeVector3d u = v.normal();
  const double offset = std::min(size(2), v.length());
  builder->addLine(from + u * offset, to + u * size(3));
}

void KyDimension::arrow(IKyGeometryBuilder* builder, const KyGePoint3d& tip, const KyGePoint3d& inner, int32_t side) {
  const double length = size(1);
  if (length <= 0.0) return;
  switch (m_style->getArrowValue(side)) {
    case kKyDimArrowClosed: builder->addArrow(tip, inner, kArrowClosed, length); break;
    case kKyDimArrowOpen: builder->addArrow(tip, inner, kArrowOpen, length); break;
    case kKyDimArrowTick: builder->addArrow(tip, inner, kArrowTick, length); break;
    case kKyDimArrowDot: builder->addArrow(tip, inner, kArrowDot, length); break;
    default: break;
  }
}

void KyDimension::text(IKyGeometryBuilder* builder, const KyGePoint3d& mid, const KyGeVector3d& along, const KyrStringW& shown) {
  if (shown.IsEmpty()) return;
  const double height = size(0);
  if (!(height > 0.0)) return;
  const KyGeVector3d dir = m_style->getStyleFlag(1) ? readable(along) : KyGeVector3d::kXAxis;
  const KyGeVector3d up = KyGeVector3d::kZAxis.crossProduct(dir);
  const KyGePoint3d base = m_hasTextPoint ? m_textPoint : mid;
  const double keep = builder->getTextHeight();
  builder->setTextHeight(height);
  if (m_style->getStyleFlag(0))
    builder->addText(base + up * size(4), dir, shown.c_str(), nullptr, 1, 2);
  else
    builder->addText(base, dir, shown.c_str(), nullptr, 1, 1);
  builder->setTextHeight(keep);
}

HRESULT KyDimension::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  drawShape(builder, getDisplayText());
  return S_OK;
}

HRESULT KyDimension::onExplode(kyrGeomEntArray& parts) { return kyrDrawnParts(this, parts); }

HRESULT KyDimension::getBoundBlock(_kyrBoundBlock& box) { return kyrDrawnBounds(this, box); }

HRESULT KyDimension::onTransform(const KyGeMatrix3d& matrix) {
  KyGePoint3d points[5] = {m_points[0], m_points[1], m_center, m_linePoint, m_textPoint};
  KyGeVector3d direction = m_direction;
  for (KyGePoint3d& p : points) p.transformBy(matrix);
  direction.transformBy(matrix);
  for (const KyGePoint3d& p : points) RETERRIF(!kyrFinite(p), E_INVALIDARG);
  RETERRIF(!kyrFinite(direction), E_INVALIDARG);
  writeEnabled();
  m_points[0] = points[0];
  m_points[1] = points[1];
  m_center = points[2];
  m_linePoint = points[3];
  m_textPoint = points[4];
  m_direction = direction;
  return S_OK;
}

HRESULT KyDimension::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  points.Add(getDefPoint(0));
  points.Add(getDefPoint(1));
  points.Add(m_linePoint);
  points.Add(getTextPoint());
  return S_OK;
}

// A definition point dragged away from the object it follows no longer follows it: the dimension
// lets go of its references and measures where its points are.
HRESULT KyDimension::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  RETERRIF(!kyrFinite(KyGePoint3d::kOrigin + offset), E_INVALIDARG);
  for (int32_t index : indices) RETERRIF(index < 0 || index > 3, E_INVALIDARG);
  for (int32_t index : indices) {
    if (index < 2) {
      if (m_associative) detach();
      ERRRET2(setDefPoint(index, getDefPoint(index) + offset));
    } else if (index == 2) {
      ERRRET2(setDimLinePoint(m_linePoint + offset));
    } else {
      ERRRET2(setTextPoint(getTextPoint() + offset));
    }
  }
  return S_OK;
}

// ---------------------------------------------------------------- properties

namespace {
struct DimProperty {
  const wchar_t* name;
  int32_t kind;
  bool readOnly;
};
// Text: the user text ("" shows the measured text, "<>" stands for it inside).
const DimProperty kDimProperties[] = {{L"Text", kyPropText, false},
                                      {L"Suffix", kyPropText, false},
                                      {L"Precision", kyPropInt, false},
                                      {L"Measurement", kyPropReal, true},
                                      {L"Associative", kyPropBool, true}};

int dimPropertyIndex(const wchar_t* name) {
  for (size_t i = 0; name && i < std::size(kDimProperties); ++i)
    if (lstrcmpiW(kDimProperties[i].name, name) == 0) return int(i);
  return -1;
}
}  // namespace

HRESULT KyDimension::getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) {
  names.RemoveAll();
  if (kindMask && !(kindMask & kyPropsObject)) return S_FALSE;
  for (const DimProperty& p : kDimProperties) names.Add(KyrStringW(p.name));
  return S_OK;
}

HRESULT KyDimension::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  double measured = 0.0;
  switch (dimPropertyIndex(name)) {
    case 0: value = KYRVariant(m_text.c_str()); return S_OK;
    case 1: value = KYRVariant(m_suffix.c_str()); return S_OK;
    case 2: value = KYRVariant(getPrecision()); return S_OK;
    case 3:
      ERRRET2(getMeasurement(measured));
      value = KYRVariant(measured);
      return S_OK;
    case 4: value = KYRVariant(m_associative); return S_OK;
    default: return E_FAIL;
  }
}

HRESULT KyDimension::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  const int index = dimPropertyIndex(name);
  if (index < 0) return E_FAIL;
  RETERRIF(kDimProperties[index].readOnly, E_ACCESSDENIED);
  if (index == 2) {
    RETERRIF(value.GetType() != KYRVariant::kInt, E_INVALIDARG);
    return setPrecision(value.GetAsInt());
  }
  RETERRIF(value.GetType() != KYRVariant::kString, E_INVALIDARG);
  return index == 0 ? setText(value.GetAsStringPtr()) : setSuffix(value.GetAsStringPtr());
}

HRESULT KyDimension::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const int index = dimPropertyIndex(name);
  if (index < 0) return E_FAIL;
  info.m_nKind = kDimProperties[index].kind;
  info.m_sCaption = kDimProperties[index].name;
  if (kDimProperties[index].readOnly) info.m_nFlags |= kyPropsReadOnly;
  return S_OK;
}
