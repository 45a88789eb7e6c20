// The chainage mark: values, the dispatch to the shown mark, drawing and the stored form.
#include "stationing/KyStationing.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/kyrdebug.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/kyrPline3d.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "module/VeskSymbols.h"
#include "stationing/KyStationingCommands.h"

namespace {

constexpr int32_t kParamDrawMode = 1079;

template <class I>
I* faceOf(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return nullptr;
  // The mark is kept alive by the stationing; the face's extra reference goes back at once.
  _safe_release4ptr(static_cast<I*>(part));
  return static_cast<I*>(part);
}

IKyObject* createMark(REFIID iid) {
  if (!gpKyObjManager) return nullptr;
  return gpKyObjManager->createObject(iid, 0);
}

bool sameTarget(const KyGeometryParam& a, const KyGeometryParam& b) { return a.targetId() == b.targetId(); }

void unknownMark() { KYR_ASSERT(!"Unknown mark type"); }

void silentHook(kyrWorkID&) {}

}  // namespace

KyStationing::KyStationing() {
  RegisterInterface(IID_IKyStationing, static_cast<IKyStationing*>(this));
  m_strName = LS(58054);
  if (gpKyDefParamManager) {
    const int32_t mode = KyGetIntParam(kParamDrawMode);
    m_nValue = mode == 1 ? 0 : mode == 2 ? 0x100 : 8;
  }
  m_pLinearMark = createMark(IID_IKyLinearNote);
  m_pPositionMark = createMark(IID_IKyLeaderNote);
  KYR_ASSERT(m_pLinearMark && m_pPositionMark);
  if (gpKyStyleManager) {
    const wchar_t separator = gpKyStyleManager->getDecimalSeparator();
    if (separator) m_chDecimalSeparator = separator;
  }
}

KyStationing::~KyStationing() {
  _safe_release4ptr(m_pLinearMark);
  _safe_release4ptr(m_pPositionMark);
}

IKyLeaderNote* KyStationing::positionMark() { return faceOf<IKyLeaderNote>(m_pPositionMark, IID_IKyLeaderNote); }
IKyLinearNote* KyStationing::linearMark() { return faceOf<IKyLinearNote>(m_pLinearMark, IID_IKyLinearNote); }
IKyEntity* KyStationing::markEntity(int32_t mark) {
  return faceOf<IKyEntity>(mark == kyrmt_Position ? m_pPositionMark : mark == kyrmt_Linear ? m_pLinearMark : nullptr,
                           IID_IKyEntity);
}

// ---- values ----

HRESULT KyStationing::SetName(const wchar_t* text) {
  writeEnabled();
  m_strName = text ? text : L"";
  return S_OK;
}

HRESULT KyStationing::SetType(int32_t type) {
  writeEnabled();
  if (isSlave()) return E_ACCESSDENIED;
  return withSlavesUpdated(setType(type));
}

HRESULT KyStationing::SetUserType(const wchar_t* text) {
  writeEnabled();
  if (isSlave()) return E_ACCESSDENIED;
  m_strType = text ? text : L"";
  return withSlavesUpdated(S_OK);
}

KyrStringW KyStationing::GetTypeText() {
  if (!m_strType.IsEmpty()) return m_strType;
  return LS(m_type == kyrst_Picket ? 58032 : 58033);
}

HRESULT KyStationing::SetMark(int32_t mark) {
  if (mark != kyrmt_Position && mark != kyrmt_Linear) return E_INVALIDARG;
  writeEnabled();
  m_mark = mark;
  m_bUpdateSlaves = true;
  return S_OK;
}

HRESULT KyStationing::SetDirectionType(int32_t value) {
  if (value != 0 && value != 1) return E_INVALIDARG;
  writeEnabled();
  m_directionType = value;
  return S_OK;
}

HRESULT KyStationing::SetNumber(int32_t number) {
  writeEnabled();
  if (isSlave()) return E_ACCESSDENIED;
  return withSlavesUpdated(setNumber(number));
}

HRESULT KyStationing::SetOffset(double offset) {
  writeEnabled();
  if (isSlave()) return E_ACCESSDENIED;
  return withSlavesUpdated(setOffset(offset));
}

HRESULT KyStationing::SetDistance(double distance) {
  if (isSlave()) return E_ACCESSDENIED;
  writeEnabled();
  return withSlavesUpdated(setDistance(distance));
}

HRESULT KyStationing::SetOwner(const kyrWorkID& id) {
  writeEnabled();
  m_owner = id;
  return S_OK;
}

