// The distribution range: its data, drawing, stored block and properties.
#include "range/KyRange.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/kyrGeomPrims.h"
#include "module/VeskSymbols.h"

namespace {

constexpr HRESULT kRangeNewerBlock = HRESULT(0x8004BA10);

MObjPtr<IKyObject> openById(const kyrWorkID& id) {
  return MObjPtr<IKyObject>(gpKyObjManager && !id.IsNull() ? gpKyObjManager->getObject(id) : nullptr, false);
}

double planarDistance(const KyGePoint3d& a, const KyGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

KyGeVector3d unitOr(const KyGeVector3d& v, const KyGeVector3d& fallback) {
  return v.isZeroLength() ? fallback : v.normal();
}

// ", " and the unit text of the unit scale: "mm" at 1, "m" at 1000, none otherwise.
std::wstring unitSuffix(double u) {
  const KyrStringW unit = LS(59039);
  const wchar_t c = unit.c_str()[0] ? unit.c_str()[0] : L' ';
  std::wstring text = L", ";
  if (std::fabs(u - 1.0) <= 1e-4)
    text += std::wstring(2, c);
  else if (std::fabs(u - 1000.0) <= 1e-4)
    text += c;
  return text;
}

}  // namespace

CKyRange::CKyRange() {
  RegisterInterface(IID_IKyRange, static_cast<IKyRange*>(this));
  setScale(1.0);
  const int32_t mode = KyGetIntParam(1079, KYR_STD_CUSTOM);
  m_nValue = mode == 1 ? 0 : (mode == 2 ? 256 : 8);
}

HRESULT CKyRange::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyRange)) {
    *ppv = static_cast<IKyRange*>(this);
    AddRef();
    return S_OK;
  }
  return IKyCdEntity::QueryInterface(iid, ppv);
}

double CKyRange::size(int32_t id) {
  IKyEntityParams* params = PR();
  return params ? params->GetReal(id) : KyGetRealParam(id, KYR_STD_CUSTOM);
}

HRESULT CKyRange::setSize(int32_t id, double value) {
  writeEnabled();
  IKyEntityParams* params = PR();
  if (!params) return S_OK;
  if (value >= -kTol)
    params->SetReal(id, value);
  else
    params->Reset(id);
  return S_OK;
}

HRESULT CKyRange::getRangeData(KyRangeData& data) {
  data.rodPoint = m_rodPoint;
  data.firstBound = m_firstBound;
  data.secondBound = m_secondBound;
  data.rodDirection = m_rodDirection;
  data.arrowMode = m_arrowMode;
  data.arrowSize = getArrowSize();
  data.pointDiameter = getPointDiameter();
  data.boundLength = getBoundLength();
  return S_OK;
}

HRESULT CKyRange::setRangeData(const KyRangeData& data) {
  writeEnabled();
  m_rodPoint = data.rodPoint;
  m_firstBound = data.firstBound;
  m_secondBound = data.secondBound;
  m_rodDirection = data.rodDirection;
  m_arrowMode = data.arrowMode;
  m_spareSizes[0] = data.arrowSize;
  m_spareSizes[1] = data.pointDiameter;
  m_spareSizes[2] = data.boundLength;
  setArrowSize(data.arrowSize);
  setPointDiameter(data.pointDiameter);
  setBoundLength(data.boundLength);
  return S_OK;
}

HRESULT CKyRange::setArrowMode(int32_t mode) {
  if (mode != 0 && mode != 1) return E_INVALIDARG;
  if (mode == m_arrowMode) return S_FALSE;
  writeEnabled();
  m_arrowMode = mode;
  return S_OK;
}

HRESULT CKyRange::setRodPoint(const KyGePoint3d& point) {
  writeEnabled();
  m_rodPoint = point;
  updateRangeLength();
  return S_OK;
}

HRESULT CKyRange::setFirstBound(const KyGePoint3d& point) {
  if (point.isEqualTo(m_firstBound, m_tol)) return S_FALSE;
  writeEnabled();
  m_firstBound = point;
  updateRangeLength();
  return S_OK;
}

HRESULT CKyRange::setSecondBound(const KyGePoint3d& point) {
  if (point.isEqualTo(m_secondBound, m_tol)) return S_FALSE;
  writeEnabled();
  m_secondBound = point;
  updateRangeLength();
  return S_OK;
}

