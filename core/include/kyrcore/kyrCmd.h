// The command descriptor a module registers with the platform context, the default event sink and
// the options record of an entity-monitor run.
#pragma once

#include <cstdint>
#include <cwchar>
#include <new>

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrmem.h"
#include "kyrcore/kyrWorkID.h"
#include "wincompat/wincompat.h"

// Copies at most size - 1 characters and always terminates; a null text gives the empty one.
inline void kyrCopyText(wchar_t* buffer, size_t size, const wchar_t* text) {
  if (!buffer || size == 0) return;
  size_t n = 0;
  if (text)
    while (n + 1 < size && text[n]) {
      buffer[n] = text[n];
      ++n;
    }
  buffer[n] = 0;
}

typedef void (*KyrCmdHandler)(void* argument);

class kyrCmd {
 public:
  static constexpr size_t kNameSize = 50;
  static constexpr size_t kLongSize = 100;

  int32_t m_nReserved1 = -1;
  int32_t m_nReserved2 = -1;
  wchar_t m_szReserved1[kNameSize] = {};
  wchar_t m_szReserved2[kNameSize] = {};
  // Not copied: the text must outlive the descriptor's use.
  const wchar_t* m_pszHelpKey = L"";
  wchar_t m_szAltName[kNameSize] = {};
  wchar_t m_szName[kNameSize] = {};
  wchar_t m_szReserved3[kLongSize] = {};
  DWORD m_dwFlags = 4;
  int32_t m_nReserved3 = -1;
  KyrCmdHandler m_pfnHandler = nullptr;

  kyrCmd() = default;
  kyrCmd(KyrCmdHandler handler, const wchar_t* name, const wchar_t* helpKey = nullptr, DWORD flags = 4)
      : m_pszHelpKey(helpKey ? helpKey : L""), m_dwFlags(flags), m_pfnHandler(handler) {
    SetNames(name, nullptr);
  }
  kyrCmd(const kyrCmd&) = default;
  kyrCmd& operator=(const kyrCmd&) = default;
  virtual ~kyrCmd() = default;

  // No handler: E_NOTIMPL and nothing is called.
  virtual HRESULT Execute(void* argument) {
    if (!m_pfnHandler) return E_NOTIMPL;
    m_pfnHandler(argument);
    return S_OK;
  }
  virtual bool _query1() const { return false; }
  virtual bool _query2() const { return true; }

  // Both names are cut to 49 characters; a null alternative name repeats the name.
  void SetNames(const wchar_t* name, const wchar_t* altName) {
    kyrCopyText(m_szName, kNameSize, name);
    kyrCopyText(m_szAltName, kNameSize, altName ? altName : name);
  }
  const wchar_t* GetName() const { return m_szName; }
  const wchar_t* GetAltName() const { return m_szAltName; }
  const wchar_t* GetHelpKey() const { return m_pszHelpKey; }
  DWORD GetFlags() const { return m_dwFlags; }

  static void* operator new(size_t size) {
    void* p = KyrMem::instance()->alloc(size, KYRTYPES, 1178, false);
    if (!p) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) {
    if (p) KyrMem::instance()->free(p, KYRTYPES, 1178, 0);
  }
};

struct IKyDocument;
class IKyObject;
class KYRVariant;

// The base of the modules' document and application event sinks. Slot 0 is the priority (sinks
// are called in descending priority); every notification answers E_NOTIMPL unless overridden.
// Slots (0-based): 0 priority, 1 onDocumentOpened, 2 onDocumentClosing, 3 onDocumentActivated,
// 4 onDocumentDeactivated, 5 onEditRequest, 6 onCommand, 7 onSelectionChanged, 8 _notify8,
// 9 _notify9, 10 _notify10, 11 onObjectAppended, 12 onObjectModified, 13 onObjectErased,
// 14-17 _notify14.._notify17, 18 onNotify, 19 _notify19, 20 onCommandFinished, 21-23 _notify21..
// _notify23, 24 onDefaultParamChanged, 25-27 _notify25.._notify27; the destructor follows.
class IKyEventsSink {
 public:
  IKyEventsSink() = default;

  virtual int priority() { return 1; }
  virtual HRESULT onDocumentOpened(IKyDocument* /*doc*/, bool /*flag*/, int /*value*/) { return E_NOTIMPL; }
  virtual HRESULT onDocumentClosing(IKyDocument* /*doc*/, bool /*flag*/) { return E_NOTIMPL; }
  virtual HRESULT onDocumentActivated(IKyDocument* /*doc*/) { return E_NOTIMPL; }
  virtual HRESULT onDocumentDeactivated(IKyDocument* /*doc*/) { return E_NOTIMPL; }
  virtual HRESULT onEditRequest(IKyObject* /*object*/, INT_PTR /*unused1*/, INT_PTR /*unused2*/) { return E_NOTIMPL; }
  virtual HRESULT onCommand(const wchar_t* /*name*/, bool /*begin*/) { return E_NOTIMPL; }
  virtual HRESULT onSelectionChanged(const kyrWorkIDArray& /*ids*/) { return E_NOTIMPL; }
  virtual HRESULT _notify8() { return E_NOTIMPL; }
  virtual HRESULT _notify9() { return E_NOTIMPL; }
  virtual HRESULT _notify10() { return E_NOTIMPL; }
  virtual HRESULT onObjectAppended(const kyrWorkID& /*id*/) { return E_NOTIMPL; }
  virtual HRESULT onObjectModified(const kyrWorkID& /*id*/) { return E_NOTIMPL; }
  virtual HRESULT onObjectErased(const kyrWorkID& /*id*/) { return E_NOTIMPL; }
  virtual HRESULT _notify14() { return E_NOTIMPL; }
  virtual HRESULT _notify15() { return E_NOTIMPL; }
  virtual HRESULT _notify16() { return E_NOTIMPL; }
  virtual HRESULT _notify17() { return E_NOTIMPL; }
  virtual HRESULT onNotify(int /*code*/, INT_PTR /*value1*/, INT_PTR /*value2*/) { return E_NOTIMPL; }
  virtual HRESULT _notify19() { return E_NOTIMPL; }
  virtual HRESULT onCommandFinished() { return E_NOTIMPL; }
  virtual HRESULT _notify21() { return E_NOTIMPL; }
  virtual HRESULT _notify22() { return E_NOTIMPL; }
  virtual HRESULT _notify23() { return E_NOTIMPL; }
  virtual HRESULT onDefaultParamChanged(void* /*sender*/, const void* /*key*/, const KYRVariant* /*value*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT _notify25() { return E_NOTIMPL; }
  virtual HRESULT _notify26() { return E_NOTIMPL; }
  virtual HRESULT _notify27() { return E_NOTIMPL; }
  virtual ~IKyEventsSink() = default;

 protected:
  bool m_bEnabled = true;
};

// Options of one entity-monitor run. A command that asks for a point sets the first byte to 1 and
// the second to 0 before handing the record over.
struct KyEntityMonitorParams {
  BYTE m_bFlag1 = 0;
  BYTE m_bFlag2 = 1;
  int32_t m_nInt1 = 0;
  int32_t m_nInt2 = 0;
  int32_t m_nInt3 = 1;
  BYTE m_bFlag3 = 1;
  BYTE m_bFlag4 = 1;
  BYTE m_bFlag5 = 0;
  BYTE m_bFlag6 = 0;
};
