// The formatted edit.
#include "kyrnctl/CxFtEdit.h"

#include <cmath>
#include <cstdio>
#include <cwctype>

#include "kyrrt/KyrSettingsStore.h"

namespace {
struct MenuItem {
  UINT command;  // 0: a separator
  const wchar_t* text;
};
const MenuItem kMenu[] = {{kyFtCmdUndo, L"Undo"},        {0, nullptr},
                          {kyFtCmdCut, L"Cut"},          {kyFtCmdCopy, L"Copy"},
                          {kyFtCmdPaste, L"Paste"},      {kyFtCmdDelete, L"Delete"},
                          {0, nullptr},                  {kyFtCmdSelectAll, L"Select all"},
                          {0, nullptr},                  {kyFtCmdBold, L"Bold"},
                          {kyFtCmdItalic, L"Italic"},    {kyFtCmdUnderline, L"Underline"},
                          {kyFtCmdSuperscript, L"Superscript"}, {kyFtCmdSubscript, L"Subscript"},
                          {kyFtCmdBaseline, L"Common text"},    {kyFtCmdDefaultFormat, L"Default format"},
                          {0, nullptr},                  {kyFtCmdSymbol, L"Special symbol"}};

std::wstring trimmed(const std::wstring& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::iswspace(s[a])) ++a;
  while (b > a && std::iswspace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

}  // namespace

BEGIN_MESSAGE_MAP(CxFtEdit, CRichEditCtrl)
ON_WM_CHAR()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_COMMAND_RANGE(kyFtCmdCopy, kyFtCmdLast, &CxFtEdit::OnFtCommand)
END_MESSAGE_MAP()

CxFtEdit::CxFtEdit() {
  IKyObject* object = nullptr;
  if (SUCCEEDED(kyrCreateTextConverter(&object)) && object) {
    m_converterObject.Attach(object);
    void* part = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IKyTextConverter, &part)) && part) {
      m_converter = static_cast<IKyTextConverter*>(part);
      // The part lives as long as the object this field holds.
      object->Release();
    }
  }
}

CxFtEdit::~CxFtEdit() {
  if (m_converter) m_converter->Detach();
  if (m_hWnd) DestroyWindow();
}

const std::vector<std::wstring>& CxFtEdit::Symbols() {
  // Nine, so that their commands (40160-40168) stay clear of the format commands after them.
  static const std::vector<std::wstring> symbols = {L"\u00B0", L"\u00B1", L"\u2300", L"\u00D7", L"\u2264",
                                                    L"\u2265", L"\u2248", L"\u2260", L"\u221E"};
  return symbols;
}

BOOL CxFtEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A child of the main window, or, where the program has none (a host without one, a test), a
  // window of its own: scratch editors that measure text need no parent.
  if ((style & WS_CHILD) && (!parent || !IsWindow(parent->m_hWnd))) {
    parent = AfxGetMainWnd();
    if (!parent) style &= ~WS_CHILD;
  }
  if (!CWnd::Create(KYUI_RICHEDIT, L"", style, rect, parent, id)) return FALSE;
  initialise();
  return TRUE;
}

BOOL CxFtEdit::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!CWnd::SubclassDlgItem(id, parent)) return FALSE;
  initialise();
  return TRUE;
}

void CxFtEdit::PreSubclassWindow() { CRichEditCtrl::PreSubclassWindow(); }

