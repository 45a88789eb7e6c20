// KYRInit, KYRReInit and KYRUnInit of the parts engine: its singletons, string table, commands,
// object classes, script extensions, class properties and event sink, in their fixed order.
#include "entry/ModuleEntry.h"

#include <string>

#include "cache/CacheManager.h"
#include "partscript/CMNTAnalyzer.h"
#include "partscript/StdFunctionRegistry.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/KyStdEntity.h"
#include "drawing/CDrawBuilder.h"
#include "stdpart/CKyScriptObject.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"

CMNTAnalyzer* gpObjectAnalyzer = nullptr;
CMNTAnalyzer* gpServiceAnalyzer = nullptr;
int ParentApplication = APP_AUTOCAD;
bool gNewConstraint = false;
KyrArray<KyrStringW> gJointItemKinds;
double gJointC = 10.0, gJointA = 5.0, gJointAngle = 180.0;
bool gSharedImagesLoaded = false;

namespace {
constexpr const char* kModule = "KYRParser";
void* gpPreviewService = nullptr;
void* gpHostLinkService = nullptr;

CMNTAnalyzer* newAnalyzer() {
  try {
    return new CMNTAnalyzer();
  } catch (...) {
    return nullptr;
  }
}

// A failed construction hands out null; the answer is S_OK either way.
HRESULT createPart(IKyObject** out, int kind) {
  if (!out) return E_POINTER;
  CKYRObject* part = CKYRObject::Create(kind);
  *out = part ? static_cast<IKyObject*>(static_cast<IKyStdPart*>(part)) : nullptr;
  return S_OK;
}
HRESULT createPart0(IKyObject** out) { return createPart(out, 0); }
HRESULT createPartMinus1(IKyObject** out) { return createPart(out, -1); }
HRESULT createPart1(IKyObject** out) { return createPart(out, 1); }
HRESULT createTestEntity(IKyObject** out) {
  if (!out) return E_POINTER;
  *out = CreateTestEntity();
  return S_OK;
}

void loadSharedImages() {
  kyUiRegisterBitmap(kModule, 4048, 16 * 15, 15);
  kyUiRegisterBitmap(kModule, 2008, 22, 39);
  kyUiRegisterBitmap(kModule, 4040, 16, 16);
  gSharedImagesLoaded = true;
}

int profileInt(const wchar_t* key) {
  if (!gpKyContext) return 0;
  IKyrSettingsStore* store = gpKyContext->getSettingsSection(L"Parser");
  if (!store) return 0;
  uint32_t value = 0;
  if (store->ReadNumber(key, value) != S_OK) value = 0;
  store->Release();
  return int(value);
}
}  // namespace

KyrStringW KyParserString(unsigned id) {
  KyUiResourceScope scope(kModule);
  std::wstring text;
  kyUiLoadString(id, &text);
  return KyrStringW(text.c_str());
}

void RegisterParserStrings() {
  kyUiRegisterStrings(kModule, {
      {1026, KyUiText(L"Preview", L"Просмотр", L"Vista previa")},
      {32927, KyUiText(L"Frontal", L"Спереди", L"Frontal")},
      {32928, KyUiText(L"Back-side", L"Сзади", L"Posterior")},
      {32929, KyUiText(L"Left-side", L"Слева", L"Izquierda")},
      {32857, KyUiText(L"Looping constraints!\n The operation will be canceled",
                       L"Зацикливание зависимостей!\n Операция будет отменена",
                       L"¡Dependencias en bucle!\n La operación se cancelará")},
      {32930, KyUiText(L"Right-side", L"Справа", L"Derecha")},
      {32931, KyUiText(L"Top", L"Сверху", L"Superior")},
      {32932, KyUiText(L"Bottom", L"Снизу", L"Inferior")},
      {32957, KyUiText(L"View", L"Вид", L"Vista")},
      {33071, KyUiText(L"Parametric object", L"Параметрический объект", L"Objeto paramétrico")},
      {33072, KyUiText(L"Standard", L"Стандарт", L"Estándar")},
      {33073, KyUiText(L"Screw;Nut;Washer;Hole;Spot facing;Split pin", L"Винт;Гайка;Шайба;Отверстие;Цековка;Шплинт",
                       L"Tornillo;Tuerca;Arandela;Agujero;Avellanado;Pasador")},
      {33106, KyUiText(L"Origin point X:", L"Точка вставки X:", L"Punto de origen X:")},
      {33107, KyUiText(L"Origin point Y:", L"Точка вставки Y:", L"Punto de origen Y:")},
      {33116, KyUiText(L"Filtred table", L"Фильтрованная таблица", L"Tabla filtrada")},
      {33122, KyUiText(L"View and Implementation", L"Вид и исполнение", L"Vista y ejecución")},
      {33146, KyUiText(L"Origin point Z:", L"Точка вставки Z:", L"Punto de origen Z:")},
      {33163, KyUiText(L"Rotate angle", L"Угол поворота", L"Ángulo de rotación")},
  });
}

void FillJointItemKinds(const wchar_t* captions) {
  gJointItemKinds.RemoveAll();
  const std::wstring all(captions ? captions : L"");
  size_t from = 0;
  while (from <= all.size()) {
    const size_t end = all.find(L';', from);
    std::wstring piece = all.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
    const size_t first = piece.find_first_not_of(L" \t");
    piece = first == std::wstring::npos ? std::wstring() : piece.substr(first, piece.find_last_not_of(L" \t") - first + 1);
    if (!piece.empty()) gJointItemKinds.Add(KyrStringW(piece.c_str()));
    if (end == std::wstring::npos) break;
    from = end + 1;
  }
  while (gJointItemKinds.GetSize() < 6) gJointItemKinds.Add(KyrStringW());
}

