// The anchor: its owner and links through the platform's dependents, the forwarding of the
// owner's changes, its symbol, grips, properties and record (version 1.0.6).
#include "relation/VeskAnker.h"

#include <cmath>
#include <cwchar>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/kyrdebug.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/kyrBoundBlock.h"
#include "level/VeskLevel.h"
#include "level/VeskLevelGeom.h"
#include "module/VeskSymbols.h"

namespace {
const KyGePoint3d kTip(0, -3.56772, 0);

MObjPtr<IKyObject> objectOf(const kyrWorkID& id) {
  return MObjPtr<IKyObject>(gpKyObjManager && !id.IsNull() ? gpKyObjManager->getObject(id) : nullptr, false);
}
MObjPtr<IKyDbObject> dependentsOf(const kyrWorkID& id) {
  MObjPtr<IKyObject> object = objectOf(id);
  if (!object) return MObjPtr<IKyDbObject>();
  IKyDbObject* db = nullptr;
  object->QueryInterface(IID_IKyDbObject, reinterpret_cast<void**>(&db));
  if (!db) {
    IKyEntity* entity = nullptr;
    object->QueryInterface(IID_IKyEntity, reinterpret_cast<void**>(&entity));
    if (entity) {
      db = entity->getDbObject();
      if (db) db->AddRef();
      entity->Release();
    }
  }
  return MObjPtr<IKyDbObject>(db, false);
}
MObjPtr<IKyEntity> entityOf(const kyrWorkID& id) { return VeskObjectAs<IKyEntity>(id, IID_IKyEntity); }

double round3(double x) { return std::floor(x * 1000.0 + 0.5) / 1000.0; }
}  // namespace

VeskAnker::VeskAnker() {
  RegisterInterface(IID_IVeskAnker, static_cast<IVeskAnker*>(this));
  RegisterInterface(IID_IVeskAnker2, static_cast<IVeskAnker*>(this));
  RegisterInterface(IID_KyVeskSymbolKind, static_cast<IVeskAnker*>(this));
}

VeskAnker::~VeskAnker() = default;

HRESULT VeskAnker::writeEnabled() {
  const HRESULT hr = IKyEntity::writeEnabled();
  m_flags |= kAnkModified;
  return hr;
}

// ---- placement ----

KyGePoint3d VeskAnker::getPosition() { return (m_placement * KyGePoint3d::kOrigin); }

HRESULT VeskAnker::setPosition(const KyGePoint3d& point) {
  if (point == getPosition()) return S_OK;
  writeEnabled();
  m_placement.setTranslation(point - KyGePoint3d::kOrigin);
  m_flags &= ~kAnkModified;
  return S_OK;
}

KyGeVector3d VeskAnker::getDirection() { return KyGeVector3d(KyGeVector3d::kYAxis).transformBy(m_placement); }

HRESULT VeskAnker::setDirection(const KyGeVector3d& direction) {
  if (direction.isZeroLength()) {
    KYR_ASSERT(!"(!vcDir.isZeroLength())");
    return E_INVALIDARG;
  }
  const KyGeVector3d current = getDirection();
  if (direction.isCodirectionalTo(current)) return S_FALSE;
  writeEnabled();
  m_placement = KyGeMatrix3d::rotation(VeskAngleAboutZ(current, direction), KyGeVector3d::kZAxis, getPosition()) * m_placement;
  ownerNotice();
  return S_OK;
}

HRESULT VeskAnker::setScaleFactor(double x) {
  writeEnabled();
  const double v = 0.05 * x;
  m_placement(2, 2) = v < 1e-5 ? 0.05 : v;
  m_flags &= ~kAnkModified;
  return S_OK;
}

KyGeMatrix3d VeskAnker::drawingTransform() {
  double s = getScale();
  if (!(s > 1e-9)) s = 1.0;
  return KyGeMatrix3d::scaling(s, getPosition()) * m_placement;
}

HRESULT VeskAnker::getPlacementMatrix(KyGeMatrix3d& matrix) {
  matrix = drawingTransform();
  return S_OK;
}

void VeskAnker::ownerNotice() {
  if (ID().IsNull()) return;
  MObjPtr<IKyEntity> owner = entityOf(m_owner);
  if (owner && getDbObject()) owner->onReactor(this, 1);
}

// ---- owner and links ----

