// The dot entity: snapping to a bar, drawing, references to its points, its stream records and its
// move grip.
#include "kyDot.h"

#include <cmath>

#include "kyRod.h"
#include "kyRodModel.h"
#include "kyRodParam.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "module/rfModuleEntry.h"
#include "module/rfResources.h"

namespace {
constexpr WORD kDotMajor = 3;
constexpr HRESULT kNewerVersion = HRESULT(0x8004BA10);
// Any kind of position on the bar, its side determined, never on the axis.
constexpr int32_t kSnapFlags = 0x332;
constexpr int32_t kDotGripStyle = 4;
constexpr DWORD kDotGripColor = 0xFFBF00;

// The bar a snap names; null when it names no bar.
IVeskRodPtr barOf(const KyGeometryParam& snap) {
  if (snap.isNull() || snap.targetId().IsNull() || !gpKyObjManager) return IVeskRodPtr();
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(snap.targetId()), false);
  return IVeskRodPtr(object.p);
}

HRESULT putNested(IKyrStream* outer, HRESULT (*fill)(void*, IKyrStream*), void* what) {
  MObjPtr<IKyrStream> nested(kyrCreateStream(outer), false);
  RETERRIF(!nested, E_UNEXPECTED);
  LOGERR2(fill(what, nested));
  return outer->putStream(nested);
}
}  // namespace

VeskDot::VeskDot() {
  m_dwFlags = 2;
  m_CommonRod.AddObserver(this);
}

VeskDot::~VeskDot() { m_CommonRod.RemoveObserver(this); }

HRESULT VeskDot::QueryInterface(REFIID iid, void** ppv) {
  RETERRIF(!ppv, E_INVALIDARG);
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IVeskDot)) {
    *ppv = static_cast<IVeskDot*>(this);
    AddRef();
    return S_OK;
  }
  return VeskBaseRod::QueryInterface(iid, ppv);
}

VeskDot* VeskDot::FromObject(IKyObject* object) {
  IVeskDotPtr dot(object);
  return dot ? dynamic_cast<VeskDot*>(dot.p) : nullptr;
}

