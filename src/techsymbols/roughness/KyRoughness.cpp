// The roughness sign's life as an entity: its values and their setters, its stream block, its text
// form, transformation, reactions, and the leader rules that keep the sign a roughness sign.
#include "roughness/KyRoughness.h"

#include <cmath>
#include <new>

#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kyrnctl/KyEntitySupport.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kArrowKinds[5] = {0, 1, 10, 8, 2};

// The format of the id, without a new reference (the manager keeps it).
IKyFormat* formatOf(const kyrWorkID& id) {
  if (!gpKyFormatManager || id.IsNull()) return nullptr;
  for (IKyFormat* f : gpKyFormatManager->getFormats(0))
    if (f && f->ID() == id) return f;
  return nullptr;
}
}  // namespace

CKyEntityRoughness::CKyEntityRoughness() {
  RegisterInterface(IID_IKyEntityRoughness, static_cast<IKyEntityRoughness*>(this));
  RegisterInterface(IID_IKyWizSymbol, static_cast<IKyWizSymbol*>(this));
  RegisterInterface(IID_KyRoughnessRuntime, static_cast<IKyEntityRoughness*>(this));
  m_shelfMode = readShelfMode();
}

HRESULT CreateEntityRoughness(IKyObject** object) { return KyTsCreate<CKyEntityRoughness>(object); }

HRESULT CKyEntityRoughness::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IKyEntityRoughness)) {
    *ppv = static_cast<IKyEntityRoughness*>(this);
  } else if (IsEqualIID(iid, IID_IKyWizSymbol)) {
    *ppv = static_cast<IKyWizSymbol*>(this);
  } else {
    return CKyBaseLeader::QueryInterface(iid, ppv);
  }
  AddRef();
  return S_OK;
}

int32_t CKyEntityRoughness::readShelfMode() {
  KYRVariant v;
  if (FAILED(KyGetParam(v, kRpShelfMode))) return 0;
  return v.GetType() == KYRVariant::kInt ? v.GetAsInt() : 0;
}

double CKyEntityRoughness::param(int32_t id) {
  if (IKyEntityParams* p = PR()) return p->GetReal(id);
  return KyGetRealParam(id);
}

double CKyEntityRoughness::textHeight() { return (isCommon() ? 1.5 : 1.0) * param(kRpTextSize) * getScale(); }

// ---------------------------------------------------------------- stream

HRESULT CKyEntityRoughness::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  stream->putVersion(kMajor, kMinor, 0);
  ERRRET2(CKyBaseLeader::onWrite(stream));
  stream->putPoint(m_origin);
  stream->putDouble(m_angle);
  stream->putDouble(m_rackLength);
  stream->putDouble(m_surfPos);
  stream->putString(m_par2.c_str(), -1);
  stream->putString(m_par1.c_str(), -1);
  stream->putString(m_par3.c_str(), -1);
  stream->putString(m_method.c_str(), -1);
  stream->putDword(DWORD(m_flags));
  stream->putWorkID(m_formatId, -1);
  stream->putDword(DWORD(m_surfDir));
  stream->putBool(m_reversed);
  m_snap.write(stream);
  stream->putDword(DWORD(m_arrowKind));
  stream->putString(m_allowance.c_str(), -1);
  stream->putDouble(m_shelfLength);
  stream->putBool(m_shelfMemory);
  stream->writeVersionBlockEnd();
  return S_OK;
}

HRESULT CKyEntityRoughness::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > kMajor) {
    const KyrStringW name = LoadModuleString(57714);
    kyrReportNewerVersion(name.c_str(), (DWORD(major) << 16) | minor);
    m_shelfMemory = false;
    // The block stays unread; the reader after this one starts behind it.
    stream->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  if (const HRESULT hr = CKyBaseLeader::onRead(stream); FAILED(hr)) {
    m_shelfMemory = false;
    return hr;
  }
  DWORD flags = 0, dir = 0, arrow = 1;
  stream->getPoint(m_origin);
  stream->getDouble(m_angle);
  stream->getDouble(m_rackLength);
  stream->getDouble(m_surfPos);
  stream->getString(m_par2);
  stream->getString(m_par1);
  stream->getString(m_par3);
  stream->getString(m_method);
  stream->getDword(flags);
  stream->getWorkID(m_formatId);
  stream->getDword(dir);
  stream->getBool(m_reversed);
  m_snap.read(stream);
  m_flags = int32_t(flags);
  m_surfDir = int32_t(dir);
  m_arrowKind = 1;
  m_allowance.Empty();
  if (minor >= 2) {
    stream->getDword(arrow);
    m_arrowKind = int32_t(arrow);
    stream->getString(m_allowance);
  }
  if (minor < 3 && gpKyStyleManager) {
    IKyTextStyle* current = gpKyStyleManager->getCurrentTextStyle(true);
    setTextStyle(current ? current->getName() : nullptr);
  }
  if (minor >= 4) {
    stream->getDouble(m_shelfLength);
    stream->getBool(m_shelfMemory);
  } else {
    m_shelfMode = 0;
    m_shelfMemory = false;
  }
  stream->seek(0, 3);
  return S_OK;
}

