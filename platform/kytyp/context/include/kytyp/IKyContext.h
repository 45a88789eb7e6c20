// The platform context: product facts, the command registry and command nesting, event sinks,
// messages, settings sections, paths, help, progress and the services the modules reach through it.
//
// Quoted slots (documentation only; nothing calls the context by slot): 1 getMainWindow,
// 3 getProductKind ("host kind"), 4 getProductFlags, 12 Help, 15 getSettingsSection,
// 20 getStandardsDatabase, 25 getProgress, 29 getPreviewViewFactory, 30 getPaletteHost,
// 33 MessageBox, 36 runCommand, 37 endCurrentCommand, 50 getColourPalette. The first three
// operations, the product part, are the loader's: it reaches them through KYR_GetContext.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "kyrcore/IKyProductContext.h"
#include "kyrcore/KYRTypes.h"
#include "kyrrt/KyrStringW.h"

struct IKyrSettingsStore;
struct IDBBrowser;
struct IEntityMonitor;
struct IKyDocument;
class KYRVariant;
// The window and icon handles of the headless user interface (HWND, HICON).
struct KyUiWindow;
struct KyUiGdiObject;

// Product kinds (getProductKind).
constexpr DWORD kyProductThisSystem = 2;
constexpr DWORD kyProductHost3d = 0x2000;

// Command flags: the platform keeps them; only the session flag changes behaviour (a session command
// runs without a document).
constexpr DWORD kyCmdDefault = 4;
constexpr DWORD kyCmdSession = 0x200000;
// Longest command name, in characters, without the terminator.
constexpr size_t kyCmdMaxName = 49;

// Codes of the numbered notification (sink slot 18, onNotify).
constexpr int kyNotifyAppEvent4 = 4;
constexpr int kyNotifyAppEvent7 = 7;
constexpr int kyNotifyStandardsChanged = 9;
constexpr int kyNotifyOperationSerial = 10;
constexpr int kyNotifyParamButton = 22;
// A retired class id was read through its current factory.
constexpr int kyNotifyRetiredClass = 0x4000;

// Priorities of the event sinks: called in descending order.
constexpr int kySinkPriorityHigh = 1100;
constexpr int kySinkPriorityAboveNormal = 1001;
constexpr int kySinkPriorityNormal = 1;
constexpr int kySinkPriorityLow = 0;

// Languages (getLanguage). Callers that know only two test for Russian; Spanish reads as English
// there, while the user interface's texts are Spanish.
constexpr int kyLanguageEnglish = 0;
constexpr int kyLanguageRussian = 2;
constexpr int kyLanguageSpanish = 3;

// ShowMessage kinds.
constexpr int kyMsgPlain = 0;
constexpr int kyMsgError = 2;

// The progress meter (getProgress). Operation numbers as callers quote them: 3 position, 5 range,
// 6 text.
struct IKyProgressMeter {
  virtual bool isCancelled() = 0;
  virtual HRESULT open(const wchar_t* title) = 0;
  virtual HRESULT stepIt() = 0;
  virtual HRESULT setPosition(int position) = 0;
  virtual int getPosition() = 0;
  virtual HRESULT setRange(int low, int high) = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;
  virtual HRESULT close() = 0;

  // Names other parts of the system use.
  HRESULT SetRange(int low, int high) { return setRange(low, high); }
  HRESULT SetPos(int position) { return setPosition(position); }
  HRESULT SetText(const wchar_t* text) { return setText(text); }
  HRESULT StepIt() { return stepIt(); }
  HRESULT Close() { return close(); }

 protected:
  ~IKyProgressMeter() = default;
};

// Tabs of the host's palette (getPaletteHost); headless, the tabs are only kept.
struct IKyPaletteHost {
  virtual HRESULT addTab(KyUiWindow* window, const wchar_t* title, const wchar_t* group, int bitmap,
                         COLORREF transparent) = 0;
  virtual HRESULT removeTab(KyUiWindow* window) = 0;
  virtual int getTabCount() = 0;