HRESULT KyStationing::setType(int32_t type) {
  if (type != kyrst_Picket && type != kyrst_Kilometre) return E_INVALIDARG;
  m_type = type;
  return S_OK;
}

HRESULT KyStationing::setNumber(int32_t number) {
  m_iNumber = number % (m_type == kyrst_Picket ? 100 : 1000);
  return S_OK;
}

HRESULT KyStationing::setOffset(double offset) {
  m_rOffset = offset;
  return S_OK;
}

HRESULT KyStationing::setDistance(double distance) {
  if (!(distance >= 0.0001)) return E_INVALIDARG;
  m_rDistance = distance;
  return S_OK;
}

// ---- chainage text ----

KyrStringW KyStationing::formatChainage(const KyrStringW& prefix, int32_t type, int32_t number, double offset,
                                        wchar_t separator) {
  std::wstring text = prefix.c_str();
  if (number != -1) {
    wchar_t buffer[96];
    if (type == kyrst_Picket)
      std::swprintf(buffer, 96, L"%02d+%06.3f", number, offset);
    else
      std::swprintf(buffer, 96, L"%03d+%07.3f", number, offset);
    text += buffer;
  }
  // The user's prefix takes the separator too.
  for (wchar_t& c : text)
    if (c == L'.' || c == L',') c = separator;
  return KyrStringW(text.c_str());
}

void KyStationing::shiftChainage(int32_t type, double interval, double along, int32_t& number, double& offset) {
  if (interval < 0.0001) return;
  const double total = number * interval + offset + along;
  const double whole = std::floor(total / interval + 1e-9);
  number = int32_t(whole) % (type == kyrst_Picket ? 100 : 1000);
  offset = total - whole * interval;
  if (std::fabs(offset) < 1e-9) offset = 0.0;
}

KyrStringW KyStationing::GetStationingText() {
  return formatChainage(GetTypeText(), m_type, m_iNumber, m_rOffset, m_chDecimalSeparator);
}

// ---- the shown mark ----

HRESULT KyStationing::SetTextPoint(const KyGePoint3d& point) {
  writeEnabled();
  if (m_mark == kyrmt_Position) {
    IKyLeaderNote* mark = positionMark();
    if (!mark) return E_FAIL;
    mark->setTextPosition(point);
    setLeaderPoint(GetLeaderPoint());
    return S_OK;
  }
  if (m_mark == kyrmt_Linear) {
    IKyLinearNote* mark = linearMark();
    if (!mark) return E_FAIL;
    mark->setTextPoint(point);
    return S_OK;
  }
  unknownMark();
  return E_FAIL;
}

KyGePoint3d KyStationing::GetTextPoint() {
  if (m_mark == kyrmt_Position) {
    IKyLeaderNote* mark = positionMark();
    return mark ? mark->getTextPosition() : KyGePoint3d::kOrigin;
  }
  if (m_mark == kyrmt_Linear) {
    IKyLinearNote* mark = linearMark();
    return mark ? mark->getTextPoint() : KyGePoint3d::kOrigin;
  }
  unknownMark();
  return KyGePoint3d::kOrigin;
}

HRESULT KyStationing::GetBasePoint(KyGePoint3d& point) {
  if (m_mark == kyrmt_Position) {
    point = GetLeaderPoint();
    return S_OK;
  }
  KyGePoint3d b;
  return GetLinePoints(point, b);
}

HRESULT KyStationing::SetLeaderParam(const KyGeometryParam& param) {
  writeEnabled();
  if (m_mark != kyrmt_Position) return E_FAIL;
  return setParams(param, KyGeometryParam());
}

KyGeometryParam KyStationing::GetLeaderParam() {
  if (m_mark == kyrmt_Position) return m_params[0];
  KYR_ASSERT(!"Linear marks do not support leader params");
  return KyGeometryParam();
}

HRESULT KyStationing::SetLeaderPoint(const KyGePoint3d& point) {
  writeEnabled();
  DetachParams();
  return setLeaderPoint(point);
}

KyGePoint3d KyStationing::GetLeaderPoint() {
  if (m_mark != kyrmt_Position) {
    KYR_ASSERT(!"Linear marks do not support leader points");
    return KyGePoint3d::kOrigin;
  }
  IKyLeaderNote* mark = positionMark();
  if (!mark) return KyGePoint3d::kOrigin;
  kyrIntArray leaders;
  mark->getLeaders(leaders);
  return leaders.GetSize() ? mark->getStart(leaders[0]) : mark->getTextPosition();
}