HRESULT VeskAnker::setOwner(const kyrWorkID& owner, const KyGeometryParam* bound) {
  if (owner != m_owner) {
    writeEnabled();
    removeAllLinks();
    MObjPtr<IKyDbObject> db = dependentsOf(owner);
    if (db) {
      m_owner = owner;
      if (!ID().IsNull()) db->addDependent(ID());
      if (MObjPtr<IKyEntity> entity = entityOf(owner)) setScale(entity->getScale());
    } else {
      m_owner = kyrWorkID();
    }
  } else if (!bound) {
    return S_OK;
  }
  writeEnabled();
  if (bound) {
    m_bound = *bound;
    KyGePoint3d at;
    if (kyrResolveReference(m_bound, at)) setPosition(at);
  } else {
    m_bound.purge();
  }
  return S_OK;
}

HRESULT VeskAnker::getLinks(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  for (int32_t i = 0; i < m_links.GetSize(); ++i) ids.Add(m_links[i]);
  return S_OK;
}

bool VeskAnker::addLink(const kyrWorkID& id) {
  if (m_links.Find(id)) return true;
  MObjPtr<IKyDbObject> db = dependentsOf(id);
  if (!db) return true;
  writeEnabled();
  m_links.Add(id);
  if (!ID().IsNull()) db->addDependent(ID());
  MObjPtr<IKyDbObject> owner = dependentsOf(m_owner);
  MObjPtr<IKyEntity> linked = entityOf(id);
  MObjPtr<IKyObject> ownerObject = objectOf(m_owner);
  if (linked && ownerObject) linked->onReactor(ownerObject, 1);
  if (MObjPtr<IKyObject> object = objectOf(id)) {
    IVeskAnkerExtension* extension = nullptr;
    object->QueryInterface(IID_IVeskAnkerExtension, reinterpret_cast<void**>(&extension));
    if (extension) extension->onLinkMade(owner);
  }
  return true;
}

bool VeskAnker::removeLink(const kyrWorkID& id) {
  int32_t index = -1;
  if (!m_links.Find(id, index)) return false;
  writeEnabled();
  m_links.RemoveAt(index);
  MObjPtr<IKyDbObject> db = dependentsOf(id);
  if (!db) return true;
  MObjPtr<IKyDbObject> owner = dependentsOf(m_owner);
  MObjPtr<IKyObject> object = objectOf(id);
  IVeskAnkerExtension* extension = nullptr;
  if (object) object->QueryInterface(IID_IVeskAnkerExtension, reinterpret_cast<void**>(&extension));
  if (extension) extension->onLinkBroken(owner);
  MObjPtr<IKyObject> ownerObject = objectOf(m_owner);
  if (MObjPtr<IKyEntity> linked = entityOf(id))
    if (ownerObject) linked->onReactor(ownerObject, 2);
  if (!ID().IsNull()) db->removeDependent(ID());
  return true;
}

HRESULT VeskAnker::removeAllLinks() {
  while (m_links.GetSize() > 0) {
    const kyrWorkID last = m_links[m_links.GetSize() - 1];
    if (!removeLink(last)) m_links.RemoveAt(m_links.GetSize() - 1);
  }
  return S_OK;
}

void VeskAnker::restoreLinks(const kyrWorkIDArray& dependents, const kyrWorkID& owner) {
  m_links.RemoveAll();
  for (int32_t i = 0; i < dependents.GetSize(); ++i) m_links.Add(dependents[i]);
  int32_t index = -1;
  if (m_links.Find(owner, index)) m_links.RemoveAt(index);
  if (m_links.Find(ID(), index)) m_links.RemoveAt(index);
}

HRESULT VeskAnker::setGripsEnabled(bool on) {
  const bool enabled = !(m_flags & kAnkNoGrips);
  if (enabled == on) return S_OK;
  writeEnabled();
  m_flags = on ? (m_flags & ~kAnkNoGrips) : (m_flags | kAnkNoGrips);
  return S_OK;
}

