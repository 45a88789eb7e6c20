// The plan manager: construction, captions, the parameter records, options, folders and profiles, and
// the small editing services.
#include "manager/QDManager.h"

#include <cwctype>

#include "dialogs/DialogServices.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/kyrPline3d.h"
#include "module/QDParamsResources.h"
#include "module/TextJoin.h"
#include "profiles/ProfileDialogs.h"
#include "profiles/Profiles.h"
#include "qdcore/QDPlanStorage.h"
#include "qdcontrols/CxQdDialog.h"
#include "module/Held.h"

namespace {
constexpr const wchar_t* kLetterList =
    L"А,Б,В,Д,Е,Ж,И,К,Л,М,Н,П,Р,С,Т,У,Ф,Х,Ц,Ч,Ш,Ы,Э,Ю,Я,АА,АБ,АВ,АД,АЕ,АЖ,АИ,АК,АЛ,АМ,АН,АП,АР,АС,АТ,АУ,АФ,АХ,АЦ,АЧ,"
    L"АШ,АЫ,АЭ,АЮ,АЯ,БА,ББ,БВ,БД,БЕ,БЖ,БИ,БК,БЛ,БМ,БН,БП,БР,БС,БТ,БУ,БФ,БХ,БЦ,БЧ,БШ,БЫ,БЭ,БЮ,БЯ,ВА,ВБ,ВВ,ВГ,ВД,"
    L"ВЕ,ВЖ,ВИ,ВК,ВЛ,ВМ,ВН,ВП,ВР,ВС,ВТ,ВУ,ВФ,ВХ,ВЦ,ВЧ,ВШ,ВЫ,ВЭ,ВЮ,ВЯ";

constexpr UINT kSpaceTypeStrings[] = {10235, 10236, 10237, 10501};

struct LineType {
  int code;
  UINT string;
};
// In the order the captions are loaded.
constexpr LineType kLineTypes[] = {
    {0, 10333},  {1, 10314},  {2, 10315},  {3, 10316},  {4, 10328},  {5, 10317},  {6, 10318},  {7, 10329},
    {8, 10319},  {9, 10330},  {10, 10320}, {11, 10321}, {12, 10331}, {13, 10322}, {14, 10332}, {15, 10323},
    {16, 10324}, {17, 10325}, {48, 10639}, {18, 10577}, {19, 10578}, {20, 10579}, {21, 10580}, {22, 10581},
    {23, 10582}, {24, 10583}, {25, 10584}, {26, 10585}, {27, 10586}, {28, 10593}, {29, 10590}, {30, 10592},
    {31, 10587}, {32, 10588}, {33, 10600}, {34, 10589}, {35, 10597}, {36, 10598}, {37, 10602}, {38, 10604},
    {39, 10605}, {40, 10607}, {41, 10609}, {42, 10610}, {43, 10611}, {44, 10612}, {45, 10613}, {46, 10614},
    {47, 10638}, {49, 10670}};

constexpr const wchar_t* kSection = L"QDParams";

DWORD productKind() { return gpKyContext ? gpKyContext->getProductKind() : 0; }

// A folder value of section "QDParams", trailing blanks and separators dropped and one backslash added.
KyrStringW folderSetting(const wchar_t* name, const wchar_t* tail) {
  std::wstring value;
  if (IKyrSettingsStore* section = gpKyContext ? gpKyContext->getSettingsSection(kSection) : nullptr) {
    KyrStringW read;
    if (section->ReadString(name, read) == S_OK) value = read.c_str();
    section->Release();
  }
  if (!value.empty()) {
    while (!value.empty() && (value.back() == L' ' || value.back() == L'\\' || value.back() == L'/')) value.pop_back();
    return KyrStringW((value + L"\\").c_str());
  }
  const KyrStringW base = gpKyContext ? gpKyContext->getPath(78) : KyrStringW();
  return Join(base, tail);
}

// An empty name for the last entry shortens the list; otherwise the list grows to the index as needed.
// A negative index changes nothing.
void setIndexedName(std::vector<KyrStringW>& list, int index, const wchar_t* name) {
  if (index < 0) return;
  if ((!name || !*name) && size_t(index) + 1 == list.size()) {
    list.pop_back();
    return;
  }
  if (size_t(index) >= list.size()) list.resize(size_t(index) + 1);
  list[size_t(index)] = name ? name : L"";
}

void writeFolderSetting(const wchar_t* name, const wchar_t* path) {
  IKyrSettingsStore* section = gpKyContext ? gpKyContext->getSettingsSection(kSection) : nullptr;
  if (!section) return;
  LOGERR2(section->WriteString(name, path ? path : L""));
  section->Release();
}
}  // namespace

