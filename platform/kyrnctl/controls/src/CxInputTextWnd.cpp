// The platform's one-line text input.
#include "kyrnctl/CxInputTextWnd.h"

#include <mutex>

namespace {
constexpr char kResources[] = "KyrnCtl";

void registerTemplate() {
  static std::once_flag once;
  std::call_once(once, [] {
    KyUiDialogTemplate t;
    t.id = CxInputTextWnd::kTemplate;
    t.caption = KyUiText(L"Input", L"Ввод", L"Entrada");
    t.cx = 200;
    t.cy = 62;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    t.controls = {
        {KYUI_STATIC, CxInputTextWnd::kPromptId, {}, 7, 7, 186, 8, child},
        {KYUI_STATIC, CxInputTextWnd::kSecondId, {}, 7, 17, 186, 8, child},
        {KYUI_EDIT, CxInputTextWnd::kEditId, {}, 7, 27, 186, 12, child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
        {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 90, 43, 50, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 143, 43, 50, 14,
         child | WS_TABSTOP | BS_PUSHBUTTON},
    };
    kyUiRegisterDialog(kResources, std::move(t));
  });
}

class InputDialog : public CDialog {
 public:
  InputDialog(std::wstring text, const wchar_t* prompt, const wchar_t* second)
      : CDialog(CxInputTextWnd::kTemplate), m_text(std::move(text)), m_prompt(prompt ? prompt : L""),
        m_second(second ? second : L"") {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(CxInputTextWnd::kPromptId, m_prompt.c_str());
    SetDlgItemText(CxInputTextWnd::kSecondId, m_second.c_str());
    SetDlgItemText(CxInputTextWnd::kEditId, m_text.c_str());
    return TRUE;
  }
  void OnOK() override {
    CString text;
    GetDlgItemText(CxInputTextWnd::kEditId, text);
    m_text = text.GetString();
    CDialog::OnOK();
  }
  std::wstring m_text;

 private:
  std::wstring m_prompt;
  std::wstring m_second;
};
}  // namespace

int CxInputTextWnd::getText(std::wstring& text, const wchar_t* prompt, const wchar_t* second, KyUiWindow* /*owner*/) {
  registerTemplate();
  KyUiResourceScope scope(kResources);
  InputDialog dialog(text, prompt, second);
  if (dialog.DoModal() != IDOK) return -1;
  text = dialog.m_text;
  return 0;
}
