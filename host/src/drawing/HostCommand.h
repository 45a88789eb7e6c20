// What the host's drawing and editing commands share: a command whose body asks through a fresh
// entity monitor, its registration, and the answers every body asks for.
#pragma once

#include <cmath>

#include "cli/Host.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"

// How a body ends when its answers stop: the script moves on as after a cancel.
constexpr HRESULT kHostCancelled = E_ABORT;

// True while a person answers the host's prompts and the command has not failed (HostInput.cpp).
bool hostInputAsksAgain();

// Tells that the answer does not fit the prompt. True when the prompt is asked again (a person at the
// command line is told why); false when the command ends cancelled (a script's line fails).
inline bool hostAskAgain(const wchar_t* why) {
  if (IKyInputProvider* provider = kyrGetInputProvider()) provider->refuse(why);
  return hostInputAsksAgain();
}

// Tells that the answer does not fit where nothing can be asked again; the command ends cancelled.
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

// A point that must be given: S_OK with it, S_FALSE for Enter where enterEnds, else cancelled. Other
// answers are asked again of a person.
inline HRESULT hostAskPointOnly(IEntityMonitor& m, const wchar_t* prompt, KyGePoint3d& p, bool enterEnds) {
  for (;;) {
    const HRESULT hr = hostAskPoint(m, prompt, p);
    if (hr == S_OK || FAILED(hr) || (hr == S_FALSE && enterEnds)) return hr;
    if (!hostAskAgain(L"a point is expected")) return kHostCancelled;
  }
}

// A number that must be given and finite (and above zero when positive); else why is told and a
// person is asked again.
inline HRESULT hostAskNumber(IEntityMonitor& m, const wchar_t* prompt, double& value, double initial, bool positive,
                             const wchar_t* why) {
  for (;;) {
    const HRESULT hr = m.GetDouble(prompt, value, initial);
    if (FAILED(hr)) return kHostCancelled;
    if (hr == S_OK && std::isfinite(value) && (!positive || value > 0.0)) return S_OK;
    if (!hostAskAgain(why)) return kHostCancelled;
  }
}

class HostMonitorCommand final : public kyrCmd {
 public:
  typedef HRESULT (*Body)(IEntityMonitor& monitor);
  // help: one line on what it does; asks: the answers and keywords it asks for (HELP shows both).
  HostMonitorCommand(const wchar_t* name, const wchar_t* help, const char* asks, Body body)
      : kyrCmd(nullptr, name, help, kyCmdDefault), m_asks(asks), m_body(body) {}
  const char* asks() const { return m_asks; }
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
  const char* m_asks;
  Body m_body;
};

// A command already registered (by an earlier drawing of the run) is kept as it is.
template <class Command, size_t N>
void hostRegisterCommands(Command (&commands)[N]) {
  if (!gpKyContext) return;
  for (Command& c : commands)
    if (!gpKyContext->isCommandRegistered(c.GetName())) gpKyContext->registerCommand(c);
}

// The help the host shows of each: what it does, and what it asks for.
template <size_t N>
void hostDescribeCommands(Host& host, HostMonitorCommand (&commands)[N]) {
  for (const HostMonitorCommand& c : commands)
    host.describeCommand({kyrWideToUtf8(c.GetName()), kyrWideToUtf8(c.GetHelpKey()), c.asks()});
}

template <class Command, size_t N>
void hostUnregisterCommands(Command (&commands)[N]) {
  if (!gpKyContext) return;
  for (Command& c : commands) gpKyContext->unregisterCommand(c.GetName());
}

// Bodies of the state commands (StateCommands.cpp).
HRESULT standardCommand(IEntityMonitor& m);
HRESULT holdCommand(IEntityMonitor& m);
HRESULT releaseCommand(IEntityMonitor& m);
HRESULT formatCommand(IEntityMonitor& m);
// COMPILE (CompileCommand.cpp).
HRESULT compileCommand(IEntityMonitor& m);