HRESULT KyStationing::SetTextRotation(double /*angle*/) { return E_NOTIMPL; }
double KyStationing::GetTextRotation() { return 0.0; }

HRESULT KyStationing::SetLineParams(const KyGeometryParam& a, const KyGeometryParam& b) {
  writeEnabled();
  if (m_mark != kyrmt_Linear) return E_FAIL;
  return setParams(a, b);
}

HRESULT KyStationing::GetLineParams(KyGeometryParam& a, KyGeometryParam& b) {
  a = m_params[0];
  b = m_params[1];
  return (a.targetId().IsNull() || b.targetId().IsNull()) ? E_FAIL : S_OK;
}

HRESULT KyStationing::SetLinePoints(const KyGePoint3d& a, const KyGePoint3d& b) {
  writeEnabled();
  DetachParams();
  return setLinePoints(a, b);
}

HRESULT KyStationing::GetLinePoints(KyGePoint3d& a, KyGePoint3d& b) {
  if (m_mark != kyrmt_Linear) return E_FAIL;
  IKyLinearNote* mark = linearMark();
  if (!mark) return E_FAIL;
  return mark->getLinePoints(a, b);
}

HRESULT KyStationing::setLeaderPoint(const KyGePoint3d& point) {
  if (m_mark != kyrmt_Position) return E_FAIL;
  IKyLeaderNote* mark = positionMark();
  if (!mark) return E_FAIL;
  kyrIntArray leaders;
  mark->getLeaders(leaders);
  HRESULT hr;
  if (leaders.GetSize() == 0) {
    IKyBaseLeader* tree = faceOf<IKyBaseLeader>(m_pPositionMark, IID_IKyBaseLeader);
    const int32_t arrow = tree ? tree->getSegArrow(-1) : 0;
    const double size = tree ? tree->getSegArrSize(-1) : 2.5;
    const double width = tree ? tree->getSegArrWidth(-1) : -1.0;
    hr = mark->addLeader(point, GetTextPoint(), -1, arrow, size, width, KyGeometryParam());
  } else {
    hr = mark->moveStart(leaders[0], point);
    if (SUCCEEDED(hr)) mark->moveEnd(leaders[0], GetTextPoint());
  }
  if (SUCCEEDED(hr)) m_bUpdateSlaves = m_bRecalcValues = true;
  return hr;
}

HRESULT KyStationing::setLinePoints(const KyGePoint3d& a, const KyGePoint3d& b) {
  if (m_mark != kyrmt_Linear) return E_FAIL;
  IKyLinearNote* mark = linearMark();
  if (!mark) return E_FAIL;
  mark->setFirstPoint(a);
  mark->setSecondPoint(b);
  m_bUpdateSlaves = m_bRecalcValues = true;
  return S_OK;
}

HRESULT KyStationing::setParams(const KyGeometryParam& a, const KyGeometryParam& b) {
  const KyGeometryParam old[2] = {m_params[0], m_params[1]};
  m_params[0] = a;
  m_params[1] = b;
  const HRESULT hr = UpdateFromCurve();
  if (FAILED(hr)) {
    m_params[0] = old[0];
    m_params[1] = old[1];
    return hr;
  }
  for (int i = 0; i < 2; ++i) {
    if (sameTarget(old[i], m_params[i]) || !gpKyObjManager) continue;
    if (MObjPtr<IKyObject> before(gpKyObjManager->getObject(old[i].targetId()), false); before)
      if (IKyDbObject* db = faceOf<IKyDbObject>(before, IID_IKyDbObject)) db->removeDependent(ID());
    if (MObjPtr<IKyObject> after(gpKyObjManager->getObject(m_params[i].targetId()), false); after)
      if (IKyDbObject* db = faceOf<IKyDbObject>(after, IID_IKyDbObject)) db->addReactor(ID());
  }
  return hr;
}

HRESULT KyStationing::UpdateFromCurve() {
  KyGePoint3d a, b;
  if (m_mark == kyrmt_Position) {
    if (m_params[0].targetId().IsNull()) return S_FALSE;
    ERRRET2(m_params[0].getPoint(a));
    return setLeaderPoint(a);
  }
  if (m_mark == kyrmt_Linear) {
    if (m_params[0].targetId().IsNull() || m_params[1].targetId().IsNull()) return S_FALSE;
    ERRRET2(m_params[0].getPoint(a));
    ERRRET2(m_params[1].getPoint(b));
    return setLinePoints(a, b);
  }
  unknownMark();
  return E_FAIL;
}