 protected:
  ~IKyPaletteHost() = default;
};

// The host's colour table (getColourPalette): colour index -> RGB.
struct IKyColourPalette {
  virtual COLORREF getColour(int index) = 0;

 protected:
  ~IKyColourPalette() = default;
};

// One registered command as the host lists it (HELP).
struct KyCommandInfo {
  std::wstring name;
  std::wstring helpKey;
  DWORD flags = 0;
};

// Services the context hands out but other parts of the platform provide (the input and display
// side); unset ones answer null.
enum KyContextService : int {
  kyServiceTransientDrawing = 0,
  kyServiceHighlight = 1,
  kyServicePreviewViewFactory = 2,
  kyServiceLibraryBrowser = 3,
  kyServiceHostLink = 4,
  kyServiceCount = 5,
};

// The product part comes first, so the context's address is that part's (the loader relies on it).
struct IKyContext : IKyProductContext {
  // ---- product ----
  virtual DWORD getOptionFlags() = 0;
  // kyLanguageEnglish, kyLanguageRussian (2) or kyLanguageSpanish.
  virtual int getLanguage() = 0;
  virtual int getVariant(int which) = 0;

  // ---- commands ----
  // 0 registered; non-zero for an empty, too long or blank-holding name, or a name already
  // registered (compared without regard to case). A descriptor with a handler is copied; one without
  // (a static subclass overriding Execute) is kept by address and must outlive its registration.
  virtual int registerCommand(const kyrCmd& command) = 0;
  virtual HRESULT unregisterCommand(const wchar_t* name) = 0;
  virtual bool isCommandRegistered(const wchar_t* name) = 0;
  // text is one command name and at most one argument token, nothing more: the name must be a
  // registered command and the token stays data (the running command's input reads it through
  // takeCommandArgument). Runs now when no command runs, else after the outermost one ended.
  // data is handed to the command's Execute.
  virtual HRESULT runCommand(const wchar_t* text, bool echo = true, INT_PTR data = 0, INT_PTR reserved1 = 0,
                             INT_PTR reserved2 = 0) = 0;
  // Asks the running command to end: the input it waits for answers "cancelled".
  virtual HRESULT endCurrentCommand() = 0;
  // The innermost running command; "" when none.
  virtual const wchar_t* getRunningCommandName() = 0;

  // ---- events ----
  // module: the registering module's token (kyrModuleToken(0)); null takes the caller's module. Its
  // sinks go at its unload.
  virtual HRESULT AttachEventsSink(IKyEventsSink* sink, int reserved = 0, HMODULE module = nullptr) = 0;
  virtual HRESULT DetachEventsSink(IKyEventsSink* sink, int reserved = 0) = 0;

  // ---- messages ----
  // The text is printed as it is (a "%" in it is not a format); kind 0 plain, 2 error.
  virtual void ShowMessage(const wchar_t* text, int kind = kyMsgPlain) = 0;
  // IDOK .. IDNO, answered by the script or the default button.
  virtual int MessageBox(const wchar_t* text, UINT style, const wchar_t* caption) = 0;
  // A reader met a block of a newer version: (major << 16) | minor.
  virtual void ReportNewerVersion(const wchar_t* className, DWORD version) = 0;

  // ---- settings and paths ----
  // A new reference to the settings store positioned on the section; null for a bad name.
  virtual IKyrSettingsStore* getSettingsSection(const wchar_t* name) = 0;
  // Absolute path of a known file or folder; "" for an unknown id.
  virtual KyrStringW getPath(int id) = 0;
  // Folder of the kind into buffer (size in characters, at most 520 used); E_INVALIDARG for an
  // unknown kind, E_OUTOFMEMORY when it does not fit.
  virtual HRESULT getFolder(int kind, wchar_t* buffer, size_t size) = 0;

