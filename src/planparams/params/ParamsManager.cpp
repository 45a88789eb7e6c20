// The parameters manager: defaults, the profile's general record, the drawings' plan blocks, the
// parameter files and the events that keep the blocks current.
#include "params/ParamsManager.h"

#include <filesystem>

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyDocumentParams.h"
#include "module/QDParamsResources.h"
#include "module/TextJoin.h"
#include "qdcore/QDLegacyStream.h"
#include "qdparams/IQDManager.h"
#include "wincompat/kyrpath.h"
#include "module/Held.h"

namespace {
QDPlanObjectFactsFn g_planObjectFacts = nullptr;

DWORD productKind() { return gpKyContext ? gpKyContext->getProductKind() : 0; }
bool listensToDrawings() { return productKind() == 8 || productKind() == 32; }

kyrWorkID drawingKey(IKyDocument* doc) { return doc ? doc->ID() : kyrWorkID(); }

struct LayerDefault {
  UINT name;
  int32_t colour;
};
// By layer kind. Line and point objects get no colour from the defaults; they start at 0.
constexpr LayerDefault kLayerDefaults[kQDLayerKindCount] = {
    {10226, 42405},    {10227, 0xFFBF00}, {10229, 255},      {10230, 255},      {10231, 0xFF80FF}, {10234, 0xFF0000},
    {10232, 65280},    {10233, 65280},    {10243, 65280},    {10228, 65280},    {10245, 65280},    {5003, 16339817},
    {5007, 0xFF0000},  {5008, 65280},     {10265, 0xFF00FF}, {10500, 0},        {10442, 0xFF0000}, {10443, 65280},
    {10444, 0xFF00FF}, {10445, 0},        {5000, 65280},     {10554, 0},        {10555, 0},        {10634, 0xFF0000},
    {10635, 0},        {10636, 0},        {10040, 0},        {10226, 42405}};
}  // namespace

void SetPlanObjectFacts(QDPlanObjectFactsFn fn) { g_planObjectFacts = fn; }

kyrWorkIDArray* OrderListOfKind(QDPlanParams& params, int32_t kind) {
  switch (kind) {
    case 6: case 22: case 27: case 44: return &params.roomOrder;
    case 30: case 31: case 33: case 34: return &params.landOrder;
    case 38: case 39: return &params.lineOrder;
    default: return nullptr;
  }
}

void UpdateObjectOrder(QDPlanParams& params, int32_t kind, const kyrWorkID& id, bool hasRelated, QDObjectEvent event) {
  kyrWorkIDArray* list = OrderListOfKind(params, kind);
  // An empty order stays empty: it stands for the default order.
  if (!list || list->GetSize() == 0) return;
  int32_t at = -1;
  if (!list->Find(id, at)) at = -1;
  switch (event) {
    case QDObjectEvent::kAdded:
      if (!hasRelated) list->Add(id);
      break;
    case QDObjectEvent::kChanged:
      if (kind == 38 || kind == 39) break;
      if (at >= 0 && hasRelated) list->RemoveAt(at);
      if (at < 0 && !hasRelated) list->Add(id);
      break;
    case QDObjectEvent::kErased:
      if (!hasRelated && at >= 0) list->RemoveAt(at);
      break;
  }
}

// ---- defaults ----

