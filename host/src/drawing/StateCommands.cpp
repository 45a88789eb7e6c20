// Host commands that set the state a module reads: the drawing standard, keys held down through the
// next commands, and a sheet format in the drawing.
#include <string>

#include "drawing/HostCommand.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/KyDrawingStandard.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_messages.h"

namespace {
// A word typed at the prompt; empty for anything else.
std::wstring askWord(IEntityMonitor& m, const wchar_t* prompt) {
  KyPickResult r;
  if (m.GetInput(prompt, 0, r) != KYR_S_KEYWORD) return {};
  int id = -1;
  std::wstring word;
  m.GetCommand(id, &word);
  return word;
}

int keyOf(const std::wstring& name) {
  if (name == L"Shift" || name == L"SHIFT") return VK_SHIFT;
  if (name == L"Ctrl" || name == L"CTRL") return VK_CONTROL;
  return 0;
}

HRESULT holdKey(IEntityMonitor& m, bool down) {
  const int key = keyOf(askWord(m, L"Key (Shift/Ctrl)"));
  if (!key) return hostRefuse(L"Shift or Ctrl is expected");
  KyUiDriver::instance().setKeyDown(key, down);
  return S_OK;
}
}  // namespace

HRESULT standardCommand(IEntityMonitor& m) {
  const std::wstring word = askWord(m, L"Drawing standard (1 ESKD, 2 ISO)");
  if (word != L"1" && word != L"2") return hostRefuse(L"1 (ESKD) or 2 (ISO) is expected");
  kyrSetDrawingStandard(DWORD(std::stoi(word)));
  return S_OK;
}

HRESULT holdCommand(IEntityMonitor& m) { return holdKey(m, true); }
HRESULT releaseCommand(IEntityMonitor& m) { return holdKey(m, false); }

HRESULT formatCommand(IEntityMonitor& m) {
  KyGePoint3d corner;
  if (hostAskPointOnly(m, L"Lower left corner of the frame", corner, false) != S_OK) return kHostCancelled;
  double width = 0.0, height = 0.0, scale = 1.0;
  if (hostAskNumber(m, L"Width of the frame", width, 420.0, true, L"a width above 0 is expected") != S_OK ||
      hostAskNumber(m, L"Height of the frame", height, 297.0, true, L"a height above 0 is expected") != S_OK ||
      hostAskNumber(m, L"Scale", scale, 1.0, true, L"a scale above 0 is expected") != S_OK)
    return kHostCancelled;
  IKyFormat* format = gpKyFormatManager ? gpKyFormatManager->addFormat(0, corner, width, height, scale) : nullptr;
  // The manager keeps the format.
  return format ? S_OK : hostRefuse(L"the format cannot be made");
}