HRESULT CKyEntityRoughness::saveToString(KyrStringW& text) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  if (!stream) {
    KYR_TRACE_E(E_OUTOFMEMORY, L"ERRRET2 vovor, expr:kyrCreateStream(pStream) ");
    return E_OUTOFMEMORY;
  }
  if (const HRESULT hr = onWrite(stream.p); FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:onWrite(pStream.p) ");
    return hr;
  }
  if (const HRESULT hr = stream->saveToString(text, true); FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:pStream.p->saveToString(str, true) ");
    return hr;
  }
  return S_OK;
}

HRESULT CKyEntityRoughness::loadFromString(const wchar_t* text) {
  RETERRIF(!text, E_POINTER);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  if (!stream) {
    KYR_TRACE_E(E_OUTOFMEMORY, L"ERRRET2 vovor, expr:kyrCreateStream(pStream) ");
    return E_OUTOFMEMORY;
  }
  if (const HRESULT hr = stream->loadFromString(text); FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:pStream.p->loadFromString(str) ");
    return hr;
  }
  if (const HRESULT hr = onRead(stream.p); FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:onRead(pStream.p) ");
    return hr;
  }
  return S_OK;
}

// ---------------------------------------------------------------- values

HRESULT CKyEntityRoughness::getData(RoughnessData& d) {
  d.origin = m_origin;
  d.angle = m_angle;
  d.rackLength = m_rackLength;
  d.surfPos = m_surfPos;
  d.surfMethod = m_method;
  d.surfAllowance = m_allowance;
  d.surfPar2 = m_par2;
  d.surfPar1 = m_par1;
  d.surfPar3 = m_par3;
  d.flags = m_flags;
  d.arrowKind = m_arrowKind;
  d.snap = m_snap;
  d.reversed = m_reversed;
  d.surfDir = m_surfDir;
  return S_OK;
}

HRESULT CKyEntityRoughness::setData(const RoughnessData& d) {
  writeEnabled();
  m_origin = KyGePoint3d(d.origin.x, d.origin.y, 0.0);
  setAngle(d.angle);
  setRackLength(d.rackLength);
  setSurfPos(d.surfPos);
  setSurfAllowance(d.surfAllowance.c_str());
  m_par2 = d.surfPar2;
  m_par1 = d.surfPar1;
  m_par3 = d.surfPar3;
  m_method = d.surfMethod;
  m_flags = d.flags;
  m_arrowKind = d.arrowKind;
  m_snap = d.snap;
  m_surfDir = d.surfDir;
  m_reversed = d.reversed;
  return S_OK;
}

void CKyEntityRoughness::setOrigin(const KyGePoint3d& p) {
  writeEnabled();
  m_origin = KyGePoint3d(p.x, p.y, 0.0);
  fitRootEnds();
}

void CKyEntityRoughness::fitRootEnds() {
  for (KyTBLSegment& s : m_segments)
    if (s.parent < 0) s.end = m_origin;
}

HRESULT CKyEntityRoughness::update(int32_t segment, bool redraw) {
  fitRootEnds();
  return CKyBaseLeader::update(segment, redraw);
}

void CKyEntityRoughness::setAngle(double a) {
  writeEnabled();
  if (hasLeaders()) {
    m_angle = 0.0;
    return;
  }
  if (!std::isfinite(a)) return;
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  m_angle = a;
}

void CKyEntityRoughness::setRackLength(double l) {
  writeEnabled();
  m_rackLength = l;
  if (hasLeaders() && m_shelfMemory && m_shelfMode == 1) m_shelfLength = l;
}

