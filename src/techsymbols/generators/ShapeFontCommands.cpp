// "FontRec" shows the shape definition of a selected symbol; "FontGen" turns every character cell of
// the drawing into a shape, writes the shape file and has the host check and compile it.
#include "generators/ShapeFontCommands.h"

#include <algorithm>
#include <map>

#include "frame/TsModule.h"
#include "generators/GeneratorFiles.h"
#include "generators/NativeObjects.h"
#include "generators/ShapeGenerator.h"
#include "kygel/KyGeTol.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/KyWindowPlacement.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyui/kyui.h"
#include "wincompat/kyrcodepage.h"

namespace {
enum : UINT {
  kMsgSelectSymbol = 260,
  kMsgResultCaption = 182,
  kMsgShapeFilter = 275,
  kMsgIncorrectInput = 40241,
  kEditResult = 5754,
};

void incorrectInput() {
  if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(kMsgIncorrectInput).c_str(), kyMsgPlain);
}

_kyrBoundBlock boundsOf(const KyrEntityGeometry& g) {
  KyrEntityGeometry copy(g);
  if (copy.geometryType() == kKyrText) copy.text()->Prepare();
  return copy.getBoundBlock();
}

// The module's settings section, where the dialog keeps its place.
MObjPtr<IKyrSettingsStore> moduleSettings() {
  return MObjPtr<IKyrSettingsStore>(gpKyContext ? gpKyContext->getSettingsSection(L"Techsymbols.dll") : nullptr, false);
}
}  // namespace

CFontRecDlg::CFontRecDlg(const wchar_t* text, CWnd* parent) : CDialog(IDD, parent), m_text(text ? text : L"") {}

BOOL CFontRecDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(LoadModuleString(kMsgResultCaption).c_str());
  if (gpKyContext) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));
  if (MObjPtr<IKyrSettingsStore> settings = moduleSettings()) KyRestoreWindowPlacement(settings, this, L"dlgFontRec");
  if (!m_text.empty()) {
    SetDlgItemText(kEditResult, m_text.c_str());
    if (CWnd* edit = GetDlgItem(kEditResult)) edit->SendMessage(EM_SETSEL, 0, -1);
  }
  return TRUE;
}

