// The module's life cycle.
#include "module/arxmain.h"

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/KYRVariant.h"
#include "kyui/kyui.h"
#include "kyxml/KyXml.h"
#include "manager/QDManager.h"
#include "module/QDParamsResources.h"
#include "module/TextJoin.h"
#include "qdcore/QDGlobal.h"
#include "module/Held.h"

namespace {
QDManager* g_manager = nullptr;
constexpr int kMessageKind = 4;

void notify(UINT stringId) {
  if (gpKyNotificator) gpKyNotificator->Show(LoadResString(stringId).c_str(), kMessageKind);
}

DWORD productKind() { return gpKyContext ? gpKyContext->getProductKind() : 0; }

CWnd* mainWindow() { return CWnd::FromHandle(gpKyContext ? gpKyContext->getMainWindow() : nullptr); }

void loadDictionaries(QDManager* gpPM) {
  const KyrStringW config = gpPM->GetConfigFolder();
  if (gpPM->LoadRoomClassifier(Join(config, L"RoomTypes.xml").c_str()) < 0) notify(IDS_QD_ERR_CLASSIFIER);
  if (gpPM->LoadTypes(Join(config, L"Types.xml").c_str()) < 0) notify(IDS_QD_ERR_TYPES);
  if (gpPM->LoadTags() < 0) notify(IDS_QD_ERR_TAGS);
  {
    IAttributeDefs* defs = nullptr;
    if (gpPM->GetAttributeDefs(&defs, 0) < 0) notify(IDS_QD_ERR_ATTRDEFS);
    if (defs) defs->Release();
  }
  if (gpKyContext && (gpKyContext->getProductFlags() & 0x80000000u)) return;
  LOGERR2(gpPM->LoadDictionary(QD_NODE_FLAT_FUNCTION_DICT));
  LOGERR2(gpPM->LoadDictionary(QD_NODE_FLAT_NUMBER_TYPE_DICT));
  LOGERR2(gpPM->LoadDictionary(QD_NODE_FLOOR_TYPE_DICT));
  LOGERR2(gpPM->LoadDictionary(QD_NODE_FLAT_FORMATION_METHOD_DICT));
}

void selectProfile(QDManager* manager) {
  IKyQDProfiles* raw = nullptr;
  manager->GetProfiles(&raw);
  MObjPtr<IKyQDProfiles> profiles = Held(raw);
  if (!profiles.p) return;
  MObjPtr<IKyQDProfile> current = Held(profiles->GetCurrent());
  if (current.p) return;
  MObjPtr<IKyQDProfile> preferred = Held(profiles->GetDefault());
  if (preferred.p && !*preferred->GetPassword()) profiles->SetCurrent(preferred, L"");
  current = Held(profiles->GetCurrent());
  if (!current.p && profiles->GetCount() > 0) manager->SwitchProfileDlg(mainWindow());
}

void registerLayerDefaults() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddGroup(L"28200", LoadResString(IDS_QD_ARCH_DECISIONS).c_str(), 124, -1, -1, 0);
  gpKyDefParamManager->AddSubGroup(L"28200", L"28201", LoadResString(IDS_QD_LAYERS).c_str(), 3, -1, 0);
  struct Entry {
    int32_t id;
    UINT caption, value;
  };
  constexpr Entry kEntries[] = {{28202, 10455, 10226}, {28203, 10483, 10233}, {28206, 10485, 10243},
                                {28204, 10486, 10245}, {28205, 10457, 10228}, {28207, 10456, 10227}};
  for (const Entry& e : kEntries) {
    const KYRVariant value(LoadResString(e.value).c_str());
    gpKyDefParamManager->AddParam(e.id, L"28201", LoadResString(e.caption).c_str(), kyParamLayer, value, 2, 1, -1, -1,
                                  nullptr);
  }
}
}  // namespace

void QDParamsAttach() {
  RegisterQDParamsResources();
  g_manager = new QDManager();
  gpQDGlobal = g_manager;
}

void QDParamsDetach() {
  delete g_manager;
  g_manager = nullptr;
  gpQDGlobal = nullptr;
}

QDManager* QDParamsManagerObject() { return g_manager; }

HRESULT QDParamsInit() {
  QDManager* manager = g_manager;
  RETERRIF(!manager, E_FAIL);
  {
    KyXmlPtr<IXMLDOMDocument> probe;
    if (FAILED(probe.CreateInstance(CLSID_DOMDocument))) notify(IDS_QD_ERR_MSXML);
  }
  if (FAILED(manager->GetProfiles(nullptr))) notify(IDS_QD_ERR_PROFILES);
  manager->Activate(true);
  if (productKind() == 8) {
    loadDictionaries(manager);
  } else {
    manager->LoadTypes(gpKyContext ? gpKyContext->getPath(70).c_str() : L"");
  }
  selectProfile(manager);
  if (gpKyContext) {
    const kyrCmd options(&OptionsCommand, L"options", L"", 0);
    gpKyContext->registerCommand(options);
    const DWORD kind = productKind();
    if (kind != 8 && kind != 32 && gpKyContext->isCommandRegistered(L"walladd")) registerLayerDefaults();
  }
  return S_OK;
}

HRESULT QDParamsUnInit() {
  // The classifier editor window closes with its part of the module; nothing is unregistered here.
  if (g_manager) g_manager->Activate(false);
  return S_OK;
}

void OptionsCommand(void* /*argument*/) {
  if (g_manager) g_manager->ShowOptions(mainWindow());
}