void CKyEntityRoughness::setSurfPos(double p) {
  writeEnabled();
  m_surfPos = p <= 0.0 || !std::isfinite(p) ? 0.0 : p >= 1.0 ? 1.0 : p;
}

void CKyEntityRoughness::setSurfAllowance(const wchar_t* t) {
  writeEnabled();
  m_allowance = t;
}
void CKyEntityRoughness::setSurfPar2(const wchar_t* t) {
  writeEnabled();
  m_par2 = t;
}
void CKyEntityRoughness::setSurfPar1(const wchar_t* t) {
  writeEnabled();
  m_par1 = t;
}
void CKyEntityRoughness::setSurfPar3(const wchar_t* t) {
  writeEnabled();
  m_par3 = t;
}
void CKyEntityRoughness::setSurfMethod(const wchar_t* t) {
  writeEnabled();
  m_method = t;
}
int32_t CKyEntityRoughness::setFlags(int32_t f) {
  writeEnabled();
  return m_flags = f;
}
bool CKyEntityRoughness::setReversed(bool r) {
  writeEnabled();
  return m_reversed = r;
}
int32_t CKyEntityRoughness::setSurfDir(int32_t d) {
  writeEnabled();
  return m_surfDir = d;
}
void CKyEntityRoughness::setSnap(const KyGeometryParam& s) {
  writeEnabled();
  m_snap = s;
}

void CKyEntityRoughness::setArrowKind(int32_t k) {
  int32_t size = 0;
  switch (k) {
    case 0:
    case 1: size = kRpArrowSize; break;
    case 2: size = kRpDotSize; break;
    case 8: size = kRpRightAngleSize; break;
    case 10: size = kRpBlankArrowSize; break;
    default: return;
  }
  writeEnabled();
  m_arrowKind = k;
  CKyBaseLeader::setArrow(k, param(size) * getScale(), -1.0);
}

void CKyEntityRoughness::linkFormat(const kyrWorkID& id) {
  if (id == m_formatId) return;
  writeEnabled();
  if (IKyFormat* old = formatOf(m_formatId)) old->setLinkedRoughnessId(kyrWorkID());
  m_formatId = kyrWorkID();
  if (IKyFormat* f = formatOf(id); f && SUCCEEDED(f->setLinkedRoughnessId(ID()))) m_formatId = id;
}

void CKyEntityRoughness::setTextStyle(const wchar_t* style) {
  IKyEntityParams* p = PR();
  if (!p) return;
  if (style && *style)
    p->SetString(kRpTextStyle, style);
  else
    p->Reset(kRpTextStyle);
}

void CKyEntityRoughness::purgeSnap() { m_snap.purge(); }

void CKyEntityRoughness::fitToFormat() {
  if (!isCommon() || m_formatId.IsNull()) return;
  IKyFormat* f = formatOf(m_formatId);
  if (!f) {
    KYR_TRACE_W(KYR_NO_CODE, L"Error: cant get format.");
    return;
  }
  KyGePoint3d low, high;
  if (f->getBoundBlock().getMinMaxPoints(low, high)) fitToCorner(high);
}

// ---------------------------------------------------------------- wizard symbol

HRESULT CKyEntityRoughness::getPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  for (const KyTBLSegment& s : m_segments) points.Add(s.start);
  points.Add(m_origin);
  return S_OK;
}

// Unlike a plain value change in the original design, the points and texts of the part scripts
// open the sign for change, so their edits are undone and saved like any other.
HRESULT CKyEntityRoughness::setPoints(const KyrArray<KyGePoint3d>& points) {
  RETERRIF(points.GetSize() != int32_t(m_segments.size()) + 1, E_FAIL);
  writeEnabled();
  for (int32_t i = 0; i < int32_t(m_segments.size()); ++i) setSegStart(points[i], i);
  const KyGePoint3d& o = points[points.GetSize() - 1];
  m_origin = KyGePoint3d(o.x, o.y, 0.0);
  return S_OK;
}

HRESULT CKyEntityRoughness::getTexts(KyrArray<KyrStringW>& texts) {
  texts.RemoveAll();
  for (const KyrStringW* t : {&m_par2, &m_par1, &m_par3, &m_method, &m_allowance}) texts.Add(*t);
  return S_OK;
}

