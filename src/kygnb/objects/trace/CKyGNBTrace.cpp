// The bore trace: grid link, stream, properties and the entity's life in a document.
#include "commands/GNBPlaceSinks.h"
#include "CKyGNBTrace.h"

#include <cmath>
#include <cstdio>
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
constexpr int32_t kParamLayer = 28030;
constexpr int32_t kHatchDrawnProp = 259;
constexpr WORD kVertexMajor = 1;
// More vertices than this in one block is not a drawing but damage.
constexpr int32_t kMaxVertices = 10000000;
enum : unsigned {
  IDS_TRACE = 4115, IDS_LABEL_STEP = 4068, IDS_SHAFT_DIAMETER = 4069, IDS_SHAFT_Y = 4070, IDS_SHAFT_H = 4071,
  IDS_MIN_RADIUS = 4065, IDS_TRACE_TYPE = 4072, IDS_DESIGN = 4062, IDS_ACTUAL = 4063, IDS_DRAW_HATCH = 4039,
  IDS_TRACE_LINE = 4116, IDS_CRITICAL_R = 4076, IDS_DRAW_SHAFT = 4096, IDS_PICKETS = 4137, IDS_PICKET_DEEP = 4153,
  IDS_HATCH_PROPS = 4102, IDS_SHAFT = 4113, IDS_REPRESENTATION = 4114, IDS_UNIT_MM = 4125,
  IDS_ZONE_CONFLICT = 4154, IDS_BEND_CONFLICT = 4155
};
constexpr const wchar_t* kNames[] = {L"Name", L"LabelStep", L"ShaftDiameter", L"ShaftOffsetY", L"ShaftOffsetH",
                                     L"MinRadius", L"TraceType", L"DrawHatch", L"DrawTraceLine", L"DrawCriticalR",
                                     L"DrawShaft", L"HatchProps", L"DrawPickets", L"Length", L"DrawPicketDeep"};
struct FlagName {
  const wchar_t* name;
  int32_t flag;
  unsigned caption;
};
constexpr FlagName kFlags[] = {{L"DrawTraceLine", CKyGNBTrace::kDrawTraceLine, IDS_TRACE_LINE},
                               {L"DrawCriticalR", CKyGNBTrace::kDrawCriticalR, IDS_CRITICAL_R},
                               {L"DrawShaft", CKyGNBTrace::kDrawShaft, IDS_DRAW_SHAFT},
                               {L"DrawPickets", CKyGNBTrace::kDrawPickets, IDS_PICKETS},
                               {L"DrawPicketDeep", CKyGNBTrace::kDrawPicketDeep, IDS_PICKET_DEEP}};

bool is(const wchar_t* name, const wchar_t* what) { return name && std::wcscmp(name, what) == 0; }
const FlagName* flagOf(const wchar_t* name) {
  for (const FlagName& f : kFlags)
    if (is(name, f.name)) return &f;
  return nullptr;
}
KyrStringW withUnit(unsigned caption, unsigned unit) {
  return KyrStringW(LoadModuleText(caption).str() + LoadModuleText(unit).str());
}

void writeVertices(IKyrStream* s, const GNBTraceVertexArray& vertices) {
  s->putVersion(kVertexMajor, 0);
  s->putDword(DWORD(vertices.GetSize()));
  for (int32_t i = 0; i < vertices.GetSize(); ++i) {
    const GNBTraceVertex& v = vertices[i];
    s->putPoint(v.point);
    s->putPoint(v.drawPoint);
    s->putDouble(v.radius);
    s->putDouble(v.maxRadius);
    s->putDword(DWORD(v.kind));
    s->putDword(DWORD(v.mark));
  }
  s->writeVersionBlockEnd();
}

