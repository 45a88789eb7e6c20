// The rod model's data: construction, field setters, knot and whole-bar edits, the rebar standards
// and the "Rod" stream record with its older layouts.
#include "kyRodModel.h"

#include <cmath>
#include <memory>

#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kLengthTol = 1e-5;
constexpr double kRadiusTol = 1e-4;
constexpr double kOffsetTol = 1e-6;

// Every knot finite and no leg of zero length: the knots a bar may be built on. A single knot is
// fine, a bar is placed knot by knot.
bool isBaseOk(const kyrPline3d& base, const KyGeTol& tol) {
  for (int i = 0; i < base.numVerts(); ++i) {
    const KyGePoint3d p = base.getPointAt(i);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  for (int i = 0; i < base.numSegs(); ++i) {
    const kyrPline3d::SegType t = base.segType(i, tol);
    if (t == kyrPline3d::kCoincident || t == kyrPline3d::kEmpty || t == kyrPline3d::kPoint) return false;
  }
  return true;
}
}  // namespace

void RodAnker::setType(int32_t type) {
  m_type = type;
  static const double kAngles[] = {0.0, 3 * KyGe::kPi / 4, KyGe::kPi / 2, KyGe::kPi / 4, KyGe::kPi};
  if (type >= 0 && type <= 4)
    m_rAngle = kAngles[type];
  else if (type >= 5 && type <= 8)
    m_rAngle = -kAngles[type - 4];
}

bool IsMirroring(const KyGeMatrix3d& m) {
  KyGeVector3d a(10, 10, 0), b(10, -10, 0);
  a.transformBy(m);
  b.transformBy(m);
  return a.crossProduct(b).isCodirectionalTo(KyGeVector3d::kZAxis);
}

Rod::Rod() { m_geAxis.setGeometryType(kKyrPolyline); }

Rod::Rod(const Rod& src)
    : IKyObject(), KyCommonRod(src), m_geAxis(src.m_geAxis), m_plBase(src.m_plBase), m_rOffset(src.m_rOffset),
      m_bOffsetIsRelative(src.m_bOffsetIsRelative), m_bMirrored(src.m_bMirrored), m_ankers{src.m_ankers[0], src.m_ankers[1]},
      m_rBendFactor(src.m_rBendFactor), m_rStartRelease(src.m_rStartRelease), m_rEndRelease(src.m_rEndRelease),
      m_tol(src.m_tol), m_iAxisMethod(src.m_iAxisMethod), m_knots(src.m_knots), m_closure(src.m_closure) {}

Rod& Rod::operator=(const Rod& src) {
  if (this == &src) return *this;
  KyCommonRod::operator=(src);
  m_geAxis = src.m_geAxis;
  m_plBase = src.m_plBase;
  m_rOffset = src.m_rOffset;
  m_bOffsetIsRelative = src.m_bOffsetIsRelative;
  m_bMirrored = src.m_bMirrored;
  m_ankers[0] = src.m_ankers[0];
  m_ankers[1] = src.m_ankers[1];
  m_rBendFactor = src.m_rBendFactor;
  m_rStartRelease = src.m_rStartRelease;
  m_rEndRelease = src.m_rEndRelease;
  m_tol = src.m_tol;
  m_iAxisMethod = src.m_iAxisMethod;
  m_knots = src.m_knots;
  m_closure = src.m_closure;
  return *this;
}

HRESULT Rod::Update() {
  m_geAxis = kyrPline3d();
  double length = 0.0;
  if (SUCCEEDED(GetAxis(*m_geAxis.pline(), fAxisFull))) length = m_geAxis.pline()->length();
  if (!std::isfinite(length)) length = 0.0;
  return KyCommonRod::SetLength(length);
}

// ---- radii ----

double Rod::ResolveRadius(double value) {
  const double d = GetDiameter();
  if (value < 0.0) return -value * d;
  if (std::fabs(value) <= kRadiusTol) return m_rBendFactor * d;
  return value;
}

double Rod::getAnkerRadius(int i) { return validEnd(i) ? ResolveRadius(m_ankers[i].m_rRadius) : -1.0; }
double Rod::getAnkerLength(int i) { return validEnd(i) ? ResolveRadius(m_ankers[i].m_rLength) : -1.0; }
double Rod::GetAnkerAxisRadius(int i) { return validEnd(i) ? getAnkerRadius(i) + GetDiameter() / 2.0 : 0.0; }
double Rod::GetAnkerOffset(int i) { return validEnd(i) && m_ankers[i].hasAnker() ? GetAnkerAxisRadius(i) : 0.0; }

// ---- field setters ----

HRESULT Rod::setOffset(double offset) {
  if (!std::isfinite(offset)) return E_INVALIDARG;
  if (std::fabs(offset - m_rOffset) <= kOffsetTol) return S_FALSE;
  NotifyObservers();
  m_rOffset = offset;
  Update();
  return S_OK;
}