HRESULT CKyEntityRoughness::setTexts(const KyrArray<KyrStringW>& texts) {
  RETERRIF(texts.GetSize() != 5, E_INVALIDARG);
  writeEnabled();
  m_par2 = texts[0];
  m_par1 = texts[1];
  m_par3 = texts[2];
  m_method = texts[3];
  m_allowance = texts[4];
  return S_OK;
}

// ---------------------------------------------------------------- entity events

HRESULT CKyEntityRoughness::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  if (!hasLeaders()) {
    KyGeVector3d dir(std::cos(m_angle), std::sin(m_angle), 0.0);
    dir.transformBy(matrix);
    if (dir.length() > 1e-12) m_angle = std::atan2(dir.y, dir.x);
  }
  KyGePoint3d o = m_origin;
  o.transformBy(matrix);
  RETERRIF(!kyrFinite(o), E_INVALIDARG);
  ERRRET2(CKyBaseLeader::onTransform(matrix));
  m_origin = KyGePoint3d(o.x, o.y, 0.0);
  if (hasLeaders()) m_angle = 0.0;
  return S_OK;
}

HRESULT CKyEntityRoughness::copyFrom(IKyEntity* other, DWORD mask) {
  MComQIPtr<IKyEntityRoughness, &IID_IKyEntityRoughness> src(other);
  RETERRIF(!src, E_INVALIDARG);
  writeEnabled();
  setScale(other->getScale());
  if (IKyEntityParams* p = PR(); p && other->PR()) p->CopyAll(other->PR(), 0);
  m_arrowKind = src->getArrowKind();
  m_flags = src->getFlags();
  if (hasLeaders()) m_flags &= ~(kSurfCommon | kSurfBrackets);
  if (mask & 0x20) {
    m_par2 = src->getSurfPar2();
    m_par1 = src->getSurfPar1();
    m_par3 = src->getSurfPar3();
    m_method = src->getSurfMethod();
    m_allowance = src->getSurfAllowance();
    m_surfDir = src->getSurfDir();
  }
  return S_OK;
}

HRESULT CKyEntityRoughness::onErase(bool) {
  if (IKyFormat* f = formatOf(m_formatId)) f->setLinkedRoughnessId(kyrWorkID());
  return S_OK;
}

HRESULT CKyEntityRoughness::onReactor(IKyObject* source, int32_t reason) {
  if (reason != 1) return E_NOTIMPL;
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(source);
  RETERRIF(!db, E_FAIL);
  writeEnabled();
  if (!m_snap.isNull() && source->ID() == m_snap.targetId()) {
    KyGePoint3d p;
    ERRRET2(db->getPointAtGeometryParam(p, m_snap));
    m_origin = KyGePoint3d(p.x, p.y, 0.0);
    kyrGeomEntArray geometry;
    if (SUCCEEDED(db->getGeometry(geometry)) && geometry.GetSize() > 0) {
      const KyrEntityGeometry& g = geometry[0];
      if (const KyGeCurve3d* curve = g.asCurve()) {
        const KyGeVector3d d = curve->getDerivative(curve->paramOf(p, KyGeContext::gTol), 1);
        if (d.length() > 1e-12) setAngle(std::atan2(d.y, d.x) + (m_reversed ? kPi : 0.0));
      }
    }
  }
  return CKyBaseLeader::onReactor(source, reason);
}

HRESULT CKyEntityRoughness::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) {
  if (code == 0x200) return S_OK;
  IKyDbEntity* db = queryDbEntity();
  if (!db) {
    KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !pEnt.p ");
    return E_FAIL;
  }
  if (code == 1 || code == 0x80) {
    if (m_shelfMemory) {
      const int32_t mode = readShelfMode();
      if (mode != m_shelfMode) {
        writeEnabled();
        m_shelfMode = mode;
      }
    }
    update(-1, true);
    if (hasLeaders()) {
      purgeSnap();
      m_angle = 0.0;
    }
  } else if (code == 0x100) {
    if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
    if (IKyEntityParams* p = PR()) db->setLayer(p->GetString(kRpLayer).c_str());
  }
  db->Release();
  (void)values;
  return S_OK;
}