HRESULT readVertices(IKyrStream* s, GNBTraceVertexArray& vertices) {
  WORD major = 0;
  ERRRET2(s->getVersion(major));
  if (major > kVertexMajor) {
    s->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  int32_t count = 0;
  s->getDword(count);
  // A count beyond what the stream can hold (six items of at least a byte each) is damage.
  if (count < 0 || count > kMaxVertices) {
    s->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  vertices.SetSize(count);
  for (int32_t i = 0; i < count && s->getError() == S_OK; ++i) {
    GNBTraceVertex& v = vertices[i];
    s->getPoint(v.point);
    s->getPoint(v.drawPoint);
    s->getDouble(v.radius);
    s->getDouble(v.maxRadius);
    s->getDword(v.kind);
    s->getDword(v.mark);
  }
  s->readVersionBlockEnd();
  return s->getError() == S_OK ? S_OK : KYR_E_NEWER_VERSION;
}
}  // namespace

double GNBTraceVertex::EffectiveRadius(double minRadius) {
  if (std::fabs(radius) > maxRadius) return maxRadius;
  if (minRadius > std::fabs(radius)) radius = minRadius;
  if (radius < 0.0) return std::fabs(radius);
  radius = maxRadius;
  return radius;
}

CKyGNBTrace::CKyGNBTrace() : m_startTangent(0, 0, 0), m_endTangent(0, 0, 0) {
  RegisterInterface(IID_IKyGNBTrace, static_cast<IKyGNBTrace*>(this));
  m_shaftHatch = GNBDefaultHatch();
  m_shaftHatch.setColor(65280);
}

IKyGNBGrid* CKyGNBTrace::grid(MObjPtr<IKyObject>& holder) const {
  if (m_gridId.IsNull() || !gpKyObjManager) return nullptr;
  holder = MObjPtr<IKyObject>(gpKyObjManager->getObject(m_gridId), false);
  return GNBFace<IKyGNBGrid>(holder.p, IID_IKyGNBGrid);
}

HRESULT CKyGNBTrace::AttachToGrid(const kyrWorkID& gridId, int flag) {
  {
    MObjPtr<IKyObject> old;
    if (grid(old))
      if (IKyDbObject* db = GNBFace<IKyDbObject>(old.p, IID_IKyDbObject)) db->removeDependent(ID());
  }
  MObjPtr<IKyObject> holder(gpKyObjManager ? gpKyObjManager->getObject(gridId) : nullptr, false);
  IKyGNBGrid* g = GNBFace<IKyGNBGrid>(holder.p, IID_IKyGNBGrid);
  if (!g) return S_OK;
  writeEnabled();
  if (auto* e = GNBFace<IKyEntity>(holder.p, IID_IKyEntity)) setScale(e->getScale());
  if (m_name.IsEmpty()) {
    kyrWorkIDArray traces;
    g->GetLinkedObjects(traces, IID_IKyGNBTrace, false);
    int32_t n = 0;
    for (int32_t i = 0; i < traces.GetSize(); ++i)
      if (!(traces[i] == ID())) ++n;
    wchar_t buffer[256];
    std::swprintf(buffer, 256, L"%ls %d", LoadModuleText(IDS_TRACE).c_str(), int(n + 1));
    m_name = buffer;
  }
  m_gridId = gridId;
  if (IKyDbObject* db = GNBFace<IKyDbObject>(holder.p, IID_IKyDbObject)) db->addDependent(ID());
  SyncPoints(flag == 0);
  m_state |= kRebuild;
  return S_OK;
}

HRESULT CKyGNBTrace::GetVertices(KyrArray<KyGePoint3d>& points, bool drawing) {
  points.RemoveAll();
  for (int32_t i = 0; i < m_vertices.GetSize(); ++i) points.Add(drawing ? m_vertices[i].drawPoint : m_vertices[i].point);
  return S_OK;
}

HRESULT CKyGNBTrace::GetShaftHatch(KyrEntityGeometry& hatch) {
  hatch = m_shaftHatch;
  return S_OK;
}

HRESULT CKyGNBTrace::SetShaftHatch(const KyrEntityGeometry& hatch) {
  writeEnabled();
  m_shaftHatch = hatch;
  return S_OK;
}

void CKyGNBTrace::SetTangents(const KyGeVector3d& start, bool startFixed, const KyGeVector3d& end, bool endFixed) {
  writeEnabled();
  m_startTangent = start;
  m_startTangentFixed = startFixed;
  m_endTangent = end;
  m_endTangentFixed = endFixed;
  m_state |= kRebuild;
}

// ---- stream ----

HRESULT CKyGNBTrace::onWrite(IKyrStream* s) {
  RETERRIF(!s, E_POINTER);
  ERRRET2(s->putVersion(kMajor, 0));
  s->putWorkID(m_gridId);
  s->putGEArr(m_segments);
  writeVertices(s, m_vertices);
  s->putDouble(m_minRadius);
  s->putDouble(m_shaftDiameter);
  s->putBool(m_startTangentFixed);
  s->putBool(m_endTangentFixed);
  s->putVector(m_startTangent);
  s->putVector(m_endTangent);
  s->putGE(m_shaftHatch);
  s->putBool(m_drawHatch);
  s->putBool(m_isDesign);
  s->putDword(DWORD(m_drawFlags));
  s->putDouble(m_labelStep);
  s->putDouble(m_shaftOffsetH);
  s->putDouble(m_shaftOffsetY);
  s->putGE(m_spareGeometry);
  s->putGEArr(m_spareGeometryList);
  writeVertices(s, m_tracePoints);
  s->putString(m_name.c_str(), -1);
  s->putDouble(m_length);
  s->writeVersionBlockEnd();
  return s->getError();
}

HRESULT CKyGNBTrace::onRead(IKyrStream* s) {
  RETERRIF(!s, E_POINTER);
  WORD major = 0;
  ERRRET2(s->getVersion(major));
  if (major > kMajor) {
    s->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  s->getWorkID(m_gridId);
  s->getGEArr(m_segments);
  if (const HRESULT hr = readVertices(s, m_vertices); hr != S_OK) return hr;
  s->getDouble(m_minRadius);
  s->getDouble(m_shaftDiameter);
  s->getBool(m_startTangentFixed);
  s->getBool(m_endTangentFixed);
  s->getVector(m_startTangent);
  s->getVector(m_endTangent);
  s->getGE(m_shaftHatch);
  s->getBool(m_drawHatch);
  s->getBool(m_isDesign);
  s->getDword(m_drawFlags);
  s->getDouble(m_labelStep);
  s->getDouble(m_shaftOffsetH);
  s->getDouble(m_shaftOffsetY);
  s->getGE(m_spareGeometry);
  s->getGEArr(m_spareGeometryList);
  if (const HRESULT hr = readVertices(s, m_tracePoints); hr != S_OK) return hr;
  s->getString(m_name);
  s->getDouble(m_length);
  s->readVersionBlockEnd();
  return s->getError();
}

// ---- entity operations ----

HRESULT CKyGNBTrace::onTransform(const KyGeMatrix3d&) {
  writeEnabled();
  return S_OK;
}

HRESULT CKyGNBTrace::onEdit(const KyGePoint3d&, DWORD) {
  CKyGNBEditManager editor;
  editor.SetGrid(m_gridId);
  editor.ShowObject(IID_IKyGNBTrace, ID());
  return S_OK;
}

// The interactive placement belongs to the placement commands, which run it on the added trace.
HRESULT CKyGNBTrace::placeObject(DWORD flags, KyrArray<NamedParserVal>*) {
  MObjPtr<IKyObject> transaction;
  if (gpKyObjManager) transaction = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyUndoRecord, 0), false);
  auto* record = GNBFace<IKyUndoRecord>(transaction.p, IID_IKyUndoRecord);
  if (record) record->begin();
  if (!getDbObject()) {
    ERRRET2(gpKyObjManager ? gpKyObjManager->addToDocument(this, nullptr) : E_FAIL);
  }
  (void)flags;
  CTracePlaceSink sink(this);
  // A cancelled or incomplete placement takes the new object with it.
  if (sink.Run() != S_OK && record) record->cancel(1);
  return S_OK;
}

