// The editor's command table: the commands of its menus, tool bar and buttons, and the pickers of
// symbols, fractions, tolerances, materials, links and files behind them.
#include <mutex>

#include "bindings/OutsideModules.h"
#include "bindings/PositionIds.h"
#include "dialogs/ReqSmallDialogs.h"
#include "editor/CReqedit.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_resources.h"

namespace {
void registerFileStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(kReqeditorModule,
                        {
                            {32862, {L"RTF Files (*.rtf)|*.rtf|All Files (*.*)|*.*||",
                                     L"Файлы RTF (*.rtf)|*.rtf|Все файлы (*.*)|*.*||",
                                     L"Archivos RTF (*.rtf)|*.rtf|Todos los archivos (*.*)|*.*||"}},
                            {32864, {L"There will be no links in export file.", L"В файле экспорта не будет ссылок.",
                                     L"No habrá vínculos en el archivo exportado."}},
                        });
  });
}

constexpr size_t kPickBuffer = 255;
}  // namespace

KyrStringW ShowSpecialSymbols(CWnd* window, int x, int y) {
  // Only a symbol module loaded already is asked; the editor never loads it.
  HMODULE module = kyrFindLoadedModule(L"kyCoreSymbols");
  if (!module) return {};
  auto show = reinterpret_cast<KyShowSpecSymbolsFn>(kyrGetExport(module, "KyShowSpecSymbols"));
  return show ? show(window ? window->GetSafeHwnd() : nullptr, L"KYR_HELP_TT", nullptr, false, x, y) : KyrStringW();
}

namespace {
void copyCut(wchar_t* to, const std::wstring& from, int size) {
  const size_t n = std::min(from.size(), size_t(size - 1));
  from.copy(to, n);
  to[n] = 0;
}

// The fit ("H7") and the two deviations the picker left on the dimension; the deviations stand in
// its tolerance text as upper "/" lower.
void fitTexts(IKyDimension& dim, std::wstring& fit, std::wstring& upper, std::wstring& lower) {
  KyrStringW field;
  int32_t quality = 0;
  fit.clear();
  if (SUCCEEDED(dim.getFit(field, quality))) {
    fit = static_cast<const wchar_t*>(field);
    if (!fit.empty() && quality > 0) fit += std::to_wstring(quality);
  }
  const std::wstring tolerance = static_cast<const wchar_t*>(dim.getToleranceText());
  const size_t bar = tolerance.find(L'/');
  upper = tolerance.substr(0, bar);
  lower = bar == std::wstring::npos ? std::wstring() : tolerance.substr(bar + 1);
}
}  // namespace

int PickFits(wchar_t* fit, wchar_t* upper, wchar_t* lower, int size, CWnd* window) {
  if (size <= 0 || !gpKyObjManager) return 0;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLinearDimension, 0), false);
  if (!object) return 0;
  IKyDimension* dim = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyDimension, reinterpret_cast<void**>(&dim))) || !dim) return 0;
  dim->setMeasurement(10.0);
  dim->setText(L"10");
  auto pick = reinterpret_cast<SelectFitsDlgFn>(BindModuleExport(L"KyrnCtl.dll", "SelectFitsDlg"));
  int result = 0;
  if (pick && pick(object.p, window) == S_OK) {
    std::wstring f, u, l;
    fitTexts(*dim, f, u, l);
    copyCut(fit, f, size);
    copyCut(upper, u, size);
    copyCut(lower, l, size);
    result = 1;
  }
  object->Release();  // the face asked for above
  return result;
}

void CReqedit::InsertSpecialSymbol() {
  if (!CanEdit(false)) return;
  CHARRANGE keep;
  GetSel(keep);
  POINT at{0, 0};
  ::GetCursorPos(&at);
  const KyrStringW symbol = ShowSpecialSymbols(this, at.x, at.y);
  if (symbol.IsEmpty()) return;
  TakeSnapshot();
  SetSel(keep);
  ResetSelectionFormat();
  InsertSymbol(symbol);
}

void CReqedit::InsertFraction() {
  if (!CanEdit(false)) return;
  std::wstring lead, upper, lower;
  bool bar = false;
  ReadStackedPair(lead, upper, lower, bar, false);
  KyUiResourceScope scope(kReqeditorModule);
  CFracDlg dlg(this);
  dlg.m_upper = upper.c_str();
  dlg.m_lower = lower.c_str();
  dlg.m_bar = bar ? 1 : 0;
  if (dlg.DoModal() != IDOK) return;
  InsertStackedPair(dlg.m_upper, dlg.m_lower, dlg.m_bar != 0, nullptr);
}