HRESULT CKyEntityRoughness::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  for (int32_t id : {6251, 6060, 6061, 6062, 6063, 6064, 6065, 6204, 6205, 6206, 6207}) ids.Add(id);
  return S_OK;
}

// ---------------------------------------------------------------- leader rules

HRESULT CKyEntityRoughness::GetAllowedArrows(const int32_t*& arrows, int32_t& count) {
  arrows = kArrowKinds;
  count = isEskd() ? 2 : 5;
  return S_OK;
}

HRESULT CKyEntityRoughness::SetArrow(int32_t arrow, int32_t) {
  setArrowKind(arrow);
  return S_OK;
}

HRESULT CKyEntityRoughness::getNearestPoint(const KyGePoint3d& point, KyGePoint3d& nearest, int32_t segment) {
  if (segment != -1) return CKyBaseLeader::getNearestPoint(point, nearest, segment);
  nearest = m_origin;
  return S_OK;
}

HRESULT CKyEntityRoughness::getSegParamAtPoint(const KyGePoint3d& point, double& param, int32_t segment) {
  if (segment != -1) return CKyBaseLeader::getSegParamAtPoint(point, param, segment);
  param = 0.0;
  return S_OK;
}

HRESULT CKyEntityRoughness::getSegPointAtParam(double param, KyGePoint3d& point, int32_t segment) {
  if (segment != -1) return CKyBaseLeader::getSegPointAtParam(param, point, segment);
  point = m_origin;
  return S_OK;
}

HRESULT CKyEntityRoughness::getNearestSegment(const KyGePoint3d& point, int32_t& segment) {
  ERRRET2(CKyBaseLeader::getNearestSegment(point, segment));
  if (segment == -1) return S_OK;
  KyGePoint3d near;
  CKyBaseLeader::getNearestPoint(point, near, segment);
  const double d1 = point.distanceTo(near), d2 = point.distanceTo(m_origin);
  if (d1 >= d2 - 1e-4 * getScale()) segment = -1;
  return S_OK;
}

HRESULT CKyEntityRoughness::highlight(IKyGeometryBuilder* builder, int32_t segment, int32_t parameter) {
  if (segment != -1) return CKyBaseLeader::highlight(builder, segment, parameter);
  RETERRIF(!builder, E_POINTER);
  builder->addCircle(m_origin, 2.0 * getScale(), KyGeVector3d::kZAxis, -1);
  return S_OK;
}

HRESULT CKyEntityRoughness::addBaseLeader(IKyBaseLeader* leader, int32_t segment) {
  RETERRIF(!leader, E_POINTER);
  if (leader->getNumSegments() == 0) return S_FALSE;
  if (isCommon()) return KYR_E_LEADER_COMMON_SIGN;
  if (isEskd()) {
    if (leader->getNumSegments() > 1) {
      void* entity = nullptr;
      if (SUCCEEDED(leader->QueryInterface(IID_IKyEntity, &entity)) && entity) {
        IKyEntity* e = static_cast<IKyEntity*>(entity);
        const bool older = IsEqualIID(e->getClassID(), IID_IKyEntitySurf);
        e->Release();
        if (!older) return KYR_E_LEADER_MANY_SEGMENTS;
      }
    }
    if (segment != -1 && segment != -2) return KYR_E_LEADER_BELOW_SEGMENT;
    segment = -1;
  }
  if (!hasLeaders()) {
    const KyGePoint3d s = leader->getSegStart(0);
    m_rackLength = std::fabs(std::atan2(m_origin.y - s.y, m_origin.x - s.x)) > kPi / 2 ? -10.0 : 10.0;
    m_surfPos = 0.5;
  }
  const HRESULT hr = CKyBaseLeader::addBaseLeader(leader, segment);
  setArrowKind(m_arrowKind);
  update(-1, true);
  purgeSnap();
  m_angle = 0.0;
  return hr;
}

HRESULT CKyEntityRoughness::getErrorMessage(KyrStringW& text, HRESULT code) {
  switch (code) {
    case KYR_E_LEADER_MANY_SEGMENTS: text = LoadModuleString(40204); return S_OK;
    case KYR_E_LEADER_BELOW_SEGMENT: text = LoadModuleString(57715); return S_OK;
    case KYR_E_LEADER_COMMON_SIGN: text = LoadModuleString(57716); return S_OK;
    default: return CKyBaseLeader::getErrorMessage(text, code);
  }
}