HRESULT KyStationing::DetachParams() {
  for (KyGeometryParam& p : m_params) {
    if (!p.targetId().IsNull() && gpKyObjManager)
      if (MObjPtr<IKyObject> target(gpKyObjManager->getObject(p.targetId()), false); target)
        if (IKyDbObject* db = faceOf<IKyDbObject>(target, IID_IKyDbObject)) db->removeDependent(ID());
    p = KyGeometryParam();
  }
  return S_OK;
}

HRESULT KyStationing::UpdateFromMaster() {
  if (!isSlave()) return S_FALSE;
  MObjPtr<KyStationing> master = KyStationingOf(m_owner);
  if (!master || static_cast<KyStationing*>(master) == this) return E_FAIL;
  KyGePoint3d mine, theirs;
  if (FAILED(GetBasePoint(mine)) || FAILED(master->GetBasePoint(theirs))) return E_FAIL;
  double along = mine.distanceTo(theirs);
  // On the master's curve the distance runs along it, behind the master counting negative.
  if (const kyrWorkID curve = GetCurveId(); !curve.IsNull() && curve == master->GetCurveId())
    if (MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(curve) : nullptr, false); object)
      if (IKyPolyline* polyline = faceOf<IKyPolyline>(object, IID_IKyPolyline)) {
        kyrPline3d path;
        polyline->get(path);
        double a = 0.0, b = 0.0;
        if (path.getDistAtPoint(mine, a) && path.getDistAtPoint(theirs, b)) along = a - b;
      }
  m_type = master->GetType();
  m_strType = master->GetUserType();
  m_rDistance = master->GetDistance();
  int32_t number = master->GetNumber();
  double offset = master->GetOffset();
  shiftChainage(m_type, m_rDistance, along, number, offset);
  m_iNumber = number;
  m_rOffset = offset;
  m_bRecalcValues = false;
  return S_OK;
}

kyrWorkID KyStationing::GetCurveId() {
  if (m_mark == kyrmt_Position) return GetLeaderParam().targetId();
  if (m_mark == kyrmt_Linear) {
    KyGeometryParam a, b;
    if (SUCCEEDED(GetLineParams(a, b)) && sameTarget(a, b)) return a.targetId();
  }
  return kyrWorkID();
}

bool KyStationing::CanBeMasterOf(IKyStationing* other) {
  if (GetDirectionType() != 1) return true;
  if (!other || GetMark() == kyrmt_Linear || other->GetMark() == kyrmt_Linear) return false;
  const kyrWorkID mine = GetCurveId(), theirs = other->GetCurveId();
  return !mine.IsNull() && !theirs.IsNull() && mine == theirs;
}

// ---- entity ----

HRESULT KyStationing::onDraw(IKyGeometryBuilder* builder) {
  cachedGeometry().RemoveAll();
  // A slave shows the chainage its master gives it now.
  if (isSlave()) UpdateFromMaster();
  if (m_mark == kyrmt_Position) {
    if (IKyLeaderNote* mark = positionMark()) {
      mark->setText(0, GetTitle().c_str());
      mark->setText(1, GetStationingText().c_str());
    }
  } else if (m_mark == kyrmt_Linear) {
    if (IKyLinearNote* mark = linearMark()) {
      mark->setText(0, GetTitle().c_str());
      mark->setText(1, GetStationingText().c_str());
    }
  } else {
    unknownMark();
    return E_FAIL;
  }
  if (IKyEntity* entity = markEntity(m_mark)) entity->onDraw(builder);
  return S_OK;
}

HRESULT KyStationing::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.RemoveAll();
  points.Add(GetTextPoint());
  if (m_mark == kyrmt_Position) {
    points.Add(GetLeaderPoint());
    return S_OK;
  }
  KyGePoint3d a, b;
  ERRRET2(GetLinePoints(a, b));
  points.Add(a);
  points.Add(b);
  return S_OK;
}

// A point bound to a curve slides along it: the new point's place on the same curve.
static KyGeometryParam paramOnSameCurve(const KyGeometryParam& bound, const KyGePoint3d& point) {
  KyGeometryParam moved;
  if (bound.targetId().IsNull() || !gpKyObjManager) return moved;
  MObjPtr<IKyObject> curve(gpKyObjManager->getObject(bound.targetId()), false);
  if (IKyDbEntity* db = faceOf<IKyDbEntity>(curve, IID_IKyDbEntity))
    if (FAILED(db->getGeometryParamAtPoint(moved, point))) moved = KyGeometryParam();
  return moved;
}