  // ---- help, progress, input, windows ----
  virtual HRESULT Help(const wchar_t* topicKey, KyUiWindow* window = nullptr) = 0;
  virtual IKyProgressMeter* getProgress() = 0;
  // A new entity monitor with one reference for the caller; null until the input side installs its
  // factory.
  virtual IEntityMonitor* CreateEntityMonitor() = 0;
  virtual void* getService(KyContextService which) = 0;
  virtual KyUiWindow* getMainWindow() = 0;
  virtual KyUiGdiObject* getSmallIcon() = 0;
  virtual void DialogOpened(KyUiWindow* dialog) = 0;
  virtual void DialogClosed() = 0;
  virtual IKyPaletteHost* getPaletteHost() = 0;
  virtual IKyColourPalette* getColourPalette() = 0;

  // ---- data ----
  // A new reference to the standards database browser; null when there is none.
  virtual IDBBrowser* getStandardsDatabase() = 0;

  // ---- platform side: the host, documents and managers call these ----
  // Runs a registered command now (nested when one runs), with the begin and end events, then
  // onCommandFinished and the queued commands once the outermost ended. E_INVALIDARG for an unknown
  // name, E_ACCESSDENIED for a non-session command with no document open; otherwise what the
  // command's Execute answered.
  virtual HRESULT invokeCommand(const wchar_t* name, void* argument = nullptr) = 0;
  // In registration order.
  virtual std::vector<KyCommandInfo> listCommands() = 0;
  // The argument token of the command now running (runCommand); cleared by the take.
  virtual KyrStringW takeCommandArgument() = 0;
  // True once endCurrentCommand asked the running command to end; cleared when a command starts.
  virtual bool isEndRequested() = 0;
  // Everything the module registered here (sinks, commands) goes.
  virtual void withdrawModule(HMODULE module) = 0;
  virtual int getSinkCount() = 0;

  virtual void fireDocumentOpened(IKyDocument* doc, bool flag, int value) = 0;
  virtual void fireDocumentClosing(IKyDocument* doc, bool flag) = 0;
  virtual void fireDocumentActivated(IKyDocument* doc) = 0;
  virtual void fireDocumentDeactivated(IKyDocument* doc) = 0;
  virtual void fireEditRequest(IKyObject* object) = 0;
  virtual void fireSelectionChanged(const kyrWorkIDArray& ids) = 0;
  virtual void fireObjectAppended(const kyrWorkID& id) = 0;
  virtual void fireObjectModified(const kyrWorkID& id) = 0;
  virtual void fireObjectErased(const kyrWorkID& id) = 0;
  virtual void fireNotify(int code, INT_PTR value1, INT_PTR value2) = 0;
  virtual void fireDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) = 0;

  // ---- names other parts of the system use ----
  DWORD GetProductKind() { return getProductKind(); }
  DWORD GetProductFlags() { return getProductFlags(); }
  const wchar_t* GetProductTitle(int which = 0) { return getProductTitle(which); }
  int RegisterCommand(const kyrCmd& command) { return registerCommand(command); }
  HRESULT UnregisterCommand(const wchar_t* name) { return unregisterCommand(name); }
  bool IsCommandRegistered(const wchar_t* name) { return isCommandRegistered(name); }
  HRESULT RunCommand(const wchar_t* text, bool echo = true, INT_PTR data = 0) { return runCommand(text, echo, data); }
  HRESULT sendCommand(const wchar_t* text, bool echo = true, INT_PTR data = 0) { return runCommand(text, echo, data); }
  HRESULT executeCommand(const wchar_t* text, bool echo = true, INT_PTR data = 0) { return runCommand(text, echo, data); }
  // printf-style message: the format is the caller's literal, the values are data.
  void ShowMessageFormat(int kind, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const std::wstring text = kyrFormatMessageV(format, args);
    va_end(args);
    ShowMessage(text.c_str(), kind);
  }
  IKyrSettingsStore* GetSettingsSection(const wchar_t* name) { return getSettingsSection(name); }
  KyrStringW GetPath(int id) { return getPath(id); }
  IDBBrowser* getLibraryDatabase() { return getStandardsDatabase(); }
  void* getTransientDrawing() { return getService(kyServiceTransientDrawing); }
  void* getHighlightService() { return getService(kyServiceHighlight); }
  void* getPreviewViewFactory() { return getService(kyServicePreviewViewFactory); }
  // The parts library lives in the standards database: the same browser, with a reference.
  IDBBrowser* getLibraryBrowser() { return getStandardsDatabase(); }
  IDBBrowser* GetDBBrowser() { return getStandardsDatabase(); }
  void* getHostLinkService() { return getService(kyServiceHostLink); }

  // Formats with the platform's conventions (%s wide, %S narrow, %I64d).
  static std::wstring kyrFormatMessageV(const wchar_t* format, va_list args);

 protected:
  ~IKyContext() = default;
};

