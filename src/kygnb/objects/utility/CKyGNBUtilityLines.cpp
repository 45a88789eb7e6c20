// The utility line: position through the grid, properties, stream, grips and linkage.
#include "commands/GNBPlaceSinks.h"
#include "CKyGNBUtilityLines.h"

#include <cmath>
#include <cwchar>

#include "dialogs/CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "objects/profile/CKyGNBProfile.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyHatchParam.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "kytyp/IKyrStream.h"

namespace {
constexpr int32_t kParamLayer = 28020;
constexpr int32_t kHatchDrawnProp = 259;
constexpr const wchar_t* kNames[] = {L"Name", L"ULType", L"Width", L"Height", L"ZoneWidth", L"ZoneHeight", L"Form",
                                     L"X", L"H", L"ULLabel", L"DrawHatch", L"HatchProps", L"Linkage", L"DrawText"};

bool is(const wchar_t* name, const wchar_t* what) { return name && std::wcscmp(name, what) == 0; }

KyrEntityGeometry hatchOf(uint32_t color, int32_t tag) {
  KyrEntityGeometry e = GNBDefaultHatch();
  e.setColor(int32_t(color));
  e.extendedProps().setIProperty(256, tag);
  return e;
}

// A margin or a size dragged to zero or below becomes 1 mm.
double positive(double v) { return v <= 0.0 ? 1.0 : v; }
}  // namespace

CKyGNBUtilityLines::CKyGNBUtilityLines()
    : m_realPoint(0, 0, 0),
      m_drawPoint(0, 0, 0),
      m_sectionHatch(hatchOf(0xFF0000u, 1)),
      m_zoneHatch(hatchOf(0xFC000000u, 2)),
      m_labelOffset(0, 0, 0),
      m_planLabelOffset(0, 0, 0) {
  RegisterInterface(IID_IKyGNBUtilityLines, static_cast<IKyGNBUtilityLines*>(this));
}

IKyGNBGrid* CKyGNBUtilityLines::grid(MObjPtr<IKyObject>& holder) const {
  if (m_gridId.IsNull() || !gpKyObjManager) return nullptr;
  holder = MObjPtr<IKyObject>(gpKyObjManager->getObject(m_gridId), false);
  return GNBFace<IKyGNBGrid>(holder.p, IID_IKyGNBGrid);
}

CKyGNBUtilityLines::Frame CKyGNBUtilityLines::frame(bool forDrawing) {
  Frame f;
  if (forDrawing) {
    const double unit = getUnitScale();
    f.fx = f.fy = unit > 0.0 && std::isfinite(unit) ? 1.0 / unit : 1.0;
  }
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  if (!g) return f;
  KyGNBAxisParams x, h, y;
  g->GetAxis(x, kGNBAxisX);
  g->GetAxis(h, kGNBAxisH);
  g->GetAxis(y, kGNBAxisY);
  f.fx = x.scale * 0.001;
  f.fy = h.scale * 0.001;
  KYRVariant plan;
  f.plan = g->GetProperty(L"DrawPlane", plan) == S_OK && plan.GetAsBool();
  g->ProfileToWorld(f.planPoint, m_realPoint, false);
  f.bandTop = y.to * y.scale;
  f.bandBottom = -y.from * y.scale;
  return f;
}

KyGeVector3d CKyGNBUtilityLines::sectionOffset(double h) const {
  if (m_linkage == 0) return KyGeVector3d(0, -h / 2, 0);
  if (m_linkage == 1) return KyGeVector3d(0, 0, 0);
  return KyGeVector3d(0, h / 2, 0);
}

void CKyGNBUtilityLines::takeFirstType() {
  KyrArray<KyrStringW> names;
  g_GNBManager.GetULTypeNames(names);
  if (!m_type.IsEmpty() || names.IsEmpty()) return;
  m_type = names[0];
  g_GNBManager.GetULType(m_sectionHatch, m_type.c_str());
}

// ---- IKyGNBUtilityLines ----

