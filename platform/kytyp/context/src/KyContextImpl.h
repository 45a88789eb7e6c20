// The platform's own context: the state behind IKyContext (shared by the context's source files).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kytyp/IKyContext.h"

class KyProgressMeterImpl;
class KyPaletteHostImpl;
class KyColourPaletteImpl;

class KyContextImpl : public IKyContext {
 public:
  KyContextImpl();
  ~KyContextImpl();
  KyContextImpl(const KyContextImpl&) = delete;
  KyContextImpl& operator=(const KyContextImpl&) = delete;

  DWORD getProductKind() override { return m_kind; }
  DWORD getProductFlags() override { return m_flags; }
  const wchar_t* getProductTitle(int which) override;
  DWORD getOptionFlags() override { return m_optionFlags; }
  int getLanguage() override;
  int getVariant(int which) override;

  int registerCommand(const kyrCmd& command) override;
  HRESULT unregisterCommand(const wchar_t* name) override;
  bool isCommandRegistered(const wchar_t* name) override;
  HRESULT runCommand(const wchar_t* text, bool echo, INT_PTR data, INT_PTR reserved1, INT_PTR reserved2) override;
  HRESULT endCurrentCommand() override;
  const wchar_t* getRunningCommandName() override;

  HRESULT AttachEventsSink(IKyEventsSink* sink, int reserved, HMODULE module) override;
  HRESULT DetachEventsSink(IKyEventsSink* sink, int reserved) override;

  void ShowMessage(const wchar_t* text, int kind) override;
  int MessageBox(const wchar_t* text, UINT style, const wchar_t* caption) override;
  void ReportNewerVersion(const wchar_t* className, DWORD version) override;

  IKyrSettingsStore* getSettingsSection(const wchar_t* name) override;
  KyrStringW getPath(int id) override;
  HRESULT getFolder(int kind, wchar_t* buffer, size_t size) override;

  HRESULT Help(const wchar_t* topicKey, KyUiWindow* window) override;
  IKyProgressMeter* getProgress() override;
  IEntityMonitor* CreateEntityMonitor() override;
  void* getService(KyContextService which) override;
  KyUiWindow* getMainWindow() override { return nullptr; }
  KyUiGdiObject* getSmallIcon() override { return nullptr; }
  void DialogOpened(KyUiWindow* dialog) override;
  void DialogClosed() override;
  IKyPaletteHost* getPaletteHost() override;
  IKyColourPalette* getColourPalette() override;
  IDBBrowser* getStandardsDatabase() override;

  HRESULT invokeCommand(const wchar_t* name, void* argument) override;
  std::vector<KyCommandInfo> listCommands() override;
  KyrStringW takeCommandArgument() override;
  bool isEndRequested() override { return m_endRequested; }
  void withdrawModule(HMODULE module) override;
  int getSinkCount() override { return int(m_sinks.size()); }

  void fireDocumentOpened(IKyDocument* doc, bool flag, int value) override;
  void fireDocumentClosing(IKyDocument* doc, bool flag) override;
  void fireDocumentActivated(IKyDocument* doc) override;
  void fireDocumentDeactivated(IKyDocument* doc) override;
  void fireEditRequest(IKyObject* object) override;
  void fireSelectionChanged(const kyrWorkIDArray& ids) override;
  void fireObjectAppended(const kyrWorkID& id) override;
  void fireObjectModified(const kyrWorkID& id) override;
  void fireObjectErased(const kyrWorkID& id) override;
  void fireNotify(int code, INT_PTR value1, INT_PTR value2) override;
  void fireDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) override;

  // Host-side settings.
  void setProduct(DWORD kind, DWORD flags, DWORD optionFlags);
  void setLanguage(int language);
  void setService(KyContextService which, void* service);
  // Prints through the output hook (standard output by default).
  static void print(const wchar_t* text, int kind);

 private:
  struct Command {
    kyrCmd copy;                 // descriptors with a handler are copied
    kyrCmd* external = nullptr;  // descriptors without one are kept by address
    HMODULE module = nullptr;
    uint64_t order = 0;  // registration order
    kyrCmd& descriptor() { return external ? *external : copy; }
  };
  struct Sink {
    IKyEventsSink* sink;
    int priority;
    HMODULE module;
  };
  struct Queued {
    std::wstring name, argument;
    INT_PTR data;
  };

  template <class Call>
  void dispatch(Call call);
  Command* findCommand(const wchar_t* name);
  HRESULT runOne(Command& command, void* argument, const std::wstring& argumentText);
  void drainQueue();

  DWORD m_kind = kyProductThisSystem;
  DWORD m_flags = 0;
  DWORD m_optionFlags = 0;
  int m_language = -1;  // -1: not read from the settings yet
  std::wstring m_title;

  std::map<std::wstring, Command> m_commands;  // key: the name in lower case
  uint64_t m_nextCommandOrder = 0;
  std::vector<std::wstring> m_running;         // outermost first
  std::deque<Queued> m_queue;
  std::wstring m_argument;
  bool m_endRequested = false;
  bool m_draining = false;

  std::vector<Sink> m_sinks;  // descending priority, attach order within a priority
  bool m_listeningToStandards = false;
  int m_standardsCookie = 0;

  void* m_services[kyServiceCount] = {};
  int m_openDialogs = 0;
  std::unique_ptr<KyProgressMeterImpl> m_progress;
  std::unique_ptr<KyPaletteHostImpl> m_palette;
  std::unique_ptr<KyColourPaletteImpl> m_colours;
};

// Hooks the host sets (null: the defaults).
extern KyDocumentProbe g_kyDocumentProbe;
extern KyOutputHook g_kyOutputHook;
extern KyEntityMonitorFactory g_kyMonitorFactory;

// The user interface's side, kept in a file of its own: its headers and the core containers' headers
// do not go together.
int kyrUiAnswerMessageBox(const std::wstring& text, const std::wstring& caption, UINT style);
void kyrUiSetLanguage(int language);

// The module that holds a code address (its load address, as kyrModuleToken gives it).
HMODULE kyrModuleOfAddress(const void* address);