QDManager::QDManager() : m_paramsManager(this) {
  std::wstring list = kLetterList;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(L',', start), list.size());
    m_letterSequence.emplace_back(list.substr(start, end - start).c_str());
    start = end + 1;
  }
}

QDManager::~QDManager() = default;

HRESULT QDManager::Activate(bool on) {
  if (on) {
    ModuleResourceScope resources;
    m_spaceTypes.clear();
    for (UINT id : kSpaceTypeStrings) m_spaceTypes.push_back(LoadResString(id));
    m_linetypeCaptions.clear();
    for (const LineType& type : kLineTypes) m_linetypeCaptions[type.code] = LoadResString(type.string);
    m_linetypeIndex.clear();
    for (const auto& [code, caption] : m_linetypeCaptions) m_linetypeIndex[caption.c_str()] = code;
  }
  return m_paramsManager.Activate(on);
}

// ---- 7-16: parameter records ----

HRESULT QDManager::GetPlanParamDefaults(QDPlanParams& params) { return m_paramsManager.InitPlanParams(params, true); }
HRESULT QDManager::GetGeneralParamDefaults(QDGeneralParams& params) {
  return m_paramsManager.InitGeneralParams(params, false);
}
QDPlanParams* QDManager::GetDocumentPlanParams(IKyDocument* doc) { return m_paramsManager.GetDrawingParams(doc); }
HRESULT QDManager::CopyDocumentPlanParams(QDPlanParams& params, IKyDocument* doc) {
  params = *m_paramsManager.GetDrawingParams(doc);
  return S_OK;
}
HRESULT QDManager::CopyGeneralParams(QDGeneralParams& params) {
  params = *m_paramsManager.GetGeneralParams();
  return S_OK;
}
QDGeneralParams* QDManager::GetGeneralParams() { return m_paramsManager.GetGeneralParams(); }
HRESULT QDManager::SetDocumentPlanParams(const QDPlanParams& params, IKyDocument* doc) {
  return FAILED(m_paramsManager.SetDrawingParams(params, doc)) ? -1 : 0;
}
HRESULT QDManager::SetGeneralParams(const QDGeneralParams& params) {
  return FAILED(m_paramsManager.SetGeneralParams(params)) ? -1 : 0;
}
HRESULT QDManager::SaveParamsFile(const wchar_t* path, const QDGeneralParams& general, const QDPlanParams& plan) {
  return FAILED(m_paramsManager.WriteParamsFile(path, general, plan)) ? -1 : 0;
}
HRESULT QDManager::LoadParamsFile(const wchar_t* path, QDGeneralParams& general, QDPlanParams& plan) {
  return FAILED(m_paramsManager.ReadParamsFile(path, general, plan)) ? -1 : 0;
}

// ---- 17: options ----

int QDManager::ShowOptions(CWnd* parent) {
  ModuleResourceScope resources;
  QDGeneralParams general;
  QDPlanParams plan;
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  if (CopyGeneralParams(general) != 0 || CopyDocumentPlanParams(plan, doc) != 0) return -1;
  if (RunOptionsDialog(general, plan, parent) != IDOK || HasProfilePermission(kQDPermEditParameters, kQDPermDeny))
    return -2;
  SetGeneralParams(general);
  SetDocumentPlanParams(plan, gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr);
  return 0;
}

// ---- 18-23: folders ----

KyrStringW QDManager::GetConfigFolder() { return folderSetting(L"ConfigFolder", L"Config\\"); }
void QDManager::SetConfigFolder(const wchar_t* path) { writeFolderSetting(L"ConfigFolder", path); }
KyrStringW QDManager::GetReportsFolder() { return folderSetting(L"ReportsFolder", L"Reports\\"); }
void QDManager::SetReportsFolder(const wchar_t* path) { writeFolderSetting(L"ReportsFolder", path); }
KyrStringW QDManager::GetLibrariesFolder() {
  const bool planProduct = productKind() == 8 || productKind() == 32;
  return folderSetting(L"LibrariesFolder", planProduct ? L"Libraries\\" : L"");
}
void QDManager::SetLibrariesFolder(const wchar_t* path) { writeFolderSetting(L"LibrariesFolder", path); }

// ---- 24-27: profiles ----