HRESULT QDParamsManager::InitPlanParams(QDPlanParams& p, bool builtInOnly) {
  p.recognizeWalls = p.recognizeObjects = p.recognizeStairs = p.recognizeColumns = p.commonPageApplied = true;
  p.recognizeRooms = p.recognizeTexts = false;
  p.traceMode = 0, p.recognizeMode = 1;
  p.useLayerInfo = p.sketchMode = false, p.autoAttach = p.commonPageApplied2 = true;
  p.maxLineWidth = 0.1, p.minLineLength = 0.07, p.maxLineBreak = 0.1, p.rasterChain = true;
  p.recognitionTextHeight = 0.4, p.onlyTextAreas = false, p.orthogonalizeText = true;
  p.maxWallWidth = 0.7, p.minWallLength = 0.55, p.maxWallBreak = 1.4, p.maxCleanup = 0.7;
  p.exactWallWidth = false, p.orthogonalizeWalls = p.wallChain = p.wallOption = true;
  p.minStairSteps = 6, p.useWallEdges = true, p.recognizeRoomDescriptions = false;
  p.maxWallGap = 0.5, p.minRoomArea = 0.5, p.continuousRoomNumbering = false;
  p.wallLayersRestricted = p.columnLayersRestricted = p.objectLayersRestricted = p.stairLayersRestricted =
      p.roomLayersRestricted = false;
  for (KyrStringArray* list : {&p.wallLayers, &p.columnLayers, &p.objectLayers, &p.stairLayers, &p.roomLayers})
    list->RemoveAll();
  p.drawingUnits = 1, p.linearUnitType = 2, p.linearPrecision = 2, p.areaUnitType = 1, p.areaPrecision = 1;
  p.formulaPrecision = 2, p.areaSuffix.Empty();
  p.makeOpenings = true, p.smoothingDistance = 0.01;
  p.smoothing = p.conjugate = p.removeJunks = p.cleanup = true, p.cutObjects = false, p.hatchObjects = true;
  p.exportNodeStorage = false, p.documentSwitch = true, p.extraSwitch = false, p.compatibilityMode = false;
  for (int k = 0; k < kQDLayerKindCount; ++k) {
    p.layerNames[k] = LoadResString(kLayerDefaults[k].name);
    p.layerColors[k] = kLayerDefaults[k].colour;
  }
  p.textHeight = 0.4, p.textStyle.Empty();
  for (int i = 0; i < 5; ++i) p.switchLayers[i] = productKind() == 32 ? KyrStringW() : LoadResString(UINT(10221 + i));
  p.libraryFiles.RemoveAll();
  const KyrStringW folder = m_owner ? m_owner->GetLibrariesFolder() : KyrStringW();
  if (productKind() == 2) {
    p.libraryFiles.Add(Join(folder, L"vesk.vrl"));
  } else {
    for (const wchar_t* name : {L"FloorPlan6.vrl", L"Properties6.vrl", L"Mains6.vrl"}) p.libraryFiles.Add(Join(folder, name));
  }
  p.dimLineGap = 0.6, p.minDimValue = 0.5, p.maxParallelDimDifference = 0.65, p.minDimArea = 1.0, p.minTagLength = 5.0;
  p.breakA = 0.06888, p.breakB = 0.09944, p.breakC = 0.02624, p.breakGap = 2.0;
  p.hideContourRooms = p.hideContourFlats = p.hideContourFloors = p.hideContourBuildings = p.hideContourLandParts =
      p.hideContourLands = true;
  p.namedValues.clear();
  p.landOrderDirection = p.roomOrderDirection = p.lineOrderDirection = 0;
  for (bool& flag : p.optionFlags) flag = false;
  p.syncFlatNumberWithAddress = true;
  p.landOrder.RemoveAll(), p.roomOrder.RemoveAll(), p.lineOrder.RemoveAll();
  if (builtInOnly) return S_OK;
  QDGeneralParams scratch;
  return LoadProfileParams(L"", scratch, p);
}

HRESULT QDParamsManager::InitGeneralParams(QDGeneralParams& g, bool builtInOnly) {
  g.generalFactor = 0.7;
  g.useClassifierValuesOnly = false, g.autoRegen = true, g.showPopupTips = true;
  g.elementDefaults.clear();
  g.useNewCutter = true, g.generalSwitch = false, g.tagsAsObjects = false;
  if (builtInOnly) return S_OK;
  QDPlanParams scratch;
  return LoadProfileParams(L"", g, scratch);
}

void QDParamsManager::ApplyToDrawing(const QDPlanParams& params, IKyDocument* doc) {
  if (productKind() != 8 || !doc) return;
  KyrWorkingDocScope working(doc);
  LOGERR2(kyrSetDocumentParam(doc, 8001, 2 * params.breakA, kyDocParamOwn));
  LOGERR2(kyrSetDocumentParam(doc, 8002, params.breakB, kyDocParamOwn));
  LOGERR2(kyrSetDocumentParam(doc, 8004, params.breakC, kyDocParamOwn));
}

// ---- profile files ----

KyrStringW QDParamsManager::configFile(const wchar_t* name) {
  return Join(m_owner ? m_owner->GetConfigFolder() : KyrStringW(), name);
}

std::wstring QDParamsManager::currentProfileName() {
  if (!m_owner) return {};
  MObjPtr<IKyQDProfile> profile = Held(m_owner->GetCurrentProfile());
  return profile.p ? profile->GetName() : L"";
}