HRESULT CreateVeskDot(IKyObject** object) {
  RETERRIF(!object, E_INVALIDARG);
  *object = nullptr;
  VeskDot* made = nullptr;
  try {
    made = new VeskDot();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *object = static_cast<IKyObject*>(static_cast<IVeskDot*>(made));
  return S_OK;
}

// A new diameter moves a snapped dot at once, so that its circle still touches the bar.
void VeskDot::NotifyPropertyChanged(const wchar_t* name) {
  VeskBaseRod::NotifyPropertyChanged(name);
  if (name && std::wcscmp(name, L"Diameter") == 0) ReSnap();
}

HRESULT VeskDot::GetBestPoint(KyGeometryParam& param) {
  MObjPtr<IKyDbEntity> owner(queryDbEntity(), false);
  if (!owner) return E_NOINTERFACE;
  return owner->getParamAtPoint(param, m_position);
}

HRESULT VeskDot::setPosition(const KyGePoint3d& point) {
  if (point.isEqualTo(m_position)) return S_FALSE;
  writeEnabled();
  m_position = point;
  m_bResnapPending = true;
  return S_OK;
}

HRESULT VeskDot::setDirection(const KyGeVector3d& direction) {
  if (direction.isEqualTo(m_direction)) return S_FALSE;
  writeEnabled();
  m_direction = direction;
  return S_OK;
}

HRESULT VeskDot::setDotSnap(const KyGeometryParam& snap) {
  if (snap == m_dotSnap) return S_FALSE;
  writeEnabled();
  m_dotSnap = snap;
  ReSnap();
  return S_OK;
}

HRESULT VeskDot::ReSnap() {
  IVeskRodPtr bar = barOf(m_dotSnap);
  if (!bar) return E_FAIL;
  KyGePoint3d at;
  ERRRET2(bar->getNormalPointAtParam(at, m_dotSnap, 0.5 * GetDiameter()));
  // Moving onto the snap position asks for no further snap.
  const bool pending = m_bResnapPending;
  setPosition(at);
  m_bResnapPending = pending;
  return S_OK;
}

KyGeVector3d VeskDot::normal() const { return m_bFlipped ? -KyGeVector3d::kZAxis : KyGeVector3d::kZAxis; }

// ---- entity callbacks ----

HRESULT VeskDot::onDraw(IKyGeometryBuilder* builder) {
  if (!KYR_ASSERT(builder)) return E_INVALIDARG;
  builder->getGeometry().RemoveAll();
  eraseCachedGeometry(-1);
  builder->setColor(uint32_t(KyGetIntParam(30021)));
  builder->setLineTypeByName(KyGetStringParam(30023).c_str());
  builder->setLineWeight(KyGetIntParam(30022));
  const double r = 0.5 * GetDiameter();
  if (r < 1e-5) {
    builder->addPoint(m_position);
    return S_OK;
  }
  // A full circle of two half arcs.
  kyrPline3d outline;
  outline.addVertexAt(0, m_position + KyGeVector3d(r, 0, 0), 1.0);
  outline.addVertexAt(1, m_position - KyGeVector3d(r, 0, 0), 1.0);
  outline.setClosed(true);
  builder->addFilledOutline(outline, 100.0, 0.0, false, 0xFA000000u, -1);
  builder->addPolyline(outline);
  m_cachedGeometry.Add(KyrEntityGeometry(outline));
  return S_OK;
}

HRESULT VeskDot::onTransform(const KyGeMatrix3d& matrix) {
  if (matrix.isEqualTo(KyGeMatrix3d::kIdentity)) return S_FALSE;
  writeEnabled();
  m_position.transformBy(matrix);
  m_direction.transformBy(matrix);
  if (IsMirroring(matrix)) m_bFlipped = !m_bFlipped;
  m_bResnapPending = true;
  return S_OK;
}

HRESULT VeskDot::placeObject(DWORD flags, KyrArray<NamedParserVal>* /*values*/) {
  if (gpKyObjManager) gpKyObjManager->addToDocument(static_cast<IKyObject*>(static_cast<IVeskDot*>(this)), nullptr);
  if (flags & kKyPlace_NoInteraction) return S_OK;
  // The interactive placement belongs to the dot command, which is not part of the entity.
  return E_NOTIMPL;
}

// A moved dot slides along its bar to the nearest position on the side it is now on.
HRESULT VeskDot::onUpdate() {
  if (ID().IsNull() || !getDbObject()) return S_FALSE;
  if (m_bResnapPending) {
    if (IVeskRodPtr bar = barOf(m_dotSnap)) {
      KyGeometryParam param;
      if (bar->getParamAtPoint(param, m_position, kSnapFlags) == S_OK) setDotSnap(param);
    }
    m_bResnapPending = false;
  }
  VeskBaseRod::onUpdate();
  return S_OK;
}

// The bar changed (1): the dot follows; the bar was erased (2): the dot goes with it.
HRESULT VeskDot::onReactor(IKyObject* source, int32_t reason) {
  VeskBaseRod::onReactor(source, reason);
  if (!source || m_dotSnap.isNull() || source->ID() != m_dotSnap.targetId()) return S_OK;
  if (reason == 1) {
    ReSnap();
  } else if (reason == 2 && gpKyObjManager && !ID().IsNull()) {
    gpKyObjManager->eraseObject(ID());
  }
  return S_OK;
}

HRESULT VeskDot::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  grips.Add(new MRG_DotMove(m_position));
  return S_OK;
}

HRESULT VeskDot::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD /*flags*/) {
  MRG_DotMove* grip = nullptr;
  for (int64_t i = 0; i < grips.GetSize() && !grip; ++i) grip = dynamic_cast<MRG_DotMove*>(grips[i]);
  if (!grip) return S_FALSE;
  setPosition(grip->m_pnt + offset);
  const KyGeometryParam current = m_dotSnap;
  if (grip->m_candidate.isNull() || grip->m_candidate == current) return S_OK;
  // The dot now belongs to the bar under the cursor: that bar tells it of its changes.
  current.removeReactor(ID(), true);
  grip->m_candidate.addReactor(ID(), true);
  setDotSnap(grip->m_candidate);
  return S_OK;
}

HRESULT VeskDot::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Add(m_position);
  return S_OK;
}

HRESULT VeskDot::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  for (int32_t index : indices)
    if (index == 0) return setPosition(m_position + offset);
  return S_OK;
}

HRESULT VeskDot::getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) {
  VeskRodParam w;
  w.m_id = ID();
  w.setVersion(1);
  const double r = 0.5 * GetDiameter();
  if (m_position.distanceTo(point) > r + 1e-5) return E_FAIL;
  KyGeVector3d radial = point - m_position;
  const KyGePoint3d onCircle = radial.length() > 1e-12 ? m_position + radial.normal() * r : m_position + m_direction.normal() * r;
  w.setSide(0);
  if (point.distanceTo(m_position) <= point.distanceTo(onCircle)) {
    w.setOnContour(false);
  } else {
    w.setOnContour(true);
    w.setParam(m_direction.angleTo(onCircle - m_position, normal()));
  }
  param = w;
  return S_OK;
}