HRESULT Rod::setOffsetIsRelative(bool relative) {
  if (relative == m_bOffsetIsRelative) return S_FALSE;
  NotifyObservers();
  m_bOffsetIsRelative = relative;
  return S_OK;
}

HRESULT Rod::SetBendFactor(double factor) {
  if (!std::isfinite(factor) || factor < 0.5) return DISP_E_OVERFLOW;
  if (std::fabs(factor - m_rBendFactor) <= kLengthTol) return S_FALSE;
  NotifyObservers();
  m_rBendFactor = factor;
  Update();
  return S_OK;
}

double Rod::getExtension(int i) const {
  if (!KYR_ASSERT(i == 0 || i == 1)) return 0.0;
  return i == 0 ? m_rStartRelease : m_rEndRelease;
}

HRESULT Rod::setRelease(double& field, double value) {
  if (!std::isfinite(value)) return E_INVALIDARG;
  if (std::fabs(value - field) <= kLengthTol) return S_FALSE;
  NotifyObservers();
  field = value;
  Update();
  return S_OK;
}

HRESULT Rod::setExtension(int i, double release) {
  if (!validEnd(i)) return DISP_E_BADINDEX;
  return setRelease(i == 0 ? m_rStartRelease : m_rEndRelease, release);
}

int32_t Rod::getAnker(int i) const { return validEnd(i) ? m_ankers[i].m_type : int32_t(kRodAnkerNone); }

HRESULT Rod::setAnker(int i, int32_t type) {
  if (!validEnd(i)) return DISP_E_BADINDEX;
  if (m_ankers[i].m_type == type) return S_FALSE;
  NotifyObservers();
  m_ankers[i].setType(type);
  Update();
  return S_OK;
}

double Rod::getAnkerRadiusRaw(int i) const { return validEnd(i) ? m_ankers[i].m_rRadius : 0.0; }

HRESULT Rod::setAnkerRadius(int i, double radius) {
  if (!validEnd(i)) return DISP_E_BADINDEX;
  if (!std::isfinite(radius)) return E_INVALIDARG;
  if (std::fabs(radius - m_ankers[i].m_rRadius) <= kRadiusTol) return S_FALSE;
  NotifyObservers();
  m_ankers[i].m_rRadius = radius;
  Update();
  return S_OK;
}

double Rod::getAnkerLengthRaw(int i) const { return validEnd(i) ? m_ankers[i].m_rLength : 0.0; }

HRESULT Rod::setAnkerLength(int i, double length) {
  if (!validEnd(i)) return DISP_E_BADINDEX;
  if (!std::isfinite(length)) return E_INVALIDARG;
  if (std::fabs(length - m_ankers[i].m_rLength) <= kRadiusTol) return S_FALSE;
  NotifyObservers();
  m_ankers[i].m_rLength = length;
  Update();
  return S_OK;
}

HRESULT Rod::setAxisMethod(int32_t method) {
  if (method == m_iAxisMethod) return S_FALSE;
  NotifyObservers();
  m_iAxisMethod = method;
  return S_OK;
}

HRESULT Rod::setBend(int i, double bend) {
  if (!validKnot(i)) return DISP_E_BADINDEX;
  if (!std::isfinite(bend)) return E_INVALIDARG;
  if (std::fabs(bend - m_knots[i].m_rBend) <= kRadiusTol) return S_FALSE;
  NotifyObservers();
  m_knots[i].m_rBend = bend;
  Update();
  return S_OK;
}

double Rod::GetKnotFillet(int i) {
  if (!validKnot(i)) return 0.0;
  return m_knots[i].m_rBend != 0.0 ? m_knots[i].m_rBend : getKnotRadius(i);
}

double Rod::getKnotRadius(int i) { return validKnot(i) ? ResolveRadius(m_knots[i].m_rRadius) : 0.0; }

bool Rod::isKnotInverted(int i) const { return validKnot(i) && m_knots[i].m_bInvertBend; }

HRESULT Rod::setKnotInverted(int i, bool inverted) {
  if (!validKnot(i)) return DISP_E_BADINDEX;
  if (m_knots[i].m_bInvertBend == inverted) return S_FALSE;
  NotifyObservers();
  m_knots[i].m_bInvertBend = inverted;
  Update();
  return S_OK;
}

HRESULT Rod::setKnotSnap(int i, const KyGeometryParam& snap) {
  if (!validKnot(i)) return DISP_E_BADINDEX;
  if (m_knots[i].m_snap == snap) return S_FALSE;
  NotifyObservers();
  m_knots[i].m_snap = snap;
  return S_OK;
}

