// A context that hands every call to another one: tests derive from it and change only what they
// record or refuse (command registration, sinks), the rest behaving as the platform's own.
#pragma once

#include "kytyp/IKyContext.h"

class KyContextForwarder : public IKyContext {
 public:
  explicit KyContextForwarder(IKyContext* inner) : m_inner(inner) {}
  virtual ~KyContextForwarder() = default;
  IKyContext* inner() const { return m_inner; }

  DWORD getProductKind() override { return m_inner->getProductKind(); }
  DWORD getProductFlags() override { return m_inner->getProductFlags(); }
  const wchar_t* getProductTitle(int which) override { return m_inner->getProductTitle(which); }
  DWORD getOptionFlags() override { return m_inner->getOptionFlags(); }
  int getLanguage() override { return m_inner->getLanguage(); }
  int getVariant(int which) override { return m_inner->getVariant(which); }
  int registerCommand(const kyrCmd& command) override { return m_inner->registerCommand(command); }
  HRESULT unregisterCommand(const wchar_t* name) override { return m_inner->unregisterCommand(name); }
  bool isCommandRegistered(const wchar_t* name) override { return m_inner->isCommandRegistered(name); }
  HRESULT runCommand(const wchar_t* text, bool echo, INT_PTR data, INT_PTR reserved1, INT_PTR reserved2) override {
    return m_inner->runCommand(text, echo, data, reserved1, reserved2);
  }
  HRESULT endCurrentCommand() override { return m_inner->endCurrentCommand(); }
  const wchar_t* getRunningCommandName() override { return m_inner->getRunningCommandName(); }
  HRESULT AttachEventsSink(IKyEventsSink* sink, int reserved, HMODULE module) override {
    return m_inner->AttachEventsSink(sink, reserved, module);
  }
  HRESULT DetachEventsSink(IKyEventsSink* sink, int reserved) override { return m_inner->DetachEventsSink(sink, reserved); }
  void ShowMessage(const wchar_t* text, int kind) override { m_inner->ShowMessage(text, kind); }
  int MessageBox(const wchar_t* text, UINT style, const wchar_t* caption) override {
    return m_inner->MessageBox(text, style, caption);
  }
  void ReportNewerVersion(const wchar_t* className, DWORD version) override { m_inner->ReportNewerVersion(className, version); }
  IKyrSettingsStore* getSettingsSection(const wchar_t* name) override { return m_inner->getSettingsSection(name); }
  KyrStringW getPath(int id) override { return m_inner->getPath(id); }
  HRESULT getFolder(int kind, wchar_t* buffer, size_t size) override { return m_inner->getFolder(kind, buffer, size); }
  HRESULT Help(const wchar_t* topicKey, KyUiWindow* window) override { return m_inner->Help(topicKey, window); }
  IKyProgressMeter* getProgress() override { return m_inner->getProgress(); }
  IEntityMonitor* CreateEntityMonitor() override { return m_inner->CreateEntityMonitor(); }
  void* getService(KyContextService which) override { return m_inner->getService(which); }
  KyUiWindow* getMainWindow() override { return m_inner->getMainWindow(); }
  KyUiGdiObject* getSmallIcon() override { return m_inner->getSmallIcon(); }
  void DialogOpened(KyUiWindow* dialog) override { m_inner->DialogOpened(dialog); }
  void DialogClosed() override { m_inner->DialogClosed(); }
  IKyPaletteHost* getPaletteHost() override { return m_inner->getPaletteHost(); }
  IKyColourPalette* getColourPalette() override { return m_inner->getColourPalette(); }
  IDBBrowser* getStandardsDatabase() override { return m_inner->getStandardsDatabase(); }
  HRESULT invokeCommand(const wchar_t* name, void* argument) override { return m_inner->invokeCommand(name, argument); }
  std::vector<KyCommandInfo> listCommands() override { return m_inner->listCommands(); }
  KyrStringW takeCommandArgument() override { return m_inner->takeCommandArgument(); }
  bool isEndRequested() override { return m_inner->isEndRequested(); }
  void withdrawModule(HMODULE module) override { m_inner->withdrawModule(module); }
  int getSinkCount() override { return m_inner->getSinkCount(); }
  void fireDocumentOpened(IKyDocument* doc, bool flag, int value) override { m_inner->fireDocumentOpened(doc, flag, value); }
  void fireDocumentClosing(IKyDocument* doc, bool flag) override { m_inner->fireDocumentClosing(doc, flag); }
  void fireDocumentActivated(IKyDocument* doc) override { m_inner->fireDocumentActivated(doc); }
  void fireDocumentDeactivated(IKyDocument* doc) override { m_inner->fireDocumentDeactivated(doc); }
  void fireEditRequest(IKyObject* object) override { m_inner->fireEditRequest(object); }
  void fireSelectionChanged(const kyrWorkIDArray& ids) override { m_inner->fireSelectionChanged(ids); }
  void fireObjectAppended(const kyrWorkID& id) override { m_inner->fireObjectAppended(id); }
  void fireObjectModified(const kyrWorkID& id) override { m_inner->fireObjectModified(id); }
  void fireObjectErased(const kyrWorkID& id) override { m_inner->fireObjectErased(id); }
  void fireNotify(int code, INT_PTR value1, INT_PTR value2) override { m_inner->fireNotify(code, value1, value2); }
  void fireDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) override {
    m_inner->fireDefaultParamChanged(sender, key, value);
  }

 private:
  IKyContext* m_inner;
};