IKyDocument* QDParamsManager::workingDrawing() { return gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr; }

HRESULT QDParamsManager::LoadProfileParams(const wchar_t* profile, QDGeneralParams& general, QDPlanParams& plan) {
  if (productKind() == 2) {
    const KyrStringW path = gpKyContext ? gpKyContext->getPath(68) : KyrStringW();
    return ReadParamsFile(path.c_str(), general, plan);
  }
  if (profile && *profile) {
    const HRESULT hr = ReadParamsFile(Join(configFile(profile), L".dat").c_str(), general, plan);
    if (SUCCEEDED(hr)) return hr;
  }
  return ReadParamsFile(configFile(L"default.dat").c_str(), general, plan);
}

HRESULT QDParamsManager::SaveProfileParams(const wchar_t* profile, const QDGeneralParams& general,
                                           const QDPlanParams& plan) {
  if (productKind() == 2) {
    const KyrStringW path = gpKyContext ? gpKyContext->getPath(68) : KyrStringW();
    // The fixed file lives in the user's settings folder, whose sub-folder may not exist yet.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(kyrNativePath(path.c_str())).parent_path(), ignored);
    return WriteParamsFile(path.c_str(), general, plan);
  }
  if (!profile || !*profile) return E_FAIL;
  return WriteParamsFile(Join(configFile(profile), L".dat").c_str(), general, plan);
}

// ---- parameter files ----

HRESULT QDParamsManager::WriteParamsFile(const wchar_t* path, const QDGeneralParams& general,
                                         const QDPlanParams& plan) {
  m_drawingParams.erase(kyrWorkID());
  MObjPtr<IKyrStream> outer = Held(kyrCreateStream());
  MObjPtr<IKyrStream> inner = Held(kyrCreateStream());
  RETERRIF(!outer.p || !inner.p, E_FAIL);
  ERRRET2(WritePlanBlock(inner, plan));
  ERRRET2(WriteGeneralRecord(outer, general));
  outer->putStream(inner);
  // The file is replaced only once its new content is complete; a failed write is reported.
  ERRRET2(outer->saveToFile(path, kQDParamsFileSignature));
  return S_OK;
}

HRESULT QDParamsManager::ReadParamsFile(const wchar_t* path, QDGeneralParams& general, QDPlanParams& plan) {
  InitGeneralParams(general, true);
  InitPlanParams(plan, true);
  RETERRIF(!path || !*path, E_FAIL);
  MObjPtr<IKyrStream> outer = Held(kyrCreateStream());
  RETERRIF(!outer.p, E_FAIL);
  DWORD signature = 0;
  if (outer->loadFromFile(path, &signature) == S_OK && signature == kQDParamsFileSignature) {
    outer->seekStart();
    WORD major = 0;
    if (outer->getVersion(major) == S_OK && major == 1) {
      outer->seekStart();
      const HRESULT hr = ReadGeneralRecord(outer, general);
      if (FAILED(hr) && hr != E_FAIL) return hr;
      if (SUCCEEDED(hr)) {
        MObjPtr<IKyrStream> inner = Held(kyrCreateStream());
        if (inner.p && outer->getStream(inner.p) == S_OK) {
          inner->seekStart();
          LOGERR2(ReadPlanBlock(inner, plan));
        }
        return S_OK;
      }
    }
  }
  CoreRef<IMStream> legacy(CreateIMStream(path));
  if (legacy.p && ReadLegacyPlanParams(legacy, plan) == S_OK) return S_OK;
  return E_FAIL;
}

// ---- the records the manager keeps ----

HRESULT QDParamsManager::Activate(bool on) {
  if (on) {
    m_loadedProfile = currentProfileName();
    QDPlanParams scratch;
    LoadProfileParams(m_loadedProfile.c_str(), m_generalParams, scratch);
    m_generalChanged = false;
    if (gpKyContext && listensToDrawings() && !m_attached)
      m_attached = SUCCEEDED(gpKyContext->AttachEventsSink(this, 0, nullptr));
    return S_OK;
  }
  if (m_generalChanged) {
    const QDPlanParams plan = *GetDrawingParams(nullptr);
    // A failed save keeps the mark, so that a later save tries again.
    const HRESULT hr = SaveProfileParams(m_loadedProfile.c_str(), m_generalParams, plan);
    LOGERR2(hr);
    if (SUCCEEDED(hr)) m_generalChanged = false;
  }
  if (gpKyContext && m_attached) {
    gpKyContext->DetachEventsSink(this, 0);
    m_attached = false;
  }
  return S_OK;
}