HRESULT KyStationing::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  KyrArray<KyGePoint3d> points;
  ERRRET2(getGripPoints(points));
  writeEnabled();
  for (int32_t i = 0; i < indices.GetSize(); ++i) {
    const int32_t index = indices[i];
    if (index < 0 || index >= points.GetSize()) return E_INVALIDARG;
    const KyGePoint3d to = points[index] + offset;
    if (index == 0) {
      SetTextPoint(to);
    } else if (m_mark == kyrmt_Position) {
      const KyGeometryParam moved = paramOnSameCurve(m_params[0], to);
      if (moved.targetId().IsNull()) {
        SetLeaderPoint(to);
      } else {
        ERRRET2(setParams(moved, KyGeometryParam()));
      }
    } else {
      KyGePoint3d a = points[1], b = points[2];
      (index == 1 ? a : b) = to;
      SetLinePoints(a, b);
    }
  }
  updateSlaves();
  return S_OK;
}

HRESULT KyStationing::withSlavesUpdated(HRESULT hr) {
  if (SUCCEEDED(hr)) updateSlaves();
  return hr;
}

void KyStationing::updateSlaves() {
  if (m_associativity != kyrsa_Master) return;
  kyrWorkIDArray slaves;
  StationingSlavesOf(ID(), slaves);
  for (int32_t i = 0; i < slaves.GetSize(); ++i)
    if (MObjPtr<KyStationing> slave = KyStationingOf(slaves[i])) {
      slave->writeEnabled();
      slave->UpdateFromMaster();
    }
  m_bUpdateSlaves = false;
}

HRESULT KyStationing::onReactor(IKyObject* sender, int32_t /*reason*/) {
  if (!sender) return S_OK;
  const kyrWorkID id = sender->ID();
  if (id == m_params[0].targetId() || id == m_params[1].targetId()) {
    writeEnabled();
    return UpdateFromCurve();
  }
  return S_OK;
}

HRESULT KyStationing::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  DetachParams();
  for (int32_t mark : {kyrmt_Position, kyrmt_Linear})
    if (IKyEntity* entity = markEntity(mark)) {
      ERRRET2(entity->onTransform(matrix));
    }
  m_bUpdateSlaves = m_bRecalcValues = true;
  updateSlaves();
  return S_OK;
}

HRESULT KyStationing::writeMarkToStream(IKyrStream* stream, int32_t mark) {
  IKyEntity* entity = markEntity(mark);
  if (!entity) return E_FAIL;
  MObjPtr<IKyrStream> sub(kyrCreateStream(0, 0x10000), false);
  if (!sub) return E_FAIL;
  ERRRET2(entity->onWrite(sub));
  return stream->putStream(sub);
}

HRESULT KyStationing::readMarkFromStream(IKyrStream* stream, int32_t mark) {
  IKyEntity* entity = markEntity(mark);
  if (!entity) return E_FAIL;
  IKyrStream* raw = nullptr;
  ERRRET2(stream->getStream(&raw));
  MObjPtr<IKyrStream> sub(raw, false);
  if (!sub) return E_FAIL;
  return entity->onRead(sub);
}

HRESULT KyStationing::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_INVALIDARG);
  ERRRET2(stream->putVersion(3, 0));
  ERRRET2(writeMarkToStream(stream, kyrmt_Position));
  ERRRET2(writeMarkToStream(stream, kyrmt_Linear));
  ERRRET2(m_params[0].write(stream));
  ERRRET2(m_params[1].write(stream));
  ERRRET2(stream->putDword(DWORD(m_type)));
  ERRRET2(stream->putDword(DWORD(m_mark)));
  ERRRET2(stream->putString(m_strName));
  ERRRET2(stream->putDword(DWORD(m_iNumber)));
  ERRRET2(stream->putDouble(m_rOffset));
  ERRRET2(stream->putDouble(m_rDistance));
  ERRRET2(stream->putWorkID(m_owner));
  ERRRET2(stream->putDword(DWORD(m_associativity)));
  ERRRET2(stream->putString(m_strType));
  ERRRET2(stream->putDword(DWORD(m_directionType)));
  return stream->writeVersionBlockEnd();
}

