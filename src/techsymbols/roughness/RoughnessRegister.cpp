// The registration of the roughness family: its commands, classes, host properties, the parameter
// group "6009", and its texts.
#include "frame/TsModule.h"
#include "kyrcore/kyrCmd.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyui/kyui.h"
#include "kyui/kyui_resources.h"
#include "roughness/KyRoughness.h"
#include "roughness/dlgRoughness.h"

namespace {
void RegisterRoughnessStrings() {
  kyUiRegisterStrings(
      kTsModule,
      {
          {57714, KyUiText(L"Surface texture", L"Шероховатость", L"Textura superficial")},
          {253, KyUiText(L"Surface texture (old)")},
          {40114, KyUiText(L"Surface texture")},
          {65, KyUiText(L"Extend line")},
          {40166, KyUiText(L"Specify point on the object")},
          {57717, KyUiText(L"Specify dimension and leader direction")},
          {57718, KyUiText(L"Specify roughness sign position on shelf")},
          {40204, KyUiText(L"Added leader must contain one segment only")},
          {57715, KyUiText(L"Segment can only be added to roughness sign")},
          {57716, KyUiText(L"Cannot add segment to common roughness")},
          {32899, KyUiText(L"Text style")},
          {57772, KyUiText(L"Rack length")},
          {57773, KyUiText(L"Sign position")},
          {5283, KyUiText(L"Machining allowance")},
          {57774, KyUiText(L"First parameter")},
          {57775, KyUiText(L"Second parameter")},
          {57783, KyUiText(L"Third parameter")},
          {57776, KyUiText(L"Manufacturing method")},
          {57778, KyUiText(L"Surface lay and orientation")},
          {57779, KyUiText(L"Surface texture type")},
          {57780, KyUiText(L"By contour")},
          {57781, KyUiText(L"Roughness not specified")},
          {57782, KyUiText(L"Bracked sign")},
          {57731, KyUiText(L"Origin point X")},
          {57732, KyUiText(L"Origin point Y")},
          {57733, KyUiText(L"Rotation angle")},
          {40014, KyUiText(L"Not defined")},
          {32808, KyUiText(L"Parallel")},
          {32809, KyUiText(L"Perpendicular")},
          {32810, KyUiText(L"Intersecting")},
          {32811, KyUiText(L"Radial")},
          {32812, KyUiText(L"Circular")},
          {32813, KyUiText(L"Multi-directional")},
          {57784, KyUiText(L"Non-directional")},
          {32814, KyUiText(L"Any manufacturing process permitted")},
          {32815, KyUiText(L"Material should be removed")},
          {32816, KyUiText(L"Material sould not be removed")},
          {40087, KyUiText(L"Layer")},
          {40090, KyUiText(L"Text style")},
          {40092, KyUiText(L"Text color")},
          {40091, KyUiText(L"Text size")},
          {40094, KyUiText(L"Vertical text offset from line")},
          {40115, KyUiText(L"Sign height")},
          {40116, KyUiText(L"Space of parameter from a sign")},
          {40117, KyUiText(L"The size of a sign <By contour>")},
          {40095, KyUiText(L"Arrow size")},
          {40096, KyUiText(L"Dot size")},
          {5285, KyUiText(L"Blank arrow size")},
          {5284, KyUiText(L"Right angle size")},
          {2, KyUiText(L"Default arrow")},
          {58186, KyUiText(L"Surface texture parameter substitution file")},
          {58188, KyUiText(L"Surface texture parameter substitution file (*.surf)|*.surf|All files (*.*)|*.*||")},
          {58020, KyUiText(L"a  ")},
          {58021, KyUiText(L"b  ")},
          {58022, KyUiText(L"c  ")},
          {58023, KyUiText(L"d  ")},
          {58024, KyUiText(L"e  ")},
          {40058, KyUiText(L"Arrow")},
          {5286, KyUiText(L"Blank arrow")},
          {5287, KyUiText(L"Right angle")},
          {40061, KyUiText(L"Point")},
      });
}

// The value texts of a list, "|"-separated as the host bridge takes them.
std::wstring listOf(std::initializer_list<UINT> ids) {
  std::wstring out;
  for (UINT id : ids) {
    if (!out.empty()) out += L'|';
    out += LoadModuleString(id).str();
  }
  return out;
}

void declareProperties(const GUID& cls, bool older) {
  if (!gpKyNativeGate) return;
  const std::wstring dirs = older ? listOf({40014, 32808, 32809, 32810, 32811, 32812, 32813})
                                  : listOf({40014, 32808, 32809, 32810, 32811, 32812, 32813, 57784});
  const std::wstring types = listOf({32814, 32815, 32816});
  for (const wchar_t* p : {L"OriginX", L"OriginY", L"Angle", L"RackLength", L"SurfPos"})
    gpKyNativeGate->addClassProperty(cls, p, 2, nullptr, 0, nullptr);
  for (const wchar_t* p : {L"SurfPar1", L"SurfPar2"}) gpKyNativeGate->addClassProperty(cls, p, 3, nullptr, 0, nullptr);
  if (!older) gpKyNativeGate->addClassProperty(cls, L"SurfPar3", 3, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(cls, L"SurfMethod", 3, nullptr, 0, nullptr);
  if (older) gpKyNativeGate->addClassProperty(cls, L"SurfBaseLength", 3, nullptr, 0, nullptr);
  gpKyNativeGate->addClassProperty(cls, L"SurfDir", 23, dirs.c_str(), 0, nullptr);
  gpKyNativeGate->addClassProperty(cls, L"SurfType", 23, types.c_str(), 0, nullptr);
  for (const wchar_t* p : {L"SurfContour", L"SurfCommon", L"SurfBrackets"})
    gpKyNativeGate->addClassProperty(cls, p, 4, nullptr, 0, nullptr);
}

void addParams(bool productKind2) {
  IKyDefParamManager* m = gpKyDefParamManager;
  if (!m) return;
  auto add = [&](int32_t id, UINT caption, int32_t kind, const KYRVariant& value, DWORD mask, DWORD flag, int32_t group,
                 const wchar_t* label) {
    m->AddParam(id, L"6009", LoadModuleString(caption).c_str(), kind, value, mask, flag, -1, group, label);
  };
  auto label = [](UINT id) { return LoadModuleString(id); };
  m->AddGroup(L"6009", LoadModuleString(40114).c_str(), 10, -1, -1, 0);
  if (!productKind2) {
    add(6059, 40087, 7, KYRVariant(L""), 0xFFF, 1, -1, nullptr);
    IKyTextStyle* style = gpKyStyleManager ? gpKyStyleManager->getCurrentTextStyle(true) : nullptr;
    add(6251, 40090, 8, KYRVariant(style ? style->getName() : L""), 0xFFF, 1, -1, nullptr);
    add(6060, 40092, 5, KYRVariant(int32_t(0xFF0000)), 0xFFF, 1, -1, nullptr);
  }
  add(6061, 40091, 43, KYRVariant(5.0), 0xFFF, 1, 43, label(58020).c_str());
  add(6062, 40094, 2, KYRVariant(2.0), 0xFFF, 1, 43, label(58021).c_str());
  add(6063, 40115, 2, KYRVariant(10.0), 0xFFF, 1, 43, label(58022).c_str());
  add(6064, 40116, 2, KYRVariant(1.0), 0xFFF, 1, 43, label(58023).c_str());
  add(6066, 40117, 2, KYRVariant(2.0), 0xFFF, 1, 43, L"R");
  add(6065, 40095, 2, KYRVariant(5.0), 0xFFF, 1, 44, label(58024).c_str());
  add(6204, 40096, 2, KYRVariant(1.0), 0xFFC, 1, 44, label(58024).c_str());
  add(6205, 5285, 2, KYRVariant(5.0), 0xFFC, 1, 44, label(58024).c_str());
  add(6206, 5284, 2, KYRVariant(5.0), 0xFFC, 1, 44, label(58024).c_str());
  add(6207, 2, 23, KYRVariant(int32_t(0)), 0xFFC, 1, -1, nullptr);
  KyrStringArray arrows;
  for (UINT id : {40058u, 5286u, 5287u, 40061u}) arrows.Add(LoadModuleString(id));
  KyParamRef ref;
  ref.id = 6207;
  m->SetParamList(ref, KYRVariant(arrows));
  if (!productKind2) {
    KyrStringArray file;
    wchar_t folder[1024] = L"";
    if (!gpKyContext || FAILED(gpKyContext->getFolder(8, folder, 1024))) folder[0] = 0;
    file.Add(KyrStringW(std::wstring(folder) + L"SurfParameterSubst.surf"));
    file.Add(KyrStringW(L"*.surf"));
    file.Add(LoadModuleString(58188));
    add(6238, 58186, 33, KYRVariant(file), 0xFFF, 0, -1, nullptr);
  }
}
}  // namespace

// The older sign's entries ("surfold", "surfconv", class "Surf") join this sequence with its family.
void RegisterRoughnessSymbols() {
  RegisterRoughnessStrings();
  RegisterRoughnessDialog();
  if (gpKyContext && gpKyContext->registerCommand(kyrCmd(OnSurfCommand, L"surf", L"", 0)) != 0) return;
  if (gpKyObjManager)
    gpKyObjManager->registerClass(IID_IKyEntityRoughness, CreateEntityRoughness, LoadModuleString(57714).c_str(), 187,
                                  L"Roughness", 0, nullptr);
  declareProperties(IID_IKyEntityRoughness, false);
  addParams(gpKyContext && gpKyContext->getProductKind() == 0x2000);
}