HRESULT Rod::setClosure(int32_t closure) {
  if (closure == m_closure) return S_FALSE;
  if (closure < kClosureNone || closure > kClosureBisector) return E_INVALIDARG;
  NotifyObservers();
  m_closure = closure;
  Update();
  return S_OK;
}

const KyrEntityGeometry& Rod::getAxisGeometry() {
  Update();
  return m_geAxis;
}

// ---- knot edits ----

HRESULT Rod::addKnot(const KyGePoint3d& pt, int index) {
  const int n = getKnotsCount();
  if (index < 0 || index > n) index = n;
  kyrPline3d copy(m_plBase);
  if (!copy.addVertexAt(index, pt)) return E_INVALIDARG;
  if (!isBaseOk(copy, m_tol)) return E_INVALIDARG;
  NotifyObservers();
  m_plBase = copy;
  m_knots.InsertAt(index, RodKnot());
  Update();
  return S_OK;
}

HRESULT Rod::delKnot(int index) {
  if (!validKnot(index)) return DISP_E_BADINDEX;
  NotifyObservers();
  m_plBase.removeVertexAt(index);
  m_knots.RemoveAt(index);
  Update();
  return S_OK;
}

HRESULT Rod::setBase(const kyrPline3d& base) {
  if (base.isEqualTo(m_plBase) && base.numVerts() == m_plBase.numVerts()) return S_FALSE;
  // A base with a zero-length leg or a non-finite knot would give the bar no axis there.
  if (!isBaseOk(base, m_tol)) return E_INVALIDARG;
  NotifyObservers();
  m_plBase = base;
  m_knots.SetSize(base.numVerts());
  Update();
  return S_OK;
}

HRESULT Rod::Clear() {
  NotifyObservers();
  m_plBase.reset();
  m_geAxis = kyrPline3d();
  m_knots.RemoveAll();
  Update();
  return S_OK;
}

HRESULT Rod::setKnot(int iKnot, const KyGePoint3d& pt) {
  if (!KYR_ASSERT(iKnot >= 0 && iKnot < getKnotsCount())) return DISP_E_BADINDEX;
  if (pt.isEqualTo(m_plBase.getPointAt(iKnot))) return S_FALSE;
  kyrPline3d copy(m_plBase);
  copy.setPointAt(iKnot, pt);
  if (!isBaseOk(copy, m_tol)) return E_INVALIDARG;
  NotifyObservers();
  m_plBase.setPointAt(iKnot, pt);
  const int last = getKnotsCount() - 1;
  if (m_closure != kClosureNone && last > 0) {
    if (iKnot == 0) m_plBase.setPointAt(last, pt);
    if (iKnot == last) m_plBase.setPointAt(0, pt);
  }
  keepOrDropSnap(iKnot, false, 0.0);
  Update();
  return S_OK;
}

HRESULT Rod::setKnotRadius(int iKnot, double radius) {
  if (!KYR_ASSERT(iKnot >= 0 && iKnot < getKnotsCount())) return DISP_E_BADINDEX;
  if (!std::isfinite(radius)) return E_INVALIDARG;
  if (std::fabs(radius) <= kRadiusTol) radius = 0.0;
  if (std::fabs(m_knots[iKnot].m_rRadius - radius) <= kRadiusTol) return S_FALSE;
  NotifyObservers();
  m_knots[iKnot].m_rRadius = radius;
  keepOrDropSnap(iKnot, true, radius);
  Update();
  return S_OK;
}

// A knot stays snapped only while the snapped geometry still agrees with it; an object that cannot
// be reached keeps the snap, it may come back.
void Rod::keepOrDropSnap(int iKnot, bool byRadius, double radius) {
  KyGeometryParam& snap = m_knots[iKnot].m_snap;
  if (snap.isNull() || !gpKyObjManager) return;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(snap.targetId()), false);
  if (!object.p) return;
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
  if (!entity) return;
  KyGePoint3d at;
  // The geometry the point lies on is the entity's own curve.
  KyrEntityGeometry ge;
  bool keep = false;
  if (SUCCEEDED(entity->getPointAtGeometryParam(at, snap))) {
    entity->getCurveGeometry(ge);
    const KyGePoint3d knot = m_plBase.getPointAt(iKnot);
    const KyGeCircArc3d* arc = ge.geometryType() == kKyrCircArc ? ge.circArc() : nullptr;
    if (byRadius)
      keep = arc && std::fabs(arc->radius() - radius) <= kRadiusTol;
    else if (m_iAxisMethod != 0)
      keep = at.isEqualTo(knot);
    else
      keep = arc && arc->center().isEqualTo(knot);
  }
  if (!keep) snap.purge();
}

// ---- whole-bar edits ----