HRESULT CKyRange::setRodDirection(const KyGeVector3d& direction) {
  if (direction.isZeroLength()) return E_INVALIDARG;
  if (direction.isEqualTo(m_rodDirection, m_tol)) return S_FALSE;
  writeEnabled();
  m_rodDirection = direction.normal();
  return S_OK;
}

HRESULT CKyRange::setRangeStep(double step) {
  if (step < -kTol) return E_INVALIDARG;
  if (std::fabs(step - m_rangeStep) <= kTol) return S_FALSE;
  writeEnabled();
  m_rangeStep = step;
  return S_OK;
}

HRESULT CKyRange::setRodLength(double length) {
  if (length < -kTol) return E_INVALIDARG;
  if (std::fabs(length - m_rodLength) <= kTol) return S_FALSE;
  writeEnabled();
  m_rodLength = length;
  return S_OK;
}

HRESULT CKyRange::setRodLink(const KyGeometryParam& link) {
  writeEnabled();
  const kyrWorkID self = ID();
  if (!m_rodLink.targetId().IsNull()) {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> old(openById(m_rodLink.targetId()).p);
    if (old && !self.IsNull()) old->removeDependent(self);
  }
  m_rodLink = link;
  if (!link.targetId().IsNull()) {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> rod(openById(link.targetId()).p);
    if (rod && !self.IsNull()) rod->addDependent(self);
  }
  return S_OK;
}

int CKyRange::updateMissingFlags() {
  const bool first = m_rodPoint.isEqualTo(m_firstBound, m_tol);
  const bool second = m_rodPoint.isEqualTo(m_secondBound, m_tol) || m_firstBound.isEqualTo(m_secondBound, m_tol);
  if (first != m_firstMissing || second != m_secondMissing) {
    writeEnabled();
    m_firstMissing = first;
    m_secondMissing = second;
  }
  return int(first) + int(second);
}

double CKyRange::updateRangeLength() {
  updateMissingFlags();
  double length = 0.0;
  if (!m_firstMissing && !m_secondMissing)
    length = planarDistance(m_firstBound, m_secondBound);
  else if (!m_firstMissing)
    length = planarDistance(m_rodPoint, m_firstBound);
  else if (!m_secondMissing)
    length = planarDistance(m_rodPoint, m_secondBound);
  if (std::fabs(length - m_rangeLength) > kTol) {
    writeEnabled();
    m_rangeLength = length;
  }
  return m_rangeLength;
}

// ---- drawing ----

HRESULT CKyRange::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  geometry().RemoveAll();
  builder->getGeometry().RemoveAll();
  builder->setMode(0);
  builder->setColor(0xFC000000);
  builder->setLineWeight(-4);
  const double s = getScale();
  const double A = getArrowSize() * s, B = getBoundLength() * s, D = getPointDiameter() * s;
  builder->addCircle(m_rodPoint, D / 2, KyGeVector3d::kZAxis, -1);
  const bool hasFirst = !m_firstMissing && !m_rodPoint.isEqualTo(m_firstBound);
  const bool hasSecond = !m_secondMissing && !m_rodPoint.isEqualTo(m_secondBound);
  KyGeVector3d e1 = KyGeVector3d::kYAxis, e2 = KyGeVector3d::kYAxis;
  if (hasFirst) e1 = (m_firstBound - m_rodPoint).normal();
  if (hasSecond) e2 = (m_secondBound - m_rodPoint).normal();
  if (hasFirst && !hasSecond) e2 = e1;
  if (hasSecond && !hasFirst) e1 = e2;
  const KyGeVector3d p = e1.perpVector();

  kyrPline3d dot;
  dot.addVertexAt(0, m_rodPoint + e1 * (D / 2), 1.0);
  dot.addVertexAt(1, m_rodPoint - e1 * (D / 2), 1.0);
  dot.setNormalAt(0, KyGeVector3d::kZAxis);
  dot.setNormalAt(1, KyGeVector3d::kZAxis);
  dot.setClosed(true);
  geometry().Add(KyrEntityGeometry(dot));

  auto drawBound = [&](const KyGePoint3d& b, const KyGeVector3d& e) {
    const KyGePoint3d t = b - e * A;
    if (m_arrowMode == 0) {
      builder->addLine(t + p * (0.18 * A), b, 0.0, -1);
      builder->addLine(t - p * (0.18 * A), b, 0.0, -1);
    } else {
      // Pointing outward like the strokes of mode 0, at the builder's own head width.
      builder->addArrow(b, b - e, kArrowOpen, A, -1.0, -1);
    }
    builder->addLine(b, m_rodPoint + e * (D / 2), 0.0, -1);
    builder->addLine(b + p * (B / 2), b - p * (B / 2), 0.0, -1);
  };
  if (!m_firstMissing && !m_firstBound.isEqualTo(m_rodPoint, m_tol)) drawBound(m_firstBound, e1);
  if (!m_secondMissing && !m_secondBound.isEqualTo(m_rodPoint, m_tol)) drawBound(m_secondBound, e2);
  return S_OK;
}

