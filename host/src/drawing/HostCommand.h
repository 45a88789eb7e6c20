// What the host's drawing and editing commands share: a command whose body asks through a fresh
// entity monitor, its registration, and the answers every body asks for.
#pragma once

#include <cmath>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"

// How a body ends when its answers stop: the script moves on as after a cancel.
constexpr HRESULT kHostCancelled = E_ABORT;

// Tells the script that the answer does not fit the prompt; the command then ends cancelled.
inline HRESULT hostRefuse(const wchar_t* why) {
  if (IKyInputProvider* provider = kyrGetInputProvider()) provider->refuse(why);
  return kHostCancelled;
}

// A point request; S_OK with the point, S_FALSE for Enter, KYR_S_KEYWORD, or cancelled.
inline HRESULT hostAskPoint(IEntityMonitor& m, const wchar_t* prompt, KyGePoint3d& p) {
  KyPickResult r;
  const HRESULT hr = m.GetInput(prompt, kyInputPoint, r);
  if (hr == S_OK) p = r.m_point;
  return FAILED(hr) ? kHostCancelled : hr;
}

// A number that must be given and finite (and above zero when positive); else refused with why.
inline HRESULT hostAskNumber(IEntityMonitor& m, const wchar_t* prompt, double& value, double initial, bool positive,
                             const wchar_t* why) {
  const HRESULT hr = m.GetDouble(prompt, value, initial);
  if (FAILED(hr)) return kHostCancelled;
  if (hr != S_OK || !std::isfinite(value) || (positive && !(value > 0.0))) return hostRefuse(why);
  return S_OK;
}

class HostMonitorCommand final : public kyrCmd {
 public:
  typedef HRESULT (*Body)(IEntityMonitor& monitor);
  HostMonitorCommand(const wchar_t* name, const wchar_t* help, Body body)
      : kyrCmd(nullptr, name, help, kyCmdDefault), m_body(body) {}
  HRESULT Execute(void*) override {
    IEntityMonitor* monitor = gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr;
    if (!monitor) return E_FAIL;
    if (!gpKyObjManager) {
      monitor->Release();
      return E_FAIL;
    }
    monitor->Init(nullptr, KyEntityMonitorParams());
    const HRESULT hr = m_body(*monitor);
    monitor->Release();
    return hr;
  }

 private:
  Body m_body;
};

// A command already registered (by an earlier drawing of the run) is kept as it is.
template <class Command, size_t N>
void hostRegisterCommands(Command (&commands)[N]) {
  if (!gpKyContext) return;
  for (Command& c : commands)
    if (!gpKyContext->isCommandRegistered(c.GetName())) gpKyContext->registerCommand(c);
}

template <class Command, size_t N>
void hostUnregisterCommands(Command (&commands)[N]) {
  if (!gpKyContext) return;
  for (Command& c : commands) gpKyContext->unregisterCommand(c.GetName());
}