HRESULT Rod::TransformBy(const KyGeMatrix3d& m) {
  if (m.isEqualTo(KyGeMatrix3d::kIdentity)) return S_FALSE;
  NotifyObservers();
  m_plBase.transformBy(m);
  if (IsMirroring(m)) {
    m_rOffset = -m_rOffset;
    for (int i = 0; i < 2; ++i) m_ankers[i].setType(MirrorAnkerType(m_ankers[i].m_type));
    m_bMirrored = !m_bMirrored;
    for (RodKnot& k : m_knots) k.m_bInvertBend = !k.m_bInvertBend;
  }
  Update();
  return S_OK;
}

HRESULT Rod::Reverse() {
  if (getKnotsCount() < 2) return S_FALSE;
  NotifyObservers();
  m_knots.Reverse();
  m_plBase.reverse();
  Update();
  return S_OK;
}

HRESULT Rod::SetLength(double length) {
  if (!std::isfinite(length)) return E_INVALIDARG;
  if (getKnotsCount() < 2) return E_FAIL;
  const KyGePoint3d p0 = m_plBase.getPointAt(0), p1 = m_plBase.getPointAt(1);
  const double rest = GetLength() - p0.distanceTo(p1);
  const double x = length - rest;
  if (x <= kLengthTol) return DISP_E_OVERFLOW;
  const KyGePoint3d moved = p0 + (p1 - p0).normal() * x;
  if (moved.isEqualTo(p1, m_tol)) return S_FALSE;
  NotifyObservers();
  m_plBase.setPointAt(1, moved);
  Update();
  return S_OK;
}

double Rod::GetFilletSize(int k) {
  if (k <= 0 || k >= getKnotsCount() - 1) return 0.0;
  std::unique_ptr<KyGeCurve3d> in(m_plBase.getSegAt(k - 1)), out(m_plBase.getSegAt(k));
  if (!in || !out) return 0.0;
  KyGeInterval iin, iout;
  in->getInterval(iin);
  out->getInterval(iout);
  const KyGeVector3d tin = in->getDerivative(iin.upperBound()), tout = out->getDerivative(iout.lowerBound());
  if (tin.isZeroLength() || tout.isZeroLength()) return 0.0;
  const double h = tout.angleTo(-tin) / 2.0;
  if (std::fabs(h) <= kLengthTol) return m_rOffset;
  return GetKnotAxisRadius(k) / std::tan(h);
}

// ---- rebar standards ----

HRESULT Rod::SetStdName(const KyrStringW& msStdName) {
  const HRESULT hr = KyCommonRod::SetStdName(msStdName);
  if (FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:KyCommonRod::SetStdName(msStdName) ");
    return hr;
  }
  if (hr == S_OK) RefreshBendFactor();
  return hr;
}

HRESULT Rod::SetClass(const KyrStringW& msClass) {
  const HRESULT hr = KyCommonRod::SetClass(msClass);
  if (FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:KyCommonRod::SetClass(msClass) ");
    return hr;
  }
  if (hr == S_OK) RefreshBendFactor();
  return hr;
}

HRESULT Rod::SetStdClassDiameterAtOnce(const KyrStringW& msStdName, const KyrStringW& msClass, double rDiameter) {
  const HRESULT hr = KyCommonRod::SetStdClassDiameterAtOnce(msStdName, msClass, rDiameter);
  if (FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:KyCommonRod::SetStdClassDiameterAtOnce(msStdName, msClass, rDiameter) ");
    return hr;
  }
  if (hr == S_OK) RefreshBendFactor();
  return hr;
}

HRESULT Rod::RefreshBendFactor() {
  IVeskRodTablePtr table = GetRodTable();
  if (!table) return E_POINTER;
  table->AddStandardFilter(GetStdName().c_str());
  table->AddClassFilter(GetClass().c_str());
  table->AddDiameterFilter(GetDiameter());
  if (table->GetCount() <= 0) return E_FAIL;
  const double factor = table->GetRadiusFactor(0);
  if (std::fabs(factor - m_rBendFactor) <= kLengthTol) return S_FALSE;
  NotifyObservers();
  m_rBendFactor = factor;
  return S_OK;
}

void Rod::OnDiameterChanged(double oldDiameter) {
  RefreshBendFactor();
  if (m_bOffsetIsRelative)
    setOffset(std::fabs(oldDiameter) <= kLengthTol ? 0.0 : m_rOffset / oldDiameter * GetDiameter());
  Update();
}

void Rod::ResetFromStandard() {
  KyCommonRod::ResetFromStandard();
  IVeskRodTablePtr table = GetRodTable();
  if (!table) return;
  table->AddStandardFilter(GetStdName().c_str());
  table->AddClassFilter(GetClass().c_str());
  if (table->GetCount() > 0) m_rBendFactor = table->GetRadiusFactor(0);
}