HRESULT VeskDot::getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) {
  return getPointAtParam(point, param, nullptr);
}

HRESULT VeskDot::getPointAtParam(KyGePoint3d& point, const KyGeometryParam& param, KyrEntityGeometry* geometry) {
  point = m_position;
  const double r = 0.5 * GetDiameter();
  const VeskRodParam p(param);
  if (p.isOnContour()) {
    KyGeVector3d v = m_direction;
    v.rotateBy(p.getParam(), normal());
    point = m_position + v.normal() * r;
  }
  if (geometry) *geometry = KyrEntityGeometry(KyGeCircArc3d(point, KyGeVector3d::kZAxis, r));
  return S_OK;
}

// ---- stream ----

HRESULT VeskDot::onWrite(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  ERRRET2(pStream->putVersion(kDotMajor, 0, 0));
  ERRRET2(putNested(pStream, [](void* self, IKyrStream* s) { return static_cast<VeskDot*>(self)->VeskBaseRod::onWrite(s); }, this));
  ERRRET2(putNested(pStream, [](void* self, IKyrStream* s) { return static_cast<VeskDot*>(self)->m_CommonRod.Write(s); }, this));
  pStream->putPoint(m_position);
  pStream->putVector(m_direction);
  ERRRET2(putNested(pStream, [](void* self, IKyrStream* s) { return static_cast<VeskDot*>(self)->m_dotSnap.write(s); }, this));
  pStream->putBool(m_bFlipped);
  pStream->putBool(m_bResnapPending);
  ERRRET2(pStream->writeVersionBlockEnd());
  return pStream->getError();
}

HRESULT VeskDot::onRead(IKyrStream* pStream) {
  RETERRIF(!pStream, E_INVALIDARG);
  WORD wMajor = 0, wMinor = 0, wRevision = 0;
  const HRESULT hres = pStream->getVersion(wMajor, &wMinor, &wRevision);
  if (!KYR_ASSERT(((HRESULT)0L) == hres)) return E_FAIL;
  if (wMajor > kDotMajor) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"VeskDot", DWORD(wMajor) * 65536u + wMinor);
    return kNewerVersion;
  }
  if (wMajor == 1) {
    ERRRET2(onRead1(pStream, wMinor, wRevision));
  } else if (wMajor == 2) {
    ERRRET2(onRead2(pStream, wMinor, wRevision));
  } else {
    MObjPtr<IKyrStream> pBaseRodStream;
    if (pStream->getStream(&pBaseRodStream.p) != S_OK || !pBaseRodStream) return E_FAIL;
    ERRRET2(VeskBaseRod::onRead(pBaseRodStream));
    MObjPtr<IKyrStream> pModelStream;
    if (pStream->getStream(&pModelStream.p) != S_OK || !pModelStream) return E_FAIL;
    ERRRET2(m_CommonRod.Read(pModelStream));
    ERRRET2(pStream->getPoint(m_position));
    ERRRET2(pStream->getVector(m_direction));
    MObjPtr<IKyrStream> pDodSnapStream;
    if (pStream->getStream(&pDodSnapStream.p) != S_OK || !pDodSnapStream) return E_FAIL;
    ERRRET2(m_dotSnap.read(pDodSnapStream));
    ERRRET2(pStream->getBool(m_bFlipped));
    ERRRET2(pStream->getBool(m_bResnapPending));
  }
  pStream->readVersionBlockEnd();
  return S_OK;
}

HRESULT VeskDot::onRead1(IKyrStream* s, WORD m, WORD r) {
  const int64_t p = s->tell();
  ERRRET2(VeskBaseRod::onRead1(s, m, r));
  s->seek(p, KYRSTREAM_SEEK_BEGIN);
  ERRRET2(m_CommonRod.Read1(s, m, r));
  s->seek(p, KYRSTREAM_SEEK_BEGIN);
  DWORD dw = 0;
  double d = 0;
  KyrStringW text;
  ERRRET2(s->getDword(dw));
  ERRRET2(s->getPoint(m_position));
  ERRRET2(s->getDouble(d));
  ERRRET2(m_dotSnap.read(s));
  ERRRET2(s->getDouble(d));
  for (int i = 0; i < 4; ++i) {
    ERRRET2(s->getString(text));
  }
  DWORD n = 0;
  ERRRET2(s->getDword(n));
  if (m != 0 || r != 0) {
    // Each reference is read from the stream, so a broken count ends at the stream's end.
    for (DWORD i = 0; i < n; ++i) {
      KyGeometryParam skipped;
      ERRRET2(skipped.read(s));
    }
    ERRRET2(s->getDouble(d));
  }
  if (m != 0 || r > 1) {
    ERRRET2(s->getDword(dw));
  }
  return S_OK;
}