std::wstring kyrFormatMessage(const wchar_t* format, ...);

// The context every module calls; tests swap it (KyManagerSwap).
extern IKyContext* gpKyContext;
// The platform's own context (what gpKyContext holds until swapped).
IKyContext* kyrDefaultContext();

// Host-side hooks of the context; each setter returns the previous hook.
// Where ShowMessage, Help and the newer-version report print; null restores standard output.
typedef void (*KyOutputHook)(const wchar_t* text, int kind);
KyOutputHook kyrContextSetOutput(KyOutputHook hook);
// Whether a document is open, asked before a non-session command runs; null: always.
typedef bool (*KyDocumentProbe)();
KyDocumentProbe kyrContextSetDocumentProbe(KyDocumentProbe probe);
// Makes new entity monitors (the input side installs it).
typedef IEntityMonitor* (*KyEntityMonitorFactory)();
KyEntityMonitorFactory kyrContextSetEntityMonitorFactory(KyEntityMonitorFactory factory);
void kyrContextSetService(KyContextService which, void* service);
// Product facts for the modes the host can run in (3-D host mode sets kind and flag 0x2000).
void kyrContextSetProduct(DWORD kind, DWORD flags, DWORD optionFlags = 0);
// 2 Russian, 3 Spanish, else English; also the user interface's language. Without a call, the context reads
// "Language" of the settings section "General" at its first question.
void kyrContextSetLanguage(int language);

// Free forms for the host and the documents; each goes through gpKyContext.
HRESULT kyrContextExecuteCommand(const wchar_t* name, void* argument = nullptr);
// Withdraws what the module registered: the context's sinks and commands, then whatever the other
// registries withdraw through their hooks (default parameters, classes), in the order added.
void kyrContextWithdrawModule(HMODULE module);
typedef void (*KyWithdrawHook)(HMODULE module);
void kyrContextAddWithdrawHook(KyWithdrawHook hook);
inline void kyrFireDocumentOpened(IKyDocument* doc, bool flag = false, int value = 0) {
  if (gpKyContext) gpKyContext->fireDocumentOpened(doc, flag, value);
}
inline void kyrFireDocumentClosing(IKyDocument* doc, bool flag = false) {
  if (gpKyContext) gpKyContext->fireDocumentClosing(doc, flag);
}
inline void kyrFireDocumentActivated(IKyDocument* doc) {
  if (gpKyContext) gpKyContext->fireDocumentActivated(doc);
}
inline void kyrFireDocumentDeactivated(IKyDocument* doc) {
  if (gpKyContext) gpKyContext->fireDocumentDeactivated(doc);
}
inline void kyrFireObjectAppended(const kyrWorkID& id) {
  if (gpKyContext) gpKyContext->fireObjectAppended(id);
}
inline void kyrFireObjectModified(const kyrWorkID& id) {
  if (gpKyContext) gpKyContext->fireObjectModified(id);
}
inline void kyrFireObjectErased(const kyrWorkID& id) {
  if (gpKyContext) gpKyContext->fireObjectErased(id);
}
inline void kyrFireSelectionChanged(const kyrWorkIDArray& ids) {
  if (gpKyContext) gpKyContext->fireSelectionChanged(ids);
}
inline void kyrFireNotify(int code, INT_PTR value1 = 0, INT_PTR value2 = 0) {
  if (gpKyContext) gpKyContext->fireNotify(code, value1, value2);
}