HRESULT CKyGNBTrace::onErase(bool erasing) {
  if (!erasing) return S_OK;
  MObjPtr<IKyObject> holder;
  if (IKyGNBGrid* g = grid(holder)) {
    g->UpdateLinkedObjects(IID_KyGNBReportTable);
    if (IKyDbObject* db = GNBFace<IKyDbObject>(holder.p, IID_IKyDbObject)) db->removeDependent(ID());
  }
  return S_OK;
}

HRESULT CKyGNBTrace::onModified(INT_PTR) {
  if (m_state & kRebuild) Rebuild();
  if (!ID().IsNull() && !(m_state & kDetached) && (m_state & kTellGrid)) {
    m_state &= ~kTellGrid;
    MObjPtr<IKyObject> holder;
    if (IKyGNBGrid* g = grid(holder)) g->UpdateLinkedObjects(IID_KyGNBReportTable);
  }
  m_state &= ~kTellGrid;
  return S_OK;
}

HRESULT CKyGNBTrace::onReactor(IKyObject*, int32_t kind) {
  if (kind == 1) SyncPoints(false);
  else if (kind == 2) {
    writeEnabled();
    m_gridId = kyrWorkID();
  }
  return S_OK;
}

HRESULT CKyGNBTrace::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code == 1) return S_OK;
  if (code != 256) return S_FALSE;
  if (auto* entity = GNBFace<IKyDbEntity>(this, IID_IKyDbEntity))
    entity->setLayer(KyGetStringParam(kParamLayer, 0x8000).c_str());
  if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
  return S_OK;
}

