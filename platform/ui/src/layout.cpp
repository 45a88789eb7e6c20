// The headless dialog layout service.
#include "kyui/kyui_layout.h"

#include "kyui/kyui_resources.h"

HRESULT KyDialogLayout::Register(HWND window, UINT templateNo, BOOL resizeX, BOOL resizeY, int flags,
                                 BOOL keepPlacement, int extra, const wchar_t* variant) {
  if (!window) return E_INVALIDARG;
  KyDialogLayoutCall call;
  call.kind = KyDialogLayoutCall::Register;
  call.window = window;
  call.templateNo = templateNo;
  call.variant = variant ? variant : L"";
  call.args = {resizeX, resizeY, flags, keepPlacement, extra};
  m_calls.push_back(std::move(call));
  ::SendMessage(window, kyWmLayoutApplied, 0, 0);
  return S_OK;
}

HRESULT KyDialogLayout::ApplyVariant(HWND window, const wchar_t* name, int mode) {
  if (!window || !name || !*name) return E_INVALIDARG;
  KyDialogLayoutCall call;
  call.kind = KyDialogLayoutCall::ApplyVariant;
  call.window = window;
  call.variant = name;
  call.args = {mode};
  m_calls.push_back(std::move(call));
  if (mode == 1) ::SendMessage(window, kyWmLayoutApplied, 0, 0);
  return S_OK;
}

SIZE KyDialogLayout::MinimumSize(HWND page, UINT templateNo, const wchar_t* variant, int direction) {
  KyDialogLayoutCall call;
  call.kind = KyDialogLayoutCall::MinimumSize;
  call.window = page;
  call.templateNo = templateNo;
  call.variant = variant ? variant : L"";
  call.args = {direction};
  m_calls.push_back(std::move(call));
  const KyUiDialogTemplate* t = kyUiFindDialog(templateNo);
  if (!t) return SIZE{0, 0};
  return SIZE{kyUiDluToPixelsX(t->cx), kyUiDluToPixelsY(t->cy)};
}

std::wstring KyDialogLayout::currentVariant(HWND window) const {
  for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
    if (it->window == window && it->kind != KyDialogLayoutCall::MinimumSize) return it->variant;
  return {};
}

KyDialogLayout& kyrDialogLayout() {
  static KyDialogLayout service;
  return service;
}
