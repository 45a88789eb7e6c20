// The platform context: product facts, the command registry with nesting and the queue of commands
// run from code, and the event sinks.
#include <dlfcn.h>

#include <algorithm>

#include "KyContextImpl.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyJournal.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrText.h"

namespace {
constexpr wchar_t kService[] = L"context";
// Commands run from code may queue further commands; beyond this many in one drain the rest are
// dropped, so that two commands queueing each other cannot loop for ever.
constexpr int kMaxQueuedRuns = 10000;

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
}  // namespace

HMODULE kyrModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  return info.dli_fbase;
}

std::wstring IKyContext::kyrFormatMessageV(const wchar_t* format, va_list args) {
  if (!format) return {};
  wchar_t* data = *kyrStrEmpty();
  kyrStrFormatV(&data, format, args);
  std::wstring out = kyrStrBuffer(&data);
  kyrStrRelease(&data);
  return out;
}

std::wstring kyrFormatMessage(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = IKyContext::kyrFormatMessageV(format, args);
  va_end(args);
  return out;
}

const wchar_t* KyContextImpl::getProductTitle(int /*which*/) { return m_title.c_str(); }

int KyContextImpl::getLanguage() {
  if (m_language >= 0) return m_language;
  uint32_t stored = 0;
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (store && store->SelectSection(L"General") == S_OK && store->ReadNumber(L"Language", stored) == S_OK)
    setLanguage(int(stored));
  else
    setLanguage(0);
  if (store) store->Release();
  return m_language;
}

int KyContextImpl::getVariant(int /*which*/) { return 0; }

void KyContextImpl::setProduct(DWORD kind, DWORD flags, DWORD optionFlags) {
  m_kind = kind;
  m_flags = flags;
  m_optionFlags = optionFlags;
}

void KyContextImpl::setLanguage(int language) {
  m_language = (language == kyLanguageRussian || language == kyLanguageSpanish) ? language : kyLanguageEnglish;
  kyrUiSetLanguage(m_language);
}

// ---- commands ----

KyContextImpl::Command* KyContextImpl::findCommand(const wchar_t* name) {
  if (!name || !*name) return nullptr;
  auto it = m_commands.find(kyrFoldCase(name));
  if (it != m_commands.end()) return &it->second;
  // The host's language-neutral prefixes.
  if (name[0] == L'_' || name[0] == L'.') return findCommand(name + 1);
  return nullptr;
}

int KyContextImpl::registerCommand(const kyrCmd& command) {
  const HMODULE module = kyrModuleOfAddress(__builtin_return_address(0));
  const size_t length = wcsnlen(command.m_szName, kyrCmd::kNameSize);
  RETERRIF3(length == 0 || length > kyCmdMaxName, E_INVALIDARG, 1);
  const std::wstring name(command.m_szName, length);
  for (wchar_t c : name) RETERRIF3(isBlank(c) || c < 0x20, E_INVALIDARG, 1);
  const std::wstring key = kyrFoldCase(name);
  if (m_commands.count(key)) {
    KyJournal::instance().record(kService, L"registerCommand " + name + L" refused: already registered");
    return 1;
  }
  Command entry;
  if (command.m_pfnHandler)
    entry.copy = command;
  else
    entry.external = const_cast<kyrCmd*>(&command);
  entry.module = module;
  entry.order = m_nextCommandOrder++;
  m_commands.emplace(key, entry);
  KyJournal::instance().record(kService, L"registerCommand " + name);
  return 0;
}

HRESULT KyContextImpl::unregisterCommand(const wchar_t* name) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  auto it = m_commands.find(kyrFoldCase(name));
  if (it == m_commands.end()) return S_FALSE;
  m_commands.erase(it);
  return S_OK;
}

bool KyContextImpl::isCommandRegistered(const wchar_t* name) { return findCommand(name) != nullptr; }

std::vector<KyCommandInfo> KyContextImpl::listCommands() {
  std::vector<const Command*> ordered;
  for (auto& [key, command] : m_commands) ordered.push_back(&command);
  std::sort(ordered.begin(), ordered.end(), [](const Command* a, const Command* b) { return a->order < b->order; });
  std::vector<KyCommandInfo> out;
  for (const Command* command : ordered) {
    kyrCmd& d = const_cast<Command*>(command)->descriptor();
    out.push_back({d.GetName(), d.GetHelpKey() ? d.GetHelpKey() : L"", d.GetFlags()});
  }
  return out;
}

KyrStringW KyContextImpl::takeCommandArgument() {
  KyrStringW out(m_argument);
  m_argument.clear();
  return out;
}