HRESULT VeskDot::onRead2(IKyrStream* s, WORD m, WORD r) {
  const int64_t p = s->tell();
  ERRRET2(VeskBaseRod::onRead2(s, m, r));
  s->seek(p, KYRSTREAM_SEEK_BEGIN);
  m_CommonRod.Read2(s, m, r);
  s->seek(p, KYRSTREAM_SEEK_BEGIN);
  DWORD dw = 0;
  double d = 0;
  KyrStringW text;
  BYTE method = 0;
  kyrWorkID id;
  kyrWorkIDArray ids;
  bool b = false;
  ERRRET2(s->getDword(dw));
  for (int i = 0; i < 5; ++i) {
    ERRRET2(s->getString(text));
  }
  for (int i = 0; i < 4; ++i) {
    ERRRET2(s->getDouble(d));
  }
  ERRRET2(s->getByte(method));
  ERRRET2(s->getWorkID(id));
  ERRRET2(s->getWorkIDArr(ids));
  ERRRET2(s->getDouble(d));
  ERRRET2(m_dotSnap.read(s));
  ERRRET2(s->getPoint(m_position));
  ERRRET2(s->getDouble(d));
  KyrEntityGeometry ge;
  ERRRET2(s->getGE(ge));
  if (!KYR_ASSERT(ge.geometryType() == kKyrPolyline) || !ge.pline()) return E_FAIL;
  for (int i = 0; i < ge.pline()->numVerts(); ++i) {
    WORD major = 0;
    ERRRET2(s->getVersion(major));
    KyGeometryParam skipped;
    ERRRET2(s->getDouble(d));
    ERRRET2(skipped.read(s));
    ERRRET2(s->getBool(b));
    if (major > 1 && method == 0) {
    ERRRET2(s->getDouble(d));
  }
    s->seek(0, 3);
  }
  for (int i = 0; i < 2; ++i) {
    WORD major = 0;
    ERRRET2(s->getVersion(major));
    DWORD kind = 0;
    ERRRET2(s->getDword(kind));
    if (kind <= 8) {
      ERRRET2(s->getDouble(d));
      ERRRET2(s->getDouble(d));
    }
    s->seek(0, 3);
  }
  if (m != 0 || r >= 1) {
    ERRRET2(s->getDouble(d));
  }
  if (m != 0 || r >= 2) {
    ERRRET2(s->getDword(dw));
  }
  if (m != 0 || r >= 3) {
    ERRRET2(s->getDword(dw));
    ERRRET2(s->getWorkID(id));
  }
  if (m != 0 || r >= 4) {
    ERRRET2(s->getVector(m_direction));
    ERRRET2(s->getBool(m_bFlipped));
  }
  if (m != 0 || r >= 5) {
    ERRRET2(s->getBool(b));
  }
  if (m != 0 || r >= 6) {
    ERRRET2(s->getBool(b));
  }
  if (m != 0) {
    ERRRET2(s->getDword(dw));
  }
  if (m >= 2) {
    ERRRET2(s->getWorkID(id));
  }
  return S_OK;
}

// ---- the grip ----

MRG_DotMove::MRG_DotMove(const KyGePoint3d& point) : KyGripData(point, 0, kDotGripStyle, 0.0, 0, nullptr, nullptr, kDotGripColor) {}

HRESULT MRG_DotMove::OnPick(const KyPickResult& drag) {
  m_candidate.purge();
  if (drag.m_id.IsNull() || !gpKyObjManager) return S_OK;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(drag.m_id), false);
  IVeskRodPtr bar(object.p);
  if (!bar) return S_OK;
  bar->getParamAtPoint(m_candidate, drag.m_point, kSnapFlags);
  return S_OK;
}

// ---- class registration ----

HRESULT RegisterDotClass() {
  if (!gpKyObjManager) return E_FAIL;
  const KyrStringW name = RFLoadString(IDS_RF_DOT);
  const HRESULT hr =
      gpKyObjManager->registerClass(CLSID_ReinforcementDot, CreateVeskDot, name.c_str(), 563, L"ReinforcementDot", 0, kyrModuleToken(0));
  LOGERR2(hr);
  return hr;
}

void UnregisterDotClass() {
  if (gpKyObjManager) {
    LOGERR2(gpKyObjManager->unregisterClass(CLSID_ReinforcementDot));
  }
}