void SetJointGlobals() {
  if (!gpObjectAnalyzer) return;
  gpObjectAnalyzer->CMAnalyzer::SetDouble(L"gSimpleJointC", gJointC / 2);
  gpObjectAnalyzer->CMAnalyzer::SetDouble(L"gSimpleJointA", gJointA);
  gpObjectAnalyzer->CMAnalyzer::SetDouble(L"gSimpleJointAng", gJointAngle);
}

void KyrParserInit() {
  RegisterParserStrings();
  RegisterTestEntityDialog();
  if (gpKyContext && (gpKyContext->getProductFlags() & kyProductHost3d)) ParentApplication = APP_DAZIVOZI;
  CMNTAnalyzer::SetParentApplication(ParentApplication);
  if (profileInt(L"NewConstraint")) gNewConstraint = true;
  if (profileInt(L"StdPartInternalProps")) gStdPartInternalProps = true;
  ReadConstraintSetting();
  gbNewConstraint = gbNewConstraint || gNewConstraint;
  if (gJointItemKinds.GetSize() == 0) FillJointItemKinds(KyParserString(33073).c_str());
  if (gpKyContext) gpKyContext->registerCommand(kyrCmd(TestPolylinesCommand, L"TS", L"", 0x1000000));
  if (!gpDialogAnalyzer) {
    loadSharedImages();
    gpDialogAnalyzer = newAnalyzer();
    if (gpDialogAnalyzer) gpDialogAnalyzer->CMAnalyzer::SetDouble(L"rSubType", 1);
  }
  if (!gpObjectAnalyzer) gpObjectAnalyzer = newAnalyzer();
  if (!gpServiceAnalyzer) gpServiceAnalyzer = newAnalyzer();
  // The command "Std" and its answer come with the standard core; the joint globals follow its step.
  SetJointGlobals();
  StdFunctionRegistry& registry = StdFunctionRegistry::Instance();
  const std::pair<const wchar_t*, const wchar_t*> extensions[] = {
      {L"checkChainPlane", L"checkChainPlane"},         {L"updateSymetryLine", L"updateSymetryLine"},
      {L"setBasePlaneForSelect", L"setBasePlaneForSelect"}, {L"KYRSetMenu", L"SetMenu"},
      {L"getObjectConnectedTo", L"getObjectConnectedTo"}, {L"MakeVectorsFromViewPlug", L"MakeVectorsFromView"}};
  for (const auto& [exportName, scriptName] : extensions) registry.RegisterStdFunction(exportName, scriptName, L"KYRParser");
  if (gpKyContext) {
    if (!gpPreviewService) gpPreviewService = gpKyContext->getHighlightService();
    if (!gpHostLinkService) gpHostLinkService = gpKyContext->getHostLinkService();
  }
  if (gpKyObjManager) {
    gpKyObjManager->registerClass(IID_IKyStdEntity, createTestEntity, L"Тестовый объект", -1, L"CKyStdEntity", 0, nullptr);
    gpKyObjManager->registerClass(IID_IKyStdPart, createPart0, KyParserString(33071).c_str(), -1, L"StandardPart", 0,
                                  nullptr);
    gpKyObjManager->registerClass(KYR_GUID("EDDDD002-8D76-4D9C-B792-C7A589D93EC5"), createPartMinus1, nullptr, -1,
                                  L"StandardPart", 0, nullptr);
    gpKyObjManager->registerClass(KYR_GUID("EDDDD003-8D76-4D9C-B792-C7A589D93EC5"), createPart1, nullptr, -1,
                                  L"StandardPart", 0, nullptr);
    gpKyObjManager->registerClass(IID_IKyScriptObject, CKyScriptObject::Create, L"ScriptObject", -1, L"ScriptObject", 0,
                                  nullptr);
  }
  if (!gpDrawBuilder) gpDrawBuilder = new CDrawBuilder;
  if (gpKyNativeGate) {
    gpKyNativeGate->addClassProperty(IID_IKyStdPart, KyParserString(33072).c_str(), 3, nullptr, 0, nullptr);
    gpKyNativeGate->addClassProperty(IID_IKyStdPart, L"dr", 2, nullptr, 0, nullptr);
    gpKyNativeGate->addClassProperty(IID_IKyStdPart, L"L", 2, nullptr, 0, nullptr);
  }
  gCacheManager.Attach();
}

void KyrParserReInit() {
  // The library tabs come with the palette; without a palette service the stored list is kept as it
  // is, since no entry could be tried.
  gCacheManager.ForgetFailures();
}

void KyrParserUnInit() {
  delete gpDialogAnalyzer;
  gpDialogAnalyzer = nullptr;
  gbDialogAnalyzerBusy = false;
  delete gpObjectAnalyzer;
  gpObjectAnalyzer = nullptr;
  delete gpServiceAnalyzer;
  gpServiceAnalyzer = nullptr;
  gSharedImagesLoaded = false;
  gCacheManager.Detach();
  gCacheManager.ReleaseRowParams();
  gpHostLinkService = nullptr;
  gpPreviewService = nullptr;
  delete gpDrawBuilder;
  gpDrawBuilder = nullptr;
}