HRESULT QDManager::GetProfiles(IKyQDProfiles** profiles) {
  HRESULT hr = S_OK;
  if (!m_profiles.p) {
    m_profiles = Held<IKyQDProfiles>(new CProfiles());
    if (productKind() == 8 || productKind() == 32) {
      hr = m_profiles->LoadFile(Join(GetConfigFolder(), L"Profiles.xml").c_str());
    } else {
      MObjPtr<IKyQDProfile> admin = Held(m_profiles->AddProfile(L"admin"));
      for (int p = 1; p <= kQDPermissionCount; ++p) admin->SetPermission(p, kQDPermAllow);
      m_profiles->SetDefault(admin);
      m_profiles->SetCurrent(admin, L"");
    }
  }
  if (profiles) {
    *profiles = m_profiles.p;
    m_profiles->AddRef();
  }
  return hr;
}

IKyQDProfile* QDManager::GetCurrentProfile() {
  if (FAILED(GetProfiles(nullptr)) && !m_profiles.p) return nullptr;
  return m_profiles.p ? m_profiles->GetCurrent() : nullptr;
}

int QDManager::SwitchProfileDlg(CWnd* parent) {
  ModuleResourceScope resources;
  CSwitchProfileDlg dialog(parent);
  return dialog.DoModal() == IDOK ? 0 : -2;
}

int QDManager::HasPermission(int32_t permission) { return HasProfilePermission(permission, kQDPermAllow); }

// ---- 49, 59-61, 64-66, 71-73: lists kept by the manager ----

uint32_t QDManager::TextToPermission(const wchar_t* text) { return ::TextToPermission(text); }

uint32_t QDManager::GetSpaceTypeCount() { return uint32_t(m_spaceTypes.size()); }
KyrStringW QDManager::GetSpaceType(int index) {
  return index >= 0 && size_t(index) < m_spaceTypes.size() ? m_spaceTypes[size_t(index)] : KyrStringW();
}
void QDManager::SetSpaceType(int index, const wchar_t* caption) { setIndexedName(m_spaceTypes, index, caption); }
uint32_t QDManager::GetBuildingTypeCount() { return uint32_t(m_buildingTypes.size()); }
KyrStringW QDManager::GetBuildingType(int index) {
  return index >= 0 && size_t(index) < m_buildingTypes.size() ? m_buildingTypes[size_t(index)] : KyrStringW();
}
void QDManager::SetBuildingType(int index, const wchar_t* caption) { setIndexedName(m_buildingTypes, index, caption); }

KyrStringW QDManager::GetLineTypeCaption(int code) {
  const auto it = m_linetypeCaptions.find(code);
  return it == m_linetypeCaptions.end() ? KyrStringW() : it->second;
}
int QDManager::GetLineTypeCode(const wchar_t* caption) {
  const auto it = m_linetypeIndex.find(caption ? caption : L"");
  return it == m_linetypeIndex.end() ? 0 : it->second;
}

// ---- 179-182, 190-191: editing helpers ----

kyrWorkID QDManager::GetIdByHandle(int64_t handle) { return GetIDByHandle(handle); }
int64_t QDManager::GetHandleById(const kyrWorkID& id) { return GetHandleByID(id); }

int QDManager::MessageBox(CWnd* owner, const wchar_t* text, UINT type) {
  const wchar_t* title = gpKyContext ? gpKyContext->getProductTitle(0) : L"";
  HWND window = owner ? owner->m_hWnd : nullptr;
  return ::MessageBoxW(window, text ? text : L"", title ? title : L"", type);
}

bool QDManager::SplitPolyline(QDPointArray& points, QDDoubleArray& bulges, const kyrPline3d& polyline) {
  points.RemoveAll();
  bulges.RemoveAll();
  const int n = polyline.numVerts();
  if (n < 2) return false;
  for (int i = 0; i < n - 1; ++i) {
    points.Add(polyline.getPointAt(i));
    bulges.Add(polyline.getBulgeAt(i));
  }
  if (!polyline.getPointAt(n - 1).isEqualTo(polyline.getPointAt(0), KyGeContext::gTol)) {
    points.Add(polyline.getPointAt(n - 1));
    bulges.Add(polyline.getBulgeAt(n - 1));
  }
  return true;
}

HRESULT QDManager::GetFlatCodeByShortening(const wchar_t* shortening, KyrStringW& code) {
  const auto it = m_flatCodeByShortening.find(shortening ? shortening : L"");
  if (it == m_flatCodeByShortening.end()) return E_FAIL;
  code = it->second.c_str();
  return S_OK;
}

HRESULT QDManager::GetFlatShorteningByCode(const wchar_t* code, KyrStringW& shortening) {
  const auto it = m_flatShorteningByCode.find(code ? code : L"");
  if (it == m_flatShorteningByCode.end()) return E_FAIL;
  shortening = it->second.c_str();
  return S_OK;
}