BOOL CFontRecDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL) {
    if (MObjPtr<IKyrSettingsStore> settings = moduleSettings()) KySaveWindowPlacement(settings, this, L"dlgFontRec");
    EndDialog(int(id));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void RegisterFontRecDialog() {
  KyUiDialogTemplate t;
  t.id = CFontRecDlg::IDD;
  t.caption = KyUiText(L"Symbol recognition result", L"Результат распознавания символа", L"Resultado del reconocimiento del símbolo");
  t.cx = 367;
  t.cy = 52;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  t.controls = {{KYUI_EDIT, kEditResult, {}, 0, 0, 367, 52,
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | WS_EX_CLIENTEDGE}};
  kyUiRegisterDialog(kTsModule, t);
}

void OnFontRecCommand(void*) {
  if (!gpKyObjManager) return;
  kyrWorkIDArray selection;
  if (gpKyObjManager->selectObjects(selection, 0, LoadModuleString(kMsgSelectSymbol).c_str(), nullptr) != 0) return;
  std::vector<KyrEntityGeometry> geometry;
  for (int32_t i = 0; i < selection.GetSize(); ++i) {
    NativeElement e;
    if (!ReadNativeObject(selection[i], e) || IsAuxiliaryLayer(e.layer.c_str())) continue;
    geometry.push_back(e.geometry);
  }
  if (geometry.size() < 3) return incorrectInput();
  CShapeGenerator generator;
  KyrStringW text;
  if (FAILED(generator.GenerateShape(text, geometry))) return;
  RegisterFontRecDialog();
  KyUiResourceScope scope(kTsModule);
  CFontRecDlg dialog(text.c_str());
  dialog.DoModal();
}

HRESULT GenerateShapeFile(std::wstring& fileText, std::vector<kyrWorkID>& failedCell) {
  fileText.clear();
  failedCell.clear();
  RETERRIF(!gpKyObjManager, E_UNEXPECTED);
  SelectOptions filter;
  if (gpKyStyleManager) {
    for (const std::wstring& layer : gpKyStyleManager->getLayers())
      if (!IsAuxiliaryLayer(layer.c_str())) filter.m_texts.Add(KyrStringW(layer));
  }
  // Lines, arcs, points, texts, polylines and circles.
  for (const wchar_t* id : {L"{1B450530-75C5-4C54-BB69-C244746DDA70}", L"{7EF301D4-FF0E-445F-B4C4-41FD26ABBA72}",
                            L"{AA2BC701-3E1A-4DA8-B5FF-A4AC6E04E2C3}", L"{AF762C19-98EB-4347-B038-FCEC3DEBFE00}",
                            L"{3B5F4969-F4B5-4DDD-A45B-583D7CC6AB6D}", L"{98C0470A-2CCB-49CE-8D14-89A7B27577B7}"}) {
    GUID g{};
    if (SUCCEEDED(IIDFromString(id, &g))) filter.m_classes.Add(g);
  }
  filter.m_mode = 0x61;
  kyrWorkIDArray ids;
  LOGERR2(gpKyObjManager->getObjectsByFilter(ids, filter));

  std::wstring preamble;
  struct Found {
    NativeElement element;
    _kyrBoundBlock block;
  };
  std::vector<Found> frames, components;
  for (int32_t i = 0; i < ids.GetSize(); ++i) {
    NativeElement e;
    if (!ReadNativeObject(ids[i], e) || IsAuxiliaryLayer(e.layer.c_str())) continue;
    const int32_t kind = e.geometry.geometryType();
    if (kind == kKyrText && (e.geometry.text()->m_flags & kyrText::kMultiLine)) {
      std::wstring text = e.geometry.text()->m_text.c_str();
      for (size_t at = 0; (at = text.find(L'\n', at)) != std::wstring::npos; at += 2)
        if (at == 0 || text[at - 1] != L'\r') text.insert(at, 1, L'\r');
        else --at;
      preamble += text + L"\r\n\r\n";
    } else if (kind == kKyrPolyline) {
      frames.push_back({e, boundsOf(e.geometry)});
    } else {
      components.push_back({e, boundsOf(e.geometry)});
    }
  }

  KyGeTol inside;
  inside.setEqualPoint(1e-4);
  inside.setEqualVector(1e-4);
  std::map<uint16_t, std::wstring> shapes;
  for (const Found& frame : frames) {
    std::vector<kyrWorkID> cell{frame.element.id};
    std::vector<KyrEntityGeometry> geometry;
    for (size_t i = components.size(); i-- > 0;) {
      if (!frame.block.contains(components[i].block, inside)) continue;
      cell.push_back(components[i].element.id);
      geometry.push_back(components[i].element.geometry);
      components.erase(components.begin() + long(i));
    }
    CShapeGenerator generator;
    KyrStringW record;
    uint16_t number = 0;
    const HRESULT hr = generator.GenerateShape(record, geometry, &number);
    if (FAILED(hr) || shapes.count(number)) {
      if (FAILED(hr)) KYR_TRACE_W(hr, L"FontGen: a character cell makes no shape");
      failedCell = cell;
      return E_FAIL;
    }
    shapes[number] = record.c_str();
  }
  fileText = preamble;
  for (const auto& [number, record] : shapes) fileText += record + L"\r\n";
  return S_OK;
}

void OnFontGenCommand(void*) {
  std::wstring fileText;
  std::vector<kyrWorkID> failedCell;
  if (FAILED(GenerateShapeFile(fileText, failedCell))) {
    incorrectInput();
    if (gpKyNativeGate && !failedCell.empty()) {
      kyrWorkIDArray ids;
      for (const kyrWorkID& id : failedCell) ids.Add(id);
      gpKyNativeGate->setHostSelection(ids, true);
    }
    return;
  }
  std::wstring filter = LoadModuleString(kMsgShapeFilter).c_str();
  CFileDialog dialog(TRUE, L"shp", L"", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING, filter.c_str(), nullptr);
  if (dialog.DoModal() != IDOK) return;
  const std::wstring path = dialog.GetPathName().GetString();
  if (WriteGeneratedFile(path.c_str(), kyrWideToAnsi(fileText), 0) != S_OK) return;
  // The path is the command's one argument token, never part of a command line to parse.
  if (gpKyContext) gpKyContext->runCommand((L"compile " + path).c_str(), false);
}