HRESULT VeskAnker::onReactor(IKyObject* sender, int32_t reason) {
  RETERRIF(!sender, E_INVALIDARG);
  const kyrWorkID from = sender->ID();
  const bool fromOwner = from == m_owner;
  if (!fromOwner && !m_links.Find(from)) return S_FALSE;
  if (reason == 1 && fromOwner) {
    IKyEntity* entity = nullptr;
    sender->QueryInterface(IID_IKyEntity, reinterpret_cast<void**>(&entity));
    if (entity) {
      MObjPtr<IKyEntity> held(entity, false);
      writeEnabled();
      setScale(entity->getScale());
      m_flags &= ~kAnkModified;
      KyGePoint3d at;
      if (kyrResolveReference(m_bound, at)) setPosition(at);
    }
    for (int32_t i = m_links.GetSize() - 1; i >= 0; --i) {
      MObjPtr<IKyEntity> linked = entityOf(m_links[i]);
      const bool anchor = linked && linked->isKindOf(IID_IVeskAnker);
      if (!linked || anchor) {
        m_links.RemoveAt(i);
        continue;
      }
      linked->onReactor(sender, 1);
    }
  } else if (reason == 1) {
    if (m_flags & kAnkLinksShown)
      writeEnabled();
    else
      m_flags |= kAnkLinkChanged;
  } else if (reason == 2) {
    IKyDbObject* host = getDbObject();
    if (!host) return E_FAIL;
    // An origin that goes detaches its marks at once; they keep their last values.
    if (fromOwner)
      for (int32_t i = m_links.GetSize() - 1; i >= 0; --i)
        if (MObjPtr<IKyEntity> linked = entityOf(m_links[i])) linked->onReactor(sender, 2);
    writeEnabled();
    host->removeDependent(from);
  }
  return S_OK;
}

// ---- entity events ----

HRESULT VeskAnker::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated) return S_OK;
  if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
  MObjPtr<IKyDbEntity> host = VeskObjectAs<IKyDbEntity>(ID(), IID_IKyDbEntity);
  if (!host) return E_UNEXPECTED;
  host->setColor(12632256);
  host->setLayer(KyGetUnplottedLayerName().c_str());
  // Links and the owner made before the anchor had an id are registered now.
  if (MObjPtr<IKyDbObject> owner = dependentsOf(m_owner)) owner->addDependent(ID());
  for (int32_t i = 0; i < m_links.GetSize(); ++i)
    if (MObjPtr<IKyDbObject> db = dependentsOf(m_links[i])) db->addDependent(ID());
  return S_OK;
}

HRESULT VeskAnker::onEdit(const KyGePoint3d&, DWORD) {
  writeEnabled();
  m_flags ^= kAnkLinksShown;
  return S_OK;
}

// ---- drawing ----

void VeskAnker::findOwner() {
  if (!gpKyObjManager) return;
  const double s = getScale();
  const KyGePoint3d c = getPosition();
  SelectOptions filter;
  filter.m_mode = 10;
  filter.m_bounds = _kyrBoundBlock(KyGePoint3d(c.x - s, c.y - s, c.z), KyGePoint3d(c.x + s, c.y + s, c.z));
  filter.m_classes.Add(IID_IVeskLevel);
  if (IKyDbObject* host = getDbObject()) {
    filter.m_mode += 4;
    if (IKyDocument* doc = host->getDocument()) filter.m_owners.Add(doc->ID());
  }
  kyrWorkIDArray found;
  if (FAILED(gpKyObjManager->getObjectsByFilter(found, filter)) || found.GetSize() == 0) return;
  m_owner = found[0];
  if (MObjPtr<IVeskLevel> mark = VeskLevelOf(m_owner)) mark->attachAnchor(this);
  m_flags &= ~kAnkFindOwner;
}