HRESULT CKyRange::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  m_rodPoint.transformBy(matrix);
  m_firstBound.transformBy(matrix);
  m_secondBound.transformBy(matrix);
  m_rodDirection.transformBy(matrix);
  m_rodDirection = unitOr(m_rodDirection, KyGeVector3d::kYAxis);
  if (inDrawing()) updateRangeLength();
  return S_OK;
}

HRESULT CKyRange::onReactor(IKyObject* source, int32_t kind) {
  if (kind != 1 || !source || m_rodLink.targetId().IsNull() || !(source->ID() == m_rodLink.targetId())) return S_OK;
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> rod(source);
  KyGePoint3d at;
  if (!rod || FAILED(rod->getPointAtGeometryParam(at, m_rodLink)) || at.isEqualTo(m_rodPoint, m_tol)) return S_OK;
  writeEnabled();
  const KyGeVector3d shift = at - m_rodPoint;
  m_rodPoint += shift;
  m_firstBound += shift;
  m_secondBound += shift;
  return S_OK;
}

HRESULT CKyRange::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_OK;
  writeEnabled();
  if (gpKyStyleManager) {
    setScale(gpKyStyleManager->getDrawingScale(true));
    setUnitScale(gpKyStyleManager->getDrawingScale(false));
  }
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(getDbObject());
  if (host) {
    host->setLayer(KyGetStringParam(kRangeLayer, KYR_STD_CUSTOM).c_str());
    host->setColor(DWORD(KyGetIntParam(kRangeColor, KYR_STD_CUSTOM)));
    host->setLineWeight(KyGetIntParam(kRangeLineWeight, KYR_STD_CUSTOM));
  }
  return S_OK;
}

// ---- stored block ----

HRESULT CKyRange::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  const double d = getScale() * (getArrowSize() + getPointDiameter() / 2);
  const KyGePoint3d& c = m_rodPoint;
  KyGePoint3d first = m_firstBound, second = m_secondBound;
  // A missing bound is written where a reader without the flags still sees a range.
  if (m_firstMissing && m_secondMissing) {
    const KyGeVector3d p = unitOr(m_rodDirection.perpVector(), KyGeVector3d::kXAxis);
    first = c + p * d;
    second = c - p * d;
  } else if (m_firstMissing) {
    first = m_secondBound + unitOr(m_secondBound - c, KyGeVector3d::kYAxis) * d;
  } else if (m_secondMissing) {
    second = m_firstBound + unitOr(m_firstBound - c, KyGeVector3d::kYAxis) * d;
  }
  ERRRET2(stream->putVersion(3, 3));
  ERRRET2(stream->putPoint(c));
  ERRRET2(stream->putPoint(first));
  ERRRET2(stream->putPoint(second));
  ERRRET2(stream->putVector(m_rodDirection));
  ERRRET2(stream->putDword(DWORD(m_arrowMode)));
  ERRRET2(m_rodLink.write(stream));
  ERRRET2(stream->putBool(m_firstMissing));
  ERRRET2(stream->putBool(m_secondMissing));
  ERRRET2(stream->putDouble(m_rodLength));
  ERRRET2(stream->putDouble(m_rangeLength));
  ERRRET2(stream->putDouble(m_rangeStep));
  ERRRET2(stream->writeVersionBlockEnd());
  return stream->getError();
}