HRESULT KyContextImpl::runCommand(const wchar_t* text, bool /*echo*/, INT_PTR data, INT_PTR, INT_PTR) {
  RETERRIF(!text, E_POINTER);
  const std::wstring line = kyrTrim(text);
  size_t split = 0;
  while (split < line.size() && !isBlank(line[split])) ++split;
  const std::wstring name = line.substr(0, split);
  // The rest is one token of data, whatever it holds.
  const std::wstring argument = kyrTrim(line.substr(split));
  Command* command = findCommand(name.c_str());
  if (!command) {
    KyJournal::instance().record(kService, L"runCommand refused: \"" + name + L"\" is not a registered command");
    RETERR(E_INVALIDARG);
  }
  KyJournal::instance().record(kService, L"runCommand " + name + (argument.empty() ? L"" : L" [" + argument + L"]"));
  if (!m_running.empty()) {
    m_queue.push_back({name, argument, data});
    return S_OK;
  }
  return runOne(*command, reinterpret_cast<void*>(data), argument);
}

HRESULT KyContextImpl::invokeCommand(const wchar_t* name, void* argument) {
  Command* command = findCommand(name);
  RETERRIF(!command, E_INVALIDARG);
  return runOne(*command, argument, std::wstring());
}

HRESULT KyContextImpl::runOne(Command& command, void* argument, const std::wstring& argumentText) {
  kyrCmd& descriptor = command.descriptor();
  if (!(descriptor.GetFlags() & kyCmdSession) && g_kyDocumentProbe && !g_kyDocumentProbe()) {
    ShowMessage((std::wstring(L"No drawing is open for the command ") + descriptor.GetName() + L".").c_str(), kyMsgError);
    RETERR(E_ACCESSDENIED);
  }
  // A copy of the name: the command may unregister itself while it runs.
  const std::wstring name = descriptor.GetName();
  m_running.push_back(name);
  m_argument = argumentText;
  m_endRequested = false;
  dispatch([&](IKyEventsSink* s) { s->onCommand(name.c_str(), true); });
  // A copied descriptor runs from a copy of its own: the command may unregister itself (or its
  // module be withdrawn) while it runs.
  kyrCmd* external = command.external;
  kyrCmd local = external ? kyrCmd() : command.copy;
  HRESULT hr = S_OK;
  try {
    hr = external ? external->Execute(argument) : local.Execute(argument);
  } catch (...) {
    hr = E_FAIL;
  }
  if (FAILED(hr)) KYR_TRACE_E(hr, (L"command " + name + L" failed").c_str());
  dispatch([&](IKyEventsSink* s) { s->onCommand(name.c_str(), false); });
  m_running.pop_back();
  m_argument.clear();
  if (m_running.empty()) {
    m_endRequested = false;
    // The sinks' deferred work needs the command's objects appended first: the update pass raises
    // the appended, modified and erased events.
    if (gpKyObjManager) gpKyObjManager->updateAll();
    dispatch([](IKyEventsSink* s) { s->onCommandFinished(); });
    drainQueue();
  }
  return hr;
}

void KyContextImpl::drainQueue() {
  if (m_draining) return;
  m_draining = true;
  int runs = 0;
  while (!m_queue.empty() && m_running.empty()) {
    if (++runs > kMaxQueuedRuns) {
      KYR_TRACE_E(E_ABORT, L"too many commands queued from code; the rest are dropped");
      m_queue.clear();
      break;
    }
    const Queued next = m_queue.front();
    m_queue.pop_front();
    Command* command = findCommand(next.name.c_str());
    if (!command) continue;  // unregistered while it waited
    runOne(*command, reinterpret_cast<void*>(next.data), next.argument);
  }
  m_draining = false;
}

HRESULT KyContextImpl::endCurrentCommand() {
  if (m_running.empty()) return S_FALSE;
  m_endRequested = true;
  KyJournal::instance().record(kService, L"endCurrentCommand " + m_running.back());
  return S_OK;
}

const wchar_t* KyContextImpl::getRunningCommandName() { return m_running.empty() ? L"" : m_running.back().c_str(); }

// ---- event sinks ----

HRESULT KyContextImpl::AttachEventsSink(IKyEventsSink* sink, int /*reserved*/, HMODULE module) {
  RETERRIF(!sink, E_POINTER);
  if (!module) module = kyrModuleOfAddress(__builtin_return_address(0));
  for (const Sink& s : m_sinks)
    if (s.sink == sink) return S_FALSE;
  int priority = kySinkPriorityNormal;
  try {
    priority = sink->priority();
  } catch (...) {
  }
  auto at = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.priority < priority; });
  m_sinks.insert(at, {sink, priority, module});
  // The standards database tells its holders of a change; sinks hear of it as notification 9.
  if (!m_listeningToStandards) {
    m_standardsCookie = kyrAddStandardsDatabaseListener(
        [](void*) {
          if (gpKyContext) gpKyContext->fireNotify(kyNotifyStandardsChanged, 0, 0);
        },
        nullptr);
    m_listeningToStandards = true;
  }
  return S_OK;
}