void CReqedit::InsertTolerance() {
  if (!CanEdit(false)) return;
  wchar_t fit[kPickBuffer] = {}, upper[kPickBuffer] = {}, lower[kPickBuffer] = {};
  if (!PickFits(fit, upper, lower, int(kPickBuffer), this)) return;
  InsertStackedPair(upper, lower, false, fit);
}

void CReqedit::InsertMaterial() {
  if (!CanEdit(false)) return;
  std::wstring lead, upper, lower;
  bool bar = false;
  ReadStackedPair(lead, upper, lower, bar, true);
  wchar_t m[kPickBuffer] = {}, u[kPickBuffer] = {}, l[kPickBuffer] = {};
  lead.copy(m, std::min(lead.size(), kPickBuffer - 1));
  upper.copy(u, std::min(upper.size(), kPickBuffer - 1));
  lower.copy(l, std::min(lower.size(), kPickBuffer - 1));
  if (!PickMaterial(m, u, l, int(kPickBuffer), this)) return;
  const bool pair = u[0] || l[0];
  if (!m[0] && pair)
    InsertStackedPair(u, l, false, nullptr);
  else if (pair)
    InsertStackedPair(u, l, true, m);
  else {
    TakeSnapshot();
    ReplaceSelection(m, TRUE);
  }
}

void CReqedit::InsertPositionCommand() {
  if (!(m_flags & 0x08) || !CanEdit(false)) return;
  const TTLink link = PickPositionLink();
  if (link.id.IsNull()) return;
  TakeSnapshot();
  ReqInternal in(*this);
  InsertPositionLink(IntFromId(link.id), link.text);
}

void CReqedit::InsertViewCommand() {
  if (!(m_flags & 0x10) || !CanEdit(false)) return;
  const TTLink link = PickViewLink();
  if (link.id.IsNull()) return;
  TakeSnapshot();
  ResetSelectionFormat();
  ReqInternal in(*this);
  InsertObjectLink(link, L"Text");
}

void CReqedit::OpenRtfCommand() {
  registerFileStrings();
  CHARRANGE keep;
  GetSel(keep);
  CFileDialog dlg(TRUE, L"rtf", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, ReqString(32862).c_str(), this);
  if (dlg.DoModal() == IDOK) {
    if (LoadRtfFile(dlg.GetPathName())) {
      Renumber(0);
      SetSel(-1, -1);
    }
    return;
  }
  SetSel(keep);
  SetFocus();
}

void CReqedit::SaveRtfCommand() {
  registerFileStrings();
  CHARRANGE keep;
  GetSel(keep);
  CFileDialog dlg(FALSE, L"rtf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, ReqString(32862).c_str(), this);
  if (dlg.DoModal() == IDOK) {
    if (HasLinks(L"ref") || HasLinks(L"spcref")) AfxMessageBox(ReqString(32864).c_str(), MB_OK | MB_ICONINFORMATION);
    SaveRtfFile(dlg.GetPathName());
  }
  SetFocus();
  SetSel(keep);
}

bool CReqedit::RunCommand(UINT id) {
  switch (id) {
    case 57600: {
      Clear();
      const int spacing = defaultIntParam(TTP_LineSpacing);
      SetLineSpacing(spacing == 1 ? 30 : spacing == 2 ? 40 : 20);
      break;
    }
    case 57601: OpenRtfCommand(); break;
    case 57604: SaveRtfCommand(); break;
    case 57634: case 40120: CopyItems(); break;
    case 57635: case 40121: CutItems(); break;
    case 57637: case 40122: PasteItems(); break;
    case kReqCmdUndo: UndoRedo(); break;
    case kReqCmdAddItem:
      TakeSnapshot();
      AddItem();
      ResetSelectionFormat();
      break;
    case kReqCmdDeleteItems: DeleteItems(); break;
    case 32814: MoveItemDown(); break;
    case 32815: MoveItemUp(); break;
    case kReqCmdSuperscript: Superscript(); break;
    case kReqCmdSubscript: Subscript(); break;
    case kReqCmdCommonText: CommonText(); break;
    case kReqCmdAddHeader: InsertHeaderLine(); break;
    case 32: SetLineSpacing(20); break;
    case 34: SetLineSpacing(30); break;
    case 36: SetLineSpacing(40); break;
    case 38: SetSel(0, -1); break;
    case 32803: InsertSpecialSymbol(); break;
    case 32804: InsertFraction(); break;
    case 32806: InsertTolerance(); break;
    case 32811: InsertMaterial(); break;
    case 32807: InsertPositionCommand(); break;
    case 32809: InsertViewCommand(); break;
    // The calculator's class is not registered in this installation: the command does nothing.
    case 32945: break;
    case 32810: break;
    default: return false;
  }
  UpdateCommandUI();
  return true;
}