void CxFtEdit::initialise() {
  if (m_initialised) return;
  m_initialised = true;
  SetEventMask(GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
  if (m_converter) m_converter->Attach(this);
}

void CxFtEdit::OnDestroy() {
  if (m_converter) m_converter->Detach();
  m_initialised = false;
  Default();
}

void CxFtEdit::SetText(const wchar_t* text) { SetWindowText(text ? text : L""); }

KyrStringW CxFtEdit::GetText() const {
  CString text;
  GetWindowText(text);
  return KyrStringW(text.GetString());
}

bool CxFtEdit::GetValue(double& value) const {
  std::wstring text = trimmed(GetText().c_str());
  if (text.empty()) return false;
  for (wchar_t& c : text)
    if (c == L',') c = L'.';
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.c_str(), &end);
  if (!end || *end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void CxFtEdit::SetValue(double value, int precision) {
  wchar_t text[64];
  if (!std::isfinite(value)) value = 0.0;
  if (precision >= 0) std::swprintf(text, 64, L"%.*f", std::min(precision, 15), value);
  else std::swprintf(text, 64, L"%.12g", value);
  SetText(text);
}

HRESULT CxFtEdit::SetHistory(const wchar_t* section, const wchar_t* key, int capacity, int mode) {
  if (!section || !key || capacity < 1) return E_INVALIDARG;
  m_historySection = section;
  m_historyKey = key;
  m_historyCapacity = capacity;
  m_historyMode = mode;
  return S_OK;
}

HRESULT CxFtEdit::AddToHistory() {
  if (m_historyKey.empty()) return S_FALSE;
  const KyrStringW text = GetText();
  if (text.IsEmpty()) return S_FALSE;
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (!store) return E_FAIL;
  HRESULT hr = store->OpenHistory(m_historySection.c_str(), m_historyKey.c_str(), m_historyCapacity, m_historyMode);
  if (SUCCEEDED(hr)) hr = store->AddToHistory(text.c_str());
  store->Release();
  return hr;
}

std::vector<std::wstring> CxFtEdit::GetHistory() const {
  if (m_historyKey.empty()) return {};
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (!store) return {};
  std::vector<std::wstring> items;
  if (SUCCEEDED(store->OpenHistory(m_historySection.c_str(), m_historyKey.c_str(), m_historyCapacity, m_historyMode)))
    items = store->GetHistory();
  store->Release();
  return items;
}

HRESULT CxFtEdit::SetObject(IKyObject* object, int request, int) {
  m_object = object;
  m_request = object ? request : 0;
  if (m_converter) m_converter->SetPropertySource(object);
  return S_OK;
}

IKyObject* CxFtEdit::GetObject() const { return m_object.IsValid() ? m_object.m_p : nullptr; }

IKyTextConverter* CxFtEdit::GetTextConverter() {
  if (m_converter && m_hWnd) m_converter->Attach(this);
  return m_converter;
}

KyrStringW CxFtEdit::GetSelText2() const { return KyrStringW(GetSelText().GetString()); }

HRESULT CxFtEdit::InsertSymbol(const wchar_t* symbol) {
  if (!symbol) return E_POINTER;
  IKyTextConverter* converter = GetTextConverter();
  return converter ? converter->Insert(symbol) : E_FAIL;
}

void CxFtEdit::SetFormatSwitch(int which, bool on) {
  if (which < 0 || which > 3) return;
  m_switches[which] = on;
  if (which == kyFtCheckValue) checkValue();
}

bool CxFtEdit::GetFormatSwitch(int which) const { return which >= 0 && which <= 3 && m_switches[which]; }

void CxFtEdit::LockRedraw() {
  if (m_redrawLock++ == 0 && m_hWnd) SendMessage(WM_SETREDRAW, FALSE, 0);
}

void CxFtEdit::UnlockRedraw() {
  if (m_redrawLock == 0) return;
  if (--m_redrawLock == 0 && m_hWnd) SendMessage(WM_SETREDRAW, TRUE, 0);
}

KyrStringW CxFtEdit::getEditText() {
  std::string rtf;
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
  es.pfnCallback = [](DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) -> DWORD {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(count));
    *done = count;
    return 0;
  };
  StreamOut(SF_RTF, es);
  // The control writes RTF in ASCII: other characters are escaped.
  return kyrRtfToRichForm(std::wstring(rtf.begin(), rtf.end()).c_str());
}

HRESULT CxFtEdit::replaceSelection(const wchar_t* text) {
  if (!m_hWnd) return E_FAIL;
  const KyrStringW rtf = kyrRichFormToRtf(text);
  std::string bytes;
  for (const wchar_t* p = rtf.c_str(); *p; ++p) bytes += char(*p & 0x7F);
  struct Source {
    std::string bytes;
    size_t pos = 0;
  } source{bytes};
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  es.pfnCallback = [](DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) -> DWORD {
    auto* s = reinterpret_cast<Source*>(cookie);
    const size_t n = std::min(size_t(count), s->bytes.size() - s->pos);
    std::copy(s->bytes.begin() + long(s->pos), s->bytes.begin() + long(s->pos + n), buffer);
    s->pos += n;
    *done = LONG(n);
    return 0;
  };
  // The stream answers the characters it put in: none for a text the protected text refused.
  const long put = StreamIn(SF_RTF | SFF_SELECTION, es);
  return put == 0 && text && *text ? E_ACCESSDENIED : S_OK;
}

void CxFtEdit::setRedraw(bool on) {
  if (on) UnlockRedraw();
  else LockRedraw();
}

void CxFtEdit::notifyChanged() { kyUiNotifyOwnerCommand(this, EN_CHANGE); }

BOOL CxFtEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && m_switches[kyFtCheckValue]) checkValue();
  return CRichEditCtrl::OnChildNotify(message, wParam, lParam, result);
}

// The text turns red while it is no number, and back to the automatic colour.
void CxFtEdit::checkValue() {
  if (!m_hWnd) return;
  double v = 0.0;
  const bool valid = !m_switches[kyFtCheckValue] || GetText().IsEmpty() || GetValue(v);
  CHARFORMAT2W cf;
  cf.dwMask = CFM_COLOR;
  cf.dwEffects = valid ? CFE_AUTOCOLOR : 0;
  cf.crTextColor = kyFtInvalidColor;
  const DWORD mask = SetEventMask(GetEventMask() & ~ENM_CHANGE);
  SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
  SetEventMask(mask);
}