HRESULT CKyGNBTrace::getContextMenu(KyContextMenuItemArray& items) {
  items.Add(KyContextMenuItem(LoadModuleText(IDS_GNB_ATTACH).c_str(), L"GNBConnect"));
  return S_OK;
}

// ---- properties ----

HRESULT CKyGNBTrace::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const wchar_t* n : kNames) names.Add(n);
  return S_OK;
}

HRESULT CKyGNBTrace::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  if (is(name, L"Name")) value = KYRVariant(m_name);
  else if (is(name, L"LabelStep")) value = KYRVariant(m_labelStep);
  else if (is(name, L"ShaftDiameter")) value = KYRVariant(m_shaftDiameter);
  else if (is(name, L"ShaftOffsetY")) value = KYRVariant(m_shaftOffsetY);
  else if (is(name, L"ShaftOffsetH")) value = KYRVariant(m_shaftOffsetH);
  else if (is(name, L"MinRadius")) value = KYRVariant(m_minRadius);
  else if (is(name, L"TraceType")) value = KYRVariant(LoadModuleText(m_isDesign ? IDS_DESIGN : IDS_ACTUAL));
  else if (is(name, L"DrawHatch")) value = KYRVariant(m_drawHatch);
  else if (const FlagName* f = flagOf(name)) value = KYRVariant((m_drawFlags & f->flag) != 0);
  else if (is(name, L"Length")) value = KYRVariant(m_length);
  else if (is(name, L"HatchProps")) {
    m_shaftHatch.extendedProps().setIProperty(kHatchDrawnProp, m_drawHatch ? 100 : 0);
    KyrStringW text;
    KyHatchParamSet(text, m_shaftHatch, 0);
    value = KYRVariant(text);
  } else if (is(name, L"Collision")) {
    std::wstring text;
    if (m_drawFlags & kZoneConflict) text += L"\n" + LoadModuleText(IDS_ZONE_CONFLICT).str();
    if (m_drawFlags & kBendConflict) text += L"\n" + LoadModuleText(IDS_BEND_CONFLICT).str();
    value = KYRVariant(KyrStringW(text));
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBTrace::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  writeEnabled();
  const double d = value.GetAsDouble();
  const bool number = is(name, L"LabelStep") || is(name, L"ShaftDiameter") || is(name, L"ShaftOffsetY") ||
                      is(name, L"ShaftOffsetH") || is(name, L"MinRadius");
  RETERRIF(number && !std::isfinite(d), E_INVALIDARG);
  if (is(name, L"Name")) {
    m_name = value.GetAsString();
    if (m_name.IsEmpty()) m_name = LoadModuleText(IDS_TRACE);
    m_state |= kTellGrid;
  } else if (is(name, L"LabelStep")) {
    m_labelStep = std::max(GNBRound3(d), 0.5);
    m_state |= kTellGrid;
  } else if (is(name, L"ShaftDiameter")) {
    m_shaftDiameter = GNBRound3(d);
    m_state |= kTellGrid;
  } else if (is(name, L"ShaftOffsetY") || is(name, L"ShaftOffsetH")) {
    (is(name, L"ShaftOffsetY") ? m_shaftOffsetY : m_shaftOffsetH) = std::min(d, m_shaftDiameter / 2);
    m_state |= kTellGrid;
  } else if (is(name, L"MinRadius")) {
    m_minRadius = GNBRound3(d);
    m_state |= kRebuild;
  } else if (is(name, L"TraceType")) {
    m_isDesign = value.GetAsString() == LoadModuleText(IDS_DESIGN);
    m_state |= kTellGrid;
  } else if (is(name, L"DrawHatch")) {
    m_drawHatch = value.GetAsBool();
  } else if (const FlagName* f = flagOf(name)) {
    if (value.GetAsBool()) m_drawFlags |= f->flag;
    else m_drawFlags &= ~f->flag;
  } else if (is(name, L"HatchProps")) {
    KyrEntityGeometry entry;
    const KyrStringW text = value.GetAsString();
    if (KyHatchParamGet(text.c_str(), entry, 0) >= 0) {  // the count of fields read; negative: no hatch text
      int32_t drawn = 100;
      entry.extendedProps().getIProperty(kHatchDrawnProp, drawn);
      SetShaftHatch(entry);
      m_drawHatch = drawn != 0;
    }
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBTrace::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const KyrStringW trace = LoadModuleText(IDS_TRACE), look = LoadModuleText(IDS_REPRESENTATION),
                   shaft = LoadModuleText(IDS_SHAFT);
  if (is(name, L"Name")) info.m_sCategory = trace;
  else if (is(name, L"LabelStep")) {
    info.m_sCaption = withUnit(IDS_LABEL_STEP, IDS_GNB_UNIT_M);
    info.m_sCategory = look;
  } else if (is(name, L"ShaftDiameter") || is(name, L"ShaftOffsetY") || is(name, L"ShaftOffsetH")) {
    info.m_sCaption = withUnit(is(name, L"ShaftDiameter") ? IDS_SHAFT_DIAMETER
                               : is(name, L"ShaftOffsetY") ? IDS_SHAFT_Y
                                                           : IDS_SHAFT_H,
                               IDS_UNIT_MM);
    info.m_sCategory = shaft;
  } else if (is(name, L"MinRadius")) {
    info.m_sCaption = withUnit(IDS_MIN_RADIUS, IDS_GNB_UNIT_M);
    info.m_sCategory = trace;
  } else if (is(name, L"TraceType")) {
    info.m_sCaption = LoadModuleText(IDS_TRACE_TYPE);
    info.m_sCategory = trace;
    info.m_nKind = 22;
    KyrStringArray list;
    list.Add(LoadModuleText(IDS_DESIGN));
    list.Add(LoadModuleText(IDS_ACTUAL));
    info.m_vChoices = KYRVariant(list);
  } else if (is(name, L"DrawHatch")) {
    info.m_sCaption = LoadModuleText(IDS_DRAW_HATCH);
    info.m_sCategory = look;
    info.m_nKind = 4;
  } else if (const FlagName* f = flagOf(name)) {
    info.m_sCaption = LoadModuleText(f->caption);
    info.m_sCategory = look;
    info.m_nKind = 4;
  } else if (is(name, L"HatchProps")) {
    info.m_sCaption = LoadModuleText(IDS_HATCH_PROPS);
    info.m_sCategory = shaft;
    info.m_nKind = 46;
  } else if (is(name, L"Length")) {
    info.m_sCaption = LoadModuleText(IDS_GNB_LENGTH);
  } else if (!is(name, L"Collision")) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBTrace::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : {28010, 28031, 28032, 28034, 28033, 28035, 28036}) ids.Add(id);
  return S_OK;
}

HRESULT CKyGNBTrace::getMarkerProperty(int32_t, KyrStringW&, int32_t& flag) {
  flag = 0;
  return E_FAIL;
}

HRESULT CKyGNBTrace::getTextProperty(int32_t, int32_t& out) {
  out = 0;
  return E_FAIL;
}

void GNBRegisterTraceClass() {
  if (!gpKyObjManager) return;
  gpKyObjManager->registerClass(IID_IKyGNBTrace, CreateAnything<CKyGNBTrace>,
                                LoadModuleText(IDS_GNB_TRACES_CLASS).c_str(), 537,
                                L"HddTrace", 0, nullptr);
}