HRESULT CKyRange::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > 3) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"KyRange", (DWORD(major) << 16) | minor);
    return kRangeNewerBlock;
  }
  if (major < 2) return E_NOTIMPL;
  ERRRET2(stream->getPoint(m_rodPoint));
  ERRRET2(stream->getPoint(m_firstBound));
  ERRRET2(stream->getPoint(m_secondBound));
  ERRRET2(stream->getVector(m_rodDirection));
  int32_t mode = 0;
  ERRRET2(stream->getDword(mode));
  m_arrowMode = mode;
  if (major == 2) {
    double sizes[3] = {};
    for (double& v : sizes) {
      ERRRET2(stream->getDouble(v));
    }
    setArrowSize(sizes[0]);
    setPointDiameter(sizes[1]);
    setBoundLength(sizes[2]);
    return stream->readVersionBlockEnd();
  }
  if (minor > 1) {
    ERRRET2(m_rodLink.read(stream));
  }
  if (minor > 2) {
    ERRRET2(stream->getBool(m_firstMissing));
    ERRRET2(stream->getBool(m_secondMissing));
    ERRRET2(stream->getDouble(m_rodLength));
    ERRRET2(stream->getDouble(m_rangeLength));
    ERRRET2(stream->getDouble(m_rangeStep));
    if (m_firstMissing) m_firstBound = m_rodPoint;
    if (m_secondMissing) m_secondBound = m_rodPoint;
  }
  return stream->readVersionBlockEnd();
}

// ---- properties ----

HRESULT CKyRange::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  ids.Add(kRangeArrowSize);
  ids.Add(kRangePointDiameter);
  ids.Add(kRangeBoundLength);
  return S_OK;
}

HRESULT CKyRange::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const wchar_t* key : {L"RodLength", L"RangeStep", L"RangeLength"}) names.Add(KyrStringW(key));
  return S_OK;
}

HRESULT CKyRange::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (!name) return E_NOTIMPL;
  const double u = getUnitScale();
  if (!std::wcscmp(name, L"Info")) {
    value = KYRVariant(LS(15484).c_str());
    return kyPropsInfoAnswer;
  }
  if (!std::wcscmp(name, L"ArrowSize")) value = KYRVariant(getArrowSize());
  else if (!std::wcscmp(name, L"PointDiameter")) value = KYRVariant(getPointDiameter());
  else if (!std::wcscmp(name, L"BoundLength")) value = KYRVariant(getBoundLength());
  else if (!std::wcscmp(name, L"RodLength")) value = KYRVariant(m_rodLength / u);
  else if (!std::wcscmp(name, L"RangeStep")) value = KYRVariant(m_rangeStep / u);
  else if (!std::wcscmp(name, L"RangeLength")) value = KYRVariant(m_rangeLength / u);
  else return E_NOTIMPL;
  return S_OK;
}

HRESULT CKyRange::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  if (!name) return E_INVALIDARG;
  if (!std::wcscmp(name, L"ArrowSize")) return setArrowSize(value.GetAsDouble());
  if (!std::wcscmp(name, L"PointDiameter")) return setPointDiameter(value.GetAsDouble());
  if (!std::wcscmp(name, L"BoundLength")) return setBoundLength(value.GetAsDouble());
  if (!std::wcscmp(name, L"RodLength")) return setRodLength(value.GetAsDouble() * getUnitScale());
  if (!std::wcscmp(name, L"RangeStep")) return setRangeStep(value.GetAsDouble() * getUnitScale());
  return E_INVALIDARG;
}

HRESULT CKyRange::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  if (!name) return E_NOTIMPL;
  static const struct {
    const wchar_t* key;
    UINT caption;
    bool withUnit;
  } kCaptions[] = {{L"ArrowSize", 15485, false},   {L"PointDiameter", 15486, false}, {L"BoundLength", 15487, false},
                   {L"RodLength", 59037, true},    {L"RangeStep", 59035, true},      {L"RangeLength", 59038, true}};
  for (const auto& c : kCaptions) {
    if (std::wcscmp(name, c.key)) continue;
    std::wstring caption = LS(c.caption).c_str();
    if (c.withUnit) caption += unitSuffix(getUnitScale());
    info.m_sCaption = KyrStringW(caption.c_str());
    if (!std::wcscmp(name, L"RangeLength")) info.m_nFlags |= kyPropsReadOnly;
    return S_OK;
  }
  return E_NOTIMPL;
}