HRESULT KyContextImpl::DetachEventsSink(IKyEventsSink* sink, int /*reserved*/) {
  RETERRIF(!sink, E_POINTER);
  auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.sink == sink; });
  if (it == m_sinks.end()) return S_FALSE;
  m_sinks.erase(it);
  return S_OK;
}

void KyContextImpl::withdrawModule(HMODULE module) {
  if (!module) return;
  std::erase_if(m_sinks, [&](const Sink& s) { return s.module == module; });
  std::erase_if(m_commands, [&](const auto& item) { return item.second.module == module; });
  std::erase_if(m_queue, [&](const Queued& q) { return !findCommand(q.name.c_str()); });
  KyJournal::instance().record(kService, L"withdrawModule");
}

// Sinks may attach and detach others while being called: each is called from a snapshot, and only
// while it is still attached.
template <class Call>
void KyContextImpl::dispatch(Call call) {
  const std::vector<Sink> snapshot = m_sinks;
  for (const Sink& s : snapshot) {
    const bool attached = std::any_of(m_sinks.begin(), m_sinks.end(), [&](const Sink& a) { return a.sink == s.sink; });
    if (!attached) continue;
    try {
      call(s.sink);
    } catch (...) {
      KYR_TRACE_E(E_FAIL, L"an event sink threw");
    }
  }
}

void KyContextImpl::fireDocumentOpened(IKyDocument* doc, bool flag, int value) {
  dispatch([&](IKyEventsSink* s) { s->onDocumentOpened(doc, flag, value); });
}
void KyContextImpl::fireDocumentClosing(IKyDocument* doc, bool flag) {
  dispatch([&](IKyEventsSink* s) { s->onDocumentClosing(doc, flag); });
}
void KyContextImpl::fireDocumentActivated(IKyDocument* doc) {
  dispatch([&](IKyEventsSink* s) { s->onDocumentActivated(doc); });
}
void KyContextImpl::fireDocumentDeactivated(IKyDocument* doc) {
  dispatch([&](IKyEventsSink* s) { s->onDocumentDeactivated(doc); });
}
void KyContextImpl::fireEditRequest(IKyObject* object) {
  dispatch([&](IKyEventsSink* s) { s->onEditRequest(object, 0, 0); });
}
void KyContextImpl::fireSelectionChanged(const kyrWorkIDArray& ids) {
  dispatch([&](IKyEventsSink* s) { s->onSelectionChanged(ids); });
}
void KyContextImpl::fireObjectAppended(const kyrWorkID& id) {
  dispatch([&](IKyEventsSink* s) { s->onObjectAppended(id); });
}
void KyContextImpl::fireObjectModified(const kyrWorkID& id) {
  dispatch([&](IKyEventsSink* s) { s->onObjectModified(id); });
}
void KyContextImpl::fireObjectErased(const kyrWorkID& id) {
  dispatch([&](IKyEventsSink* s) { s->onObjectErased(id); });
}
void KyContextImpl::fireNotify(int code, INT_PTR value1, INT_PTR value2) {
  dispatch([&](IKyEventsSink* s) { s->onNotify(code, value1, value2); });
}
void KyContextImpl::fireDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) {
  dispatch([&](IKyEventsSink* s) { s->onDefaultParamChanged(sender, key, value); });
}

// ---- the global context and the host's hooks ----

IKyContext* kyrDefaultContext() {
  static KyContextImpl context;
  return &context;
}

IKyContext* gpKyContext = kyrDefaultContext();

namespace {
KyContextImpl* impl() { return static_cast<KyContextImpl*>(kyrDefaultContext()); }
}  // namespace

void kyrContextSetProduct(DWORD kind, DWORD flags, DWORD optionFlags) { impl()->setProduct(kind, flags, optionFlags); }
void kyrContextSetLanguage(int language) { impl()->setLanguage(language); }
void kyrContextSetService(KyContextService which, void* service) { impl()->setService(which, service); }

HRESULT kyrContextExecuteCommand(const wchar_t* name, void* argument) {
  RETERRIF(!gpKyContext, E_UNEXPECTED);
  return gpKyContext->invokeCommand(name, argument);
}

namespace {
std::vector<KyWithdrawHook>& withdrawHooks() {
  static std::vector<KyWithdrawHook> hooks;
  return hooks;
}
}  // namespace

void kyrContextAddWithdrawHook(KyWithdrawHook hook) {
  if (hook && std::find(withdrawHooks().begin(), withdrawHooks().end(), hook) == withdrawHooks().end())
    withdrawHooks().push_back(hook);
}

void kyrContextWithdrawModule(HMODULE module) {
  if (!module) return;
  if (gpKyContext) gpKyContext->withdrawModule(module);
  for (KyWithdrawHook hook : withdrawHooks()) hook(module);
}