HRESULT KyStationing::readCommonInfo(IKyrStream* stream) {
  ERRRET2(m_params[0].read(stream));
  ERRRET2(m_params[1].read(stream));
  ERRRET2(stream->getDword(m_type));
  ERRRET2(stream->getDword(m_mark));
  RETERRIF(m_type != kyrst_Picket && m_type != kyrst_Kilometre, E_FAIL);
  RETERRIF(m_mark != kyrmt_Position && m_mark != kyrmt_Linear, E_FAIL);
  ERRRET2(stream->getString(m_strName));
  ERRRET2(stream->getDword(m_iNumber));
  ERRRET2(stream->getDouble(m_rOffset));
  ERRRET2(stream->getDouble(m_rDistance));
  ERRRET2(stream->getWorkID(m_owner));
  ERRRET2(stream->getDword(m_associativity));
  RETERRIF(m_associativity < kyrsa_None || m_associativity > kyrsa_Slave, E_FAIL);
  return S_OK;
}

// A 2.1 block keeps older data ahead of the common part; its next-to-last item holds the position
// where the common part starts. The ids skipped over must not reach the id hook.
HRESULT KyStationing::skipToCommonInfo(IKyrStream* stream) {
  for (int i = 0; i < 7; ++i)
    if (g_kyrWorkIDReadHook) {
      kyrWorkID none;
      g_kyrWorkIDReadHook(none);
    }
  const kyrWorkIDReadHook previous = kyrSetWorkIDReadHook(&silentHook);
  struct Restore {
    kyrWorkIDReadHook previous;
    ~Restore() {
      if (g_kyrWorkIDReadHook == &silentHook) kyrSetWorkIDReadHook(previous);
    }
  } restore{previous};
  // The block's items are walked from where its body starts to its end, remembering where the
  // last two began; the block stays open for the reads that follow.
  const int64_t body = stream->tell();
  int64_t current = body, beforeLast = body, beforeNextToLast = body;
  while (stream->peekType() != kKyrTagNone) {
    ERRRET2(stream->seekSkipTag());
    beforeNextToLast = beforeLast;
    beforeLast = current;
    current = stream->tell();
  }
  const int64_t end = current;
  ERRRET2(stream->seek(beforeNextToLast, KYRSTREAM_SEEK_BEGIN));
  DWORD position = 0;
  ERRRET2(stream->getDword(position));
  // The stored position must lie inside the block.
  RETERRIF(int64_t(position) < body || int64_t(position) >= end, E_FAIL);
  return stream->seek(int64_t(position), KYRSTREAM_SEEK_BEGIN);
}

HRESULT KyStationing::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_INVALIDARG);
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > 3) {
    KYR_TRACE_E(kStationingNewerBlock, L"KyStationing: block newer than 3.0");
    return kStationingNewerBlock;
  }
  if (major == 3) {
    ERRRET2(readMarkFromStream(stream, kyrmt_Position));
    ERRRET2(readMarkFromStream(stream, kyrmt_Linear));
    ERRRET2(readCommonInfo(stream));
    ERRRET2(stream->getString(m_strType));
    ERRRET2(stream->getDword(m_directionType));
    RETERRIF(m_directionType != 0 && m_directionType != 1, E_FAIL);
  } else if (major == 2 && minor >= 1) {
    if (const HRESULT hr = skipToCommonInfo(stream); FAILED(hr)) KYR_TRACE_E(hr, L"KyStationing: skip to the common part");
    ERRRET2(readCommonInfo(stream));
    ERRRET2(stream->getString(m_strType));
    ERRRET2(readMarkFromStream(stream, kyrmt_Position));
    ERRRET2(readMarkFromStream(stream, kyrmt_Linear));
  } else if (major >= 1) {
    // 2.0 and 1.x: both marks lie straight in the block, the user type from 1.1 on.
    IKyEntity* position = markEntity(kyrmt_Position);
    IKyEntity* linear = markEntity(kyrmt_Linear);
    RETERRIF(!position || !linear, E_FAIL);
    ERRRET2(position->onRead(stream));
    ERRRET2(linear->onRead(stream));
    ERRRET2(readCommonInfo(stream));
    if (major == 2 || minor >= 1) {
      ERRRET2(stream->getString(m_strType));
    }
  } else {
    return E_FAIL;
  }
  return stream->readVersionBlockEnd();
}

MObjPtr<KyStationing> KyStationingOf(const kyrWorkID& id) {
  if (!gpKyObjManager || id.IsNull()) return MObjPtr<KyStationing>();
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  IKyStationing* face = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyStationing, reinterpret_cast<void**>(&face))) || !face)
    return MObjPtr<KyStationing>();
  return MObjPtr<KyStationing>(dynamic_cast<KyStationing*>(face), false);
}