QDGeneralParams* QDParamsManager::GetGeneralParams() {
  const std::wstring name = currentProfileName();
  if (name != m_loadedProfile) {
    if (m_generalChanged) {
      const HRESULT hr = SaveProfileParams(m_loadedProfile.c_str(), m_generalParams, *GetDrawingParams(workingDrawing()));
      LOGERR2(hr);
      m_generalChanged = FAILED(hr);
    }
    QDPlanParams scratch;
    LoadProfileParams(name.c_str(), m_generalParams, scratch);
    m_loadedProfile = name;
  }
  return &m_generalParams;
}

HRESULT QDParamsManager::SetGeneralParams(const QDGeneralParams& params) {
  const std::wstring name = currentProfileName();
  if (name != m_loadedProfile) {
    if (m_generalChanged) {
      // A failed save keeps the mark, so that a later save tries again.
      const HRESULT hr = SaveProfileParams(m_loadedProfile.c_str(), m_generalParams, *GetDrawingParams(workingDrawing()));
      LOGERR2(hr);
    }
    m_loadedProfile = name;
  }
  m_generalParams = params;
  m_generalChanged = true;
  return S_OK;
}

bool QDParamsManager::HasDrawingParams(IKyDocument* doc) const { return m_drawingParams.count(drawingKey(doc)) > 0; }

QDPlanParams* QDParamsManager::GetDrawingParams(IKyDocument* doc) {
  const kyrWorkID key = drawingKey(doc);
  auto it = m_drawingParams.find(key);
  if (it != m_drawingParams.end()) return &it->second;
  QDPlanParams block;
  InitPlanParams(block, false);
  bool fromDrawing = false;
  if (doc) {
    MObjPtr<IKyrStream> stream = Held(kyrCreateStream());
    if (stream.p && doc->readNamedData(kQDParamsNamedData, stream) == S_OK) {
      stream->seekStart();
      fromDrawing = ReadPlanBlock(stream, block) == S_OK;
    }
    ApplyToDrawing(block, doc);
  }
  if (!fromDrawing) {
    const std::wstring profile = currentProfileName();
    if (!profile.empty()) {
      QDGeneralParams scratch;
      LoadProfileParams(profile.c_str(), scratch, block);
    }
  }
  return &m_drawingParams.emplace(key, block).first->second;
}

HRESULT QDParamsManager::SetDrawingParams(const QDPlanParams& params, IKyDocument* doc) {
  m_drawingParams[drawingKey(doc)] = params;
  if (doc) {
    MObjPtr<IKyrStream> stream = Held(kyrCreateStream());
    HRESULT hr = stream.p ? WritePlanBlock(stream, params) : E_OUTOFMEMORY;
    if (SUCCEEDED(hr)) hr = doc->writeNamedData(kQDParamsNamedData, stream);
    LOGERR2(hr);
  }
  ApplyToDrawing(params, doc);
  return S_OK;
}

// ---- events ----

HRESULT QDParamsManager::onDocumentOpened(IKyDocument* doc, bool, int) {
  GetDrawingParams(doc);
  return S_OK;
}

HRESULT QDParamsManager::onDocumentClosing(IKyDocument* doc, bool) {
  m_drawingParams.erase(drawingKey(doc));
  return S_OK;
}

HRESULT QDParamsManager::onObjectEvent(const kyrWorkID& id, QDObjectEvent event) {
  QDPlanObjectFacts facts;
  if (!g_planObjectFacts || !g_planObjectFacts(id, facts)) return 1;
  if (!OrderListOfKind(*GetDrawingParams(facts.drawing), facts.kind)) return S_OK;
  UpdateObjectOrder(*GetDrawingParams(facts.drawing), facts.kind, id, facts.hasRelatedObjects, event);
  return S_OK;
}

HRESULT QDParamsManager::onObjectAppended(const kyrWorkID& id) { return onObjectEvent(id, QDObjectEvent::kAdded); }
HRESULT QDParamsManager::onObjectModified(const kyrWorkID& id) { return onObjectEvent(id, QDObjectEvent::kChanged); }
HRESULT QDParamsManager::onObjectErased(const kyrWorkID& id) { return onObjectEvent(id, QDObjectEvent::kErased); }