void CxFtEdit::OnChar(UINT ch, UINT, UINT) {
  const wchar_t c = wchar_t(ch);
  if (!m_switches[kyFtAllowDecimal] && (c == L'.' || c == L',')) return;
  if (!m_switches[kyFtAllowExponent] && (c == L'e' || c == L'E')) return;
  if (!m_switches[kyFtAllowLetters] && std::iswalpha(c) && !(m_switches[kyFtAllowExponent] && (c == L'e' || c == L'E'))) return;
  Default();
}

void CxFtEdit::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  SendMessage(kyFtContextMenuMsg, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
  for (const MenuItem& item : kMenu) menu.AppendMenu(item.command ? MF_STRING : MF_SEPARATOR, item.command, item.text);
  const std::vector<std::wstring>& symbols = Symbols();
  for (size_t i = 0; i < symbols.size(); ++i) menu.AppendMenu(MF_STRING, kyFtCmdSymbolFirst + i, symbols[i].c_str());
  const UINT command = UINT(menu.TrackPopupMenu(TPM_RETURNCMD, point.x, point.y, this));
  if (command) SendMessage(WM_COMMAND, command, 0);
}

// On when any selected character lacks the effect, off otherwise; at the caret, the typing format.
void CxFtEdit::toggleEffect(DWORD effect) {
  CHARFORMAT2W now;
  GetSelectionCharFormat(now);
  CHARFORMAT2W cf;
  cf.dwMask = effect == CFE_SUPERSCRIPT || effect == CFE_SUBSCRIPT ? CFM_SUBSCRIPT | CFM_OFFSET : effect;
  const bool on = !(now.dwMask & effect) || !(now.dwEffects & effect);
  cf.dwEffects = on ? effect : 0;
  SetSelectionCharFormat(cf);
}

void CxFtEdit::paragraph(const PARAFORMAT2& pf) {
  PARAFORMAT2 p = pf;
  SetParaFormat(p);
}

void CxFtEdit::OnFtCommand(UINT id) {
  PARAFORMAT2 pf;
  CHARFORMAT2W cf;
  switch (id) {
    case kyFtCmdCopy: return Copy();
    case kyFtCmdCut: return Cut();
    case kyFtCmdPaste: return Paste();
    case kyFtCmdDelete: return Clear();
    case kyFtCmdUndo: Undo(); return;
    case kyFtCmdSelectAll: return SetSel(0, -1);
    case kyFtCmdBold: return toggleEffect(CFE_BOLD);
    case kyFtCmdItalic: return toggleEffect(CFE_ITALIC);
    case kyFtCmdUnderline: return toggleEffect(CFE_UNDERLINE);
    case kyFtCmdStrikeout: return toggleEffect(CFE_STRIKEOUT);
    case kyFtCmdSuperscript: return toggleEffect(CFE_SUPERSCRIPT);
    case kyFtCmdSubscript: return toggleEffect(CFE_SUBSCRIPT);
    case kyFtCmdBaseline:
      cf.dwMask = CFM_SUBSCRIPT | CFM_OFFSET;
      SetSelectionCharFormat(cf);
      return;
    case kyFtCmdAlignLeft:
    case kyFtCmdAlignCenter:
    case kyFtCmdAlignRight:
    case kyFtCmdAlignJustify:
      pf.dwMask = PFM_ALIGNMENT;
      pf.wAlignment = WORD(PFA_LEFT + (id - kyFtCmdAlignLeft));
      return paragraph(pf);
    case kyFtCmdSpacingSingle:
    case kyFtCmdSpacingOneHalf:
    case kyFtCmdSpacingDouble:
      pf.dwMask = PFM_LINESPACING;
      pf.bLineSpacingRule = 5;
      pf.dyLineSpacing = LONG(20 + 10 * (id - kyFtCmdSpacingSingle));
      return paragraph(pf);
    case kyFtCmdAutoColor:
      cf.dwMask = CFM_COLOR;
      cf.dwEffects = CFE_AUTOCOLOR;
      SetSelectionCharFormat(cf);
      return;
    case kyFtCmdSymbol: InsertSymbol(Symbols()[m_lastSymbol].c_str()); return;
    case kyFtCmdDefaultFormat:
    case kyFtCmdClearFormatting:
      GetDefaultCharFormat(cf);
      if (id == kyFtCmdClearFormatting) SetSel(0, -1);
      SetSelectionCharFormat(cf);
      return;
    default: break;
  }
  const size_t symbol = id - kyFtCmdSymbolFirst;
  if (id >= kyFtCmdSymbolFirst && symbol < Symbols().size()) {
    m_lastSymbol = symbol;
    InsertSymbol(Symbols()[symbol].c_str());
  }
}