void VeskAnker::drawSymbol(IKyGeometryBuilder* builder) {
  static const double v[20][3] = {
      {0, -3.56772, 0.258},          {1.256365, -2.520085, 0},    {1.416565, -2.520085, 0},   {1.303765, -1.84584, -0.3986},
      {0.195395, -3.07844, 0},       {0.135395, -0.939825, 0},    {0.54411, -0.939825, 0},    {0.54411, -0.71859, 0},
      {0.135395, -0.71859, 0},       {0.135395, -0.420465, 6.3679}, {-0.135395, -0.420465, 0}, {-0.135395, -0.71859, 0},
      {-0.54411, -0.71859, 0},       {-0.54411, -0.939825, 0},    {-0.135395, -0.939825, 0},  {-0.195395, -3.07844, -0.3986},
      {-1.303765, -1.84584, 0},      {-1.416565, -2.520085, 0},   {-1.256365, -2.520085, 0.258}, {0, -3.56772, 0.258}};
  const KyGeMatrix3d m = drawingTransform();
  KyGePoint3d points[20];
  double bulges[20];
  for (int i = 0; i < 20; ++i) {
    points[i] = (m * KyGePoint3d(v[i][0], v[i][1], 0));
    bulges[i] = v[i][2];
  }
  builder->setColor(kKyrColorByBlock);
  builder->setLineWeight(kKyrLineWeightByBlock);
  builder->addPolyline(points, bulges, 20, 0.0, -1);
  double s = getScale();
  if (!(s > 1e-9)) s = 1.0;
  builder->addCircle((m * KyGePoint3d::kOrigin), 0.25 * s, KyGeVector3d::kZAxis, -1);
  builder->addLine((m * KyGePoint3d(0, -0.420465, 0)), (m * kTip), 0.0, -1);
  builder->setTextHeight(0.5 * s);
  wchar_t count[32];
  std::swprintf(count, 32, L"%i", int(m_links.GetSize()));
  builder->addText((m * KyGePoint3d(0.5, -0.45, 0)), KyGeVector3d(KyGeVector3d::kXAxis).transformBy(m_placement), count,
                   nullptr, 0, 2, false, -1);
  if (!(m_flags & kAnkLinksShown)) return;
  for (int32_t i = 0; i < m_links.GetSize(); ++i) {
    MObjPtr<IKyDbEntity> host = VeskObjectAs<IKyDbEntity>(m_links[i], IID_IKyDbEntity);
    _kyrBoundBlock box;
    if (!host || FAILED(host->getBoundingBox(box)) || !box.isValid()) continue;
    KyGePoint3d lo, hi;
    box.getMinMaxPoints(lo, hi);
    lo.x -= 2 * s, lo.y -= 2 * s, hi.x += 2 * s, hi.y += 2 * s;
    const KyGePoint3d c[5] = {KyGePoint3d(lo.x, lo.y, 0), KyGePoint3d(hi.x, lo.y, 0), KyGePoint3d(hi.x, hi.y, 0),
                              KyGePoint3d(lo.x, hi.y, 0), KyGePoint3d(lo.x, lo.y, 0)};
    builder->addPolyline(c, nullptr, 5, 0.0, -1);
    const KyGePoint3d origin = getPosition();
    int nearest = 0;
    for (int k = 1; k < 4; ++k)
      if (c[k].distanceTo(origin) < c[nearest].distanceTo(origin)) nearest = k;
    builder->addLine(origin, c[nearest], 0.0, -1);
  }
}

HRESULT VeskAnker::onDraw(IKyGeometryBuilder* builder) {
  if (m_flags & kAnkFindOwner) findOwner();
  m_flags &= ~kAnkModified;
  RETERRIF(!builder, E_INVALIDARG);
  drawSymbol(builder);
  return S_OK;
}

HRESULT VeskAnker::getBoundBlock(_kyrBoundBlock& box) { return kyrDrawnBounds(this, box); }

// ---- transform and grips ----

void VeskAnker::turnBy(double angle, const KyGePoint3d& centre, const KyGeVector3d& axis) {
  m_placement = KyGeMatrix3d::rotation(angle, axis, centre) * m_placement;
}

HRESULT VeskAnker::onTransform(const KyGeMatrix3d& matrix) {
  if (matrix.isEqualTo(KyGeMatrix3d::kIdentity, KyGeTol(1e-4, 1e-4))) return S_FALSE;
  writeEnabled();
  m_flags &= ~kAnkModified;
  m_placement = matrix * m_placement;
  KyGePoint3d o;
  KyGeVector3d x, y, z;
  m_placement.getCoordSystem(o, x, y, z);
  if (!x.crossProduct(y).isCodirectionalTo(z))
    m_placement = KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d::kOrigin, KyGePoint3d(0, 1, 0))) * m_placement;
  ownerNotice();
  return S_OK;
}

HRESULT VeskAnker::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  if (m_flags & kAnkNoGrips) return S_OK;
  const KyGePoint3d position = getPosition();
  grips.Add(new KyGripData((drawingTransform() * kTip), 1, 2, 0.0, 0, &position, nullptr, 0xFC000000));
  return S_OK;
}

HRESULT VeskAnker::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Add((drawingTransform() * kTip));
  return S_OK;
}

HRESULT VeskAnker::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  bool found = false;
  for (int32_t i = 0; i < grips.GetSize(); ++i) found = found || grips[i]->m_id == 1;
  if (!found) return S_FALSE;
  const KyGeMatrix3d m = drawingTransform();
  const KyGePoint3d c = getPosition();
  const KyGeVector3d z = KyGeVector3d(KyGeVector3d::kZAxis).transformBy(m);
  const double a = VeskAngleAboutZ((m * kTip) - c, offset);
  if (std::abs(a) < 1e-6) return S_OK;
  IKyEntity::writeEnabled();
  turnBy(a, c, z);
  ownerNotice();
  return S_OK;
}

HRESULT VeskAnker::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  return moveGripPointsAt(indices, offset, false);
}