HRESULT CKyGNBUtilityLines::AttachToGrid(const kyrWorkID& gridId, int flag) {
  {
    MObjPtr<IKyObject> old;
    if (grid(old))
      if (IKyDbObject* db = GNBFace<IKyDbObject>(old.p, IID_IKyDbObject)) db->removeDependent(ID());
  }
  MObjPtr<IKyObject> holder(gpKyObjManager ? gpKyObjManager->getObject(gridId) : nullptr, false);
  if (!GNBFace<IKyGNBGrid>(holder.p, IID_IKyGNBGrid)) return S_OK;
  writeEnabled();
  if (auto* e = GNBFace<IKyEntity>(holder.p, IID_IKyEntity)) setScale(e->getScale());
  takeFirstType();
  m_gridId = gridId;
  if (IKyDbObject* db = GNBFace<IKyDbObject>(holder.p, IID_IKyDbObject)) db->addDependent(ID());
  SyncPoint(flag == 0);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::SetForm(int form) {
  writeEnabled();
  m_form = form;
  m_state |= kChanged;
  return S_OK;
}

HRESULT CKyGNBUtilityLines::SetPoint(KyGePoint3d& point, bool drawing) {
  writeEnabled();
  if (drawing) {
    m_drawPoint = point;
    SyncPoint(true);
  } else {
    point = KyGePoint3d(GNBRound3(point.x), GNBRound3(point.y), GNBRound3(point.z));
    m_realPoint = point;
    SyncPoint(false);
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::GetSectionHatch(KyrEntityGeometry& hatch) {
  hatch = m_sectionHatch;
  return S_OK;
}

HRESULT CKyGNBUtilityLines::SetSectionHatch(const KyrEntityGeometry& hatch) {
  writeEnabled();
  m_sectionHatch = hatch;
  return S_OK;
}

HRESULT CKyGNBUtilityLines::SyncPoint(bool fromDrawing) {
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  RETERRIF(!g, E_FAIL);
  if (fromDrawing) {
    if (g->WorldToProfile(m_realPoint, m_drawPoint, true) == S_OK) {
      g->ProfileToWorld(m_drawPoint, m_realPoint, true);
      m_state |= kChanged;
    }
  } else {
    KyGePoint3d p = m_drawPoint;
    if (g->ProfileToWorld(p, m_realPoint, true) == S_OK) {
      writeEnabled();
      m_drawPoint = p;
      m_state |= kChanged;
    }
  }
  return S_OK;
}

// ---- stream ----

HRESULT CKyGNBUtilityLines::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putWorkID(m_gridId);
  stream->putPoint(m_drawPoint);
  stream->putPoint(m_realPoint);
  stream->putGE(m_sectionHatch);
  stream->putBool(m_drawText);
  stream->putString(m_type.c_str(), -1);
  stream->putString(m_label.c_str(), -1);
  stream->putDouble(m_width);
  stream->putDouble(m_height);
  stream->putDouble(m_zoneWidth);
  stream->putDouble(m_zoneHeight);
  stream->putDword(DWORD(m_form));
  stream->putBool(m_drawHatch);
  stream->putDword(DWORD(m_linkage));
  stream->putVector(m_labelOffset);
  stream->putVector(m_planLabelOffset);
  stream->putDword(DWORD(m_labelMoved));
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT CKyGNBUtilityLines::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0;
  ERRRET2(stream->getVersion(major));
  if (major > kMajor) {
    stream->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  stream->getWorkID(m_gridId);
  stream->getPoint(m_drawPoint);
  stream->getPoint(m_realPoint);
  stream->getGE(m_sectionHatch);
  stream->getBool(m_drawText);
  stream->getString(m_type);
  stream->getString(m_label);
  stream->getDouble(m_width);
  stream->getDouble(m_height);
  stream->getDouble(m_zoneWidth);
  stream->getDouble(m_zoneHeight);
  stream->getDword(m_form);
  stream->getBool(m_drawHatch);
  stream->getDword(m_linkage);
  stream->getVector(m_labelOffset);
  stream->getVector(m_planLabelOffset);
  stream->getDword(m_labelMoved);
  stream->readVersionBlockEnd();
  return stream->getError();
}

// ---- entity operations ----

HRESULT CKyGNBUtilityLines::onTransform(const KyGeMatrix3d& matrix) {
  KyGePoint3d p = m_drawPoint;
  p.transformBy(matrix);
  RETERRIF(!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z), E_INVALIDARG);
  writeEnabled();
  m_drawPoint = p;
  return S_OK;
}

HRESULT CKyGNBUtilityLines::onEdit(const KyGePoint3d&, DWORD) {
  writeEnabled();
  CKyGNBEditManager editor;
  editor.SetGrid(m_gridId);
  editor.ShowObject(IID_IKyGNBUtilityLines, ID());
  return S_OK;
}

// The interactive placement belongs to the placement commands, which run it on the added line.
HRESULT CKyGNBUtilityLines::placeObject(DWORD flags, KyrArray<NamedParserVal>*) {
  MObjPtr<IKyObject> transaction;
  if (gpKyObjManager) transaction = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyUndoRecord, 0), false);
  auto* record = GNBFace<IKyUndoRecord>(transaction.p, IID_IKyUndoRecord);
  if (record) record->begin();
  if (!getDbObject()) {
    takeFirstType();
    ERRRET2(gpKyObjManager ? gpKyObjManager->addToDocument(this, nullptr) : E_FAIL);
  }
  (void)flags;
  CKyGNBULPlaceSink sink(this);
  // A cancelled or incomplete placement takes the new object with it.
  if (sink.Run() != S_OK && record) record->cancel(1);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::onErase(bool erasing) {
  if (!erasing) return S_OK;
  MObjPtr<IKyObject> holder;
  if (IKyGNBGrid* g = grid(holder)) {
    g->UpdateLinkedObjects(IID_IKyGNBTrace);
    if (IKyDbObject* db = GNBFace<IKyDbObject>(holder.p, IID_IKyDbObject)) db->removeDependent(ID());
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::onModified(INT_PTR) {
  if (ID().IsNull() || !(m_state & kChanged)) return S_OK;
  m_state &= ~kChanged;
  MObjPtr<IKyObject> holder;
  if (IKyGNBGrid* g = grid(holder)) g->UpdateLinkedObjects(IID_IKyGNBTrace);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::onReactor(IKyObject*, int32_t kind) {
  if (kind == 1) SyncPoint(false);
  else if (kind == 2) {
    writeEnabled();
    m_gridId = kyrWorkID();
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != 256) return 1;
  if (auto* entity = GNBFace<IKyDbEntity>(this, IID_IKyDbEntity))
    entity->setLayer(KyGetStringParam(kParamLayer, 0x8000).c_str());
  if (gpKyStyleManager) {
    setScale(gpKyStyleManager->getDrawingScale(true));
    setUnitScale(gpKyStyleManager->getDrawingScale(false));
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getPlacementMatrix(KyGeMatrix3d& matrix) {
  matrix = KyGeMatrix3d::translation(m_drawPoint.asVector());
  return S_OK;
}

// ---- grips ----

HRESULT CKyGNBUtilityLines::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  const Frame f = frame(false);
  const double w = m_width * f.fx, h = m_height * f.fy;
  const double wz = (m_width + 2 * m_zoneWidth) * f.fx, hz = (m_height + 2 * m_zoneHeight) * f.fy;
  const KyGePoint3d c = m_drawPoint + sectionOffset(h);
  grips.Add(new KyGripData(m_drawPoint, kGripPoint, 0, 0.0, 0));
  if (f.plan) {
    grips.Add(new KyGripData(f.planPoint, kGripPlan, 0, 0.0, 0));
    if (m_drawText) grips.Add(new KyGripData(f.planPoint + m_planLabelOffset, kGripPlanLabel, 0, 0.0, 0));
  }
  grips.Add(new KyGripData(c + KyGeVector3d(w / 2, h / 2, 0), kGripSection, 0, 0.0, 0));
  grips.Add(new KyGripData(c - KyGeVector3d(wz / 2, hz / 2, 0), kGripZone, 0, 0.0, 0));
  if (m_drawText) grips.Add(new KyGripData(m_drawPoint + m_labelOffset, kGripLabel, 0, 0.0, 0));
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getGripPoints(KyrArray<KyGePoint3d>& points) {
  const Frame f = frame(false);
  const double w = m_width * f.fx, h = m_height * f.fy;
  const double wz = (m_width + 2 * m_zoneWidth) * f.fx, hz = (m_height + 2 * m_zoneHeight) * f.fy;
  const KyGePoint3d c = m_drawPoint + sectionOffset(h);
  points.RemoveAll();
  points.Add(m_drawPoint);
  points.Add(c + KyGeVector3d(w / 2, h / 2, 0));
  points.Add(c - KyGeVector3d(wz / 2, hz / 2, 0));
  if (m_drawText) points.Add(m_drawPoint + m_labelOffset);
  if (f.plan) {
    points.Add(f.planPoint);
    if (m_drawText) points.Add(f.planPoint + m_planLabelOffset);
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::moveGrips(KyGripDataArray& grips, const KyGeVector3d& v, DWORD) {
  const Frame f = frame(false);
  writeEnabled();
  for (int32_t i = 0; i < grips.GetSize(); ++i) {
    switch (grips[i]->m_id) {
      case kGripPoint: m_drawPoint += v; m_state |= kChanged; break;
      case kGripPlan: m_drawPoint.x += v.x; m_state |= kChanged; break;
      case kGripPlanLabel: m_planLabelOffset += v; m_labelMoved |= kPlanLabelMoved; break;
      case kGripSection:
        m_width = positive(std::fabs(GNBRound3(m_width + 2 * v.x / f.fx)));
        m_height = positive(std::fabs(GNBRound3(m_height + 2 * v.y / f.fy)));
        m_state |= kChanged;
        break;
      case kGripZone:
        m_zoneWidth = GNBRound3(positive(m_zoneWidth - v.x / f.fx));
        m_zoneHeight = GNBRound3(positive(m_zoneHeight - v.y / f.fy));
        m_state |= kChanged;
        break;
      case kGripLabel: m_labelOffset += v; m_labelMoved |= kLabelMoved; break;
      default: break;
    }
  }
  SyncPoint(true);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& v) {
  const Frame f = frame(false);
  writeEnabled();
  for (int32_t i = 0; i < indices.GetSize(); ++i) {
    switch (indices[i]) {
      case 0: m_drawPoint += v; m_state |= kChanged; break;
      case 1:
        m_zoneWidth = GNBRound3(positive(m_zoneWidth - v.x / f.fx));
        m_zoneHeight = GNBRound3(positive(m_zoneHeight - v.y / f.fy));
        m_state |= kChanged;
        break;
      case 2:
        // The section never shrinks below 1 mm: a negative width would turn the drawing inside out.
        m_width = positive(GNBRound3(m_width - 2 * v.x / f.fx));
        m_height = positive(GNBRound3(m_height - 2 * v.y / f.fy));
        m_state |= kChanged;
        break;
      case 3:
        if (m_drawText) m_labelOffset += v;
        else {
          m_drawPoint.x += v.x;
          m_state |= kChanged;
        }
        break;
      case 4: m_drawPoint.x += v.x; m_state |= kChanged; break;
      case 5: m_planLabelOffset += v; break;
      default: break;
    }
  }
  if (!ID().IsNull()) SyncPoint(true);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getContextMenu(KyContextMenuItemArray& items) {
  items.Add(KyContextMenuItem(LoadModuleText(IDS_GNB_ATTACH).c_str(), L"GNBConnect"));
  return S_OK;
}

// ---- properties ----

HRESULT CKyGNBUtilityLines::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const wchar_t* n : kNames) names.Add(n);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  if (is(name, L"Name")) value = KYRVariant(KyrStringW(m_type.str() + L" " + m_label.str()));
  else if (is(name, L"ULType")) value = KYRVariant(m_type);
  else if (is(name, L"Width")) value = KYRVariant(m_width);
  else if (is(name, L"Height")) value = KYRVariant(m_height);
  else if (is(name, L"ZoneWidth")) value = KYRVariant(m_zoneWidth);
  else if (is(name, L"ZoneHeight")) value = KYRVariant(m_zoneHeight);
  else if (is(name, L"Form")) value = KYRVariant(m_form);
  else if (is(name, L"X")) value = KYRVariant(m_realPoint.x);
  else if (is(name, L"H")) value = KYRVariant(m_realPoint.z);
  else if (is(name, L"ULLabel")) value = KYRVariant(m_label);
  else if (is(name, L"DrawHatch")) value = KYRVariant(m_drawHatch);
  else if (is(name, L"Linkage")) value = KYRVariant(m_linkage);
  else if (is(name, L"DrawText")) value = KYRVariant(m_drawText);
  else if (is(name, L"HatchProps")) {
    m_sectionHatch.extendedProps().setIProperty(kHatchDrawnProp, m_drawHatch ? 100 : 0);
    KyrStringW text;
    KyHatchParamSet(text, m_sectionHatch, 0);
    value = KYRVariant(text);
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  if (is(name, L"Name")) return E_FAIL;
  writeEnabled();
  const double d = value.GetAsDouble();
  auto size = [&](double& field) {
    RETERRIF(!std::isfinite(d), E_INVALIDARG);
    field = GNBRound3(d);
    m_state |= kChanged;
    return S_OK;
  };
  if (is(name, L"ULType")) {
    m_type = value.GetAsString();
    g_GNBManager.GetULType(m_sectionHatch, m_type.c_str());
  } else if (is(name, L"Width")) return size(m_width);
  else if (is(name, L"Height")) return size(m_height);
  else if (is(name, L"ZoneWidth")) return size(m_zoneWidth);
  else if (is(name, L"ZoneHeight")) return size(m_zoneHeight);
  else if (is(name, L"X") || is(name, L"H")) {
    RETERRIF(!std::isfinite(d), E_INVALIDARG);
    (is(name, L"X") ? m_realPoint.x : m_realPoint.z) = GNBRound3(d);
    SyncPoint(false);
    m_state |= kChanged;
  } else if (is(name, L"Form")) {
    m_form = value.GetAsInt();
    m_state |= kChanged;
  } else if (is(name, L"Linkage")) {
    m_linkage = value.GetAsInt();
    m_state |= kChanged;
  } else if (is(name, L"ULLabel")) m_label = value.GetAsString();
  else if (is(name, L"DrawHatch")) m_drawHatch = value.GetAsBool();
  else if (is(name, L"DrawText")) m_drawText = value.GetAsBool();
  else if (is(name, L"HatchProps")) {
    KyrEntityGeometry entry;
    const KyrStringW text = value.GetAsString();
    if (KyHatchParamGet(text.c_str(), entry, 0) >= 0) {  // the count of fields read; negative: no hatch text
      int32_t drawn = 100;
      entry.extendedProps().getIProperty(kHatchDrawnProp, drawn);
      SetSectionHatch(entry);
      m_drawHatch = drawn != 0;
      m_state |= kChanged;
    }
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const KyrStringW sizes = LoadModuleText(4120), look = LoadModuleText(4114), mm = LoadModuleText(4125);
  auto sized = [&](unsigned caption) {
    info.m_sCaption = KyrStringW(LoadModuleText(caption).str() + mm.str());
    info.m_sCategory = sizes;
  };
  auto choices = [&](std::initializer_list<unsigned> ids) {
    KyrStringArray list;
    for (unsigned id : ids) list.Add(LoadModuleText(id));
    info.m_vChoices = KYRVariant(list);
  };
  if (is(name, L"ULType")) {
    info.m_sCaption = LoadModuleText(4056);
    info.m_nKind = 26;
    KyrArray<KyrStringW> names;
    g_GNBManager.GetULTypeNames(names);
    KyrStringArray list;
    bool found = false;
    for (int32_t i = 0; i < names.GetSize(); ++i) {
      list.Add(names[i]);
      found = found || names[i] == m_type;
    }
    if (!found) list.Add(m_type);
    info.m_vChoices = KYRVariant(list);
  } else if (is(name, L"Width")) sized(IDS_GNB_WIDTH);
  else if (is(name, L"Height")) sized(4053);
  else if (is(name, L"ZoneWidth")) sized(4054);
  else if (is(name, L"ZoneHeight")) sized(4055);
  else if (is(name, L"Form")) {
    info.m_sCaption = LoadModuleText(4057);
    info.m_nKind = 23;
    info.m_sCategory = sizes;
    choices({4059, 4058});
  } else if (is(name, L"ULLabel")) info.m_sCaption = LoadModuleText(IDS_GNB_LABEL);
  else if (is(name, L"DrawHatch") || is(name, L"DrawText")) {
    info.m_sCaption = LoadModuleText(is(name, L"DrawHatch") ? 4039u : unsigned(IDS_GNB_LABEL));
    info.m_nKind = 4;
    info.m_sCategory = look;
  } else if (is(name, L"HatchProps")) {
    info.m_sCaption = LoadModuleText(4102);
    info.m_nKind = 46;
    info.m_sCategory = look;
  } else if (is(name, L"Linkage")) {
    info.m_sCaption = LoadModuleText(4093);
    info.m_nKind = 23;
    choices({4107, 4108, 4109});
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : {28010, 28051, 28054, 28053}) ids.Add(id);
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getMarkerProperty(int32_t marker, KyrStringW& name, int32_t& flag) {
  flag = 0;
  if (marker == 4) name = L"ULType";
  else if (marker == 5) name = L"ULLabel";
  else return E_FAIL;
  return S_OK;
}

HRESULT CKyGNBUtilityLines::getTextProperty(int32_t id, int32_t& out) {
  KyrStringW name;
  return getMarkerProperty(id, name, out);
}

void GNBRegisterUtilityLinesClass() {
  if (!gpKyObjManager) return;
  gpKyObjManager->registerClass(IID_IKyGNBUtilityLines, CreateAnything<CKyGNBUtilityLines>,
                                LoadModuleText(IDS_GNB_UL_CLASS).c_str(), 539, L"HddUtilityLine", 0, nullptr);
}