HRESULT VeskAnker::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset, bool stretch) {
  if (offset.isZeroLength()) return S_FALSE;
  if (!indices.Find(0)) return S_OK;
  if (stretch) return setPosition(getPosition() + KyGeVector3d(offset.x, offset.y, 0));
  const KyGeMatrix3d m = drawingTransform();
  const KyGePoint3d c = getPosition();
  const KyGePoint3d t = (m * kTip);
  const double a = VeskAngleAboutZ(t - c, (t + offset) - c);
  if (std::abs(a) < 1e-6) return S_OK;
  IKyEntity::writeEnabled();
  turnBy(a, c, KyGeVector3d(KyGeVector3d::kZAxis).transformBy(m));
  ownerNotice();
  return S_OK;
}

// ---- properties ----

HRESULT VeskAnker::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.RemoveAll();
  names.Add(KyrStringW(L"Count"));
  names.Add(KyrStringW(L"Angle"));
  return S_OK;
}

HRESULT VeskAnker::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  const std::wstring n = name ? name : L"";
  if (n == L"Count") return value = KYRVariant(int32_t(m_links.GetSize())), S_OK;
  if (n == L"Angle") {
    const KyGeVector3d d = getDirection();
    return value = KYRVariant(round3(std::atan2(d.y, d.x) * 180.0 / 3.14159265358979323846)), S_OK;
  }
  value.Clear();
  return E_FAIL;
}

HRESULT VeskAnker::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  const std::wstring n = name ? name : L"";
  if (n != L"Angle") return E_INVALIDARG;
  const double a = value.GetAsDouble() * 3.14159265358979323846 / 180.0;
  return setDirection(KyGeVector3d(std::cos(a), std::sin(a), 0));
}

HRESULT VeskAnker::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const std::wstring n = name ? name : L"";
  if (n == L"Count") {
    info.m_nFlags = 1;
    info.m_sCaption = LS(15310);
    info.m_sText = LS(15311);
    return S_OK;
  }
  if (n == L"Angle") {
    info.m_sCaption = LS(15314);
    info.m_sText = LS(15315);
    return S_OK;
  }
  return E_FAIL;
}

// ---- record ----

HRESULT VeskAnker::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_INVALIDARG);
  stream->putVersion(1, 0, 6);
  stream->putWorkID(m_owner);
  stream->putMatrix(m_placement);
  stream->putDword(m_flags);
  m_bound.write(stream);
  stream->putWorkIDArr(m_links);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT VeskAnker::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_INVALIDARG);
  WORD major = 0, minor = 0, revision = 0;
  ERRRET2(stream->getVersion(major, &minor, &revision));
  if (major > 1) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"VeskAnker", (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  ERRRET2(stream->getWorkID(m_owner));
  ERRRET2(stream->getMatrix(m_placement));
  if (!(minor > 0 && revision == 0)) {
    DWORD flags = 0;
    ERRRET2(stream->getDword(flags));
    m_flags = flags;
    if (revision == 2) {
      KyGePoint3d at;
      ERRRET2(stream->getPoint(at));
      m_placement.setTranslation(at - KyGePoint3d::kOrigin);
    }
  }
  m_bound.purge();
  if (minor > 0 || revision >= 5) {
    ERRRET2(m_bound.read(stream));
  }
  m_links.RemoveAll();
  if (minor > 0 || revision >= 6) {
    ERRRET2(stream->getWorkIDArr(m_links));
  }
  ERRRET2(stream->readVersionBlockEnd());
  if (major == 1 && minor == 0 && revision < 4 && !IsEqualGUID(m_owner.m_guid, GUID_NULL))
    TheAnkerCorrector().queueAnchor(this, major, minor, revision);
  if (minor == 0 && revision <= 5) TheAnkerCorrector().queueAnchor(this, major, minor, revision);
  return S_OK;
}

// ---- registration ----

HRESULT RegisterAnker() {
  if (!gpKyObjManager) return E_FAIL;
  const HRESULT hr = gpKyObjManager->registerClass(CLSID_VeskAnker, &CreateAnything<VeskAnker>, LS(57746).c_str(), 154,
                                                   L"RelationMark", 0, kyrModuleToken(0));
  if (gpKyNativeGate) gpKyNativeGate->addClassProperty(CLSID_VeskAnker, LS(57747).c_str(), 1, nullptr, 0, nullptr);
  if (gpKyContext) gpKyContext->AttachEventsSink(&TheAnkerCorrector(), 0, kyrModuleToken(0));
  return hr;
}

HRESULT UnregisterAnker() {
  if (gpKyContext) gpKyContext->DetachEventsSink(&TheAnkerCorrector(), 0);
  TheAnkerCorrector().clear();
  return gpKyObjManager ? gpKyObjManager->unregisterClass(CLSID_VeskAnker) : S_FALSE;
}
