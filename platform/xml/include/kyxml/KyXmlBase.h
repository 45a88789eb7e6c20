// The XML layer's error reporting, document creation and its small smart pointer.
#pragma once

#include <cstddef>
#include <cwchar>
#include <string>
#include <utility>

#include "wincompat/wincompat.h"

// The description of the last failure of the XML layer on this thread (empty after a success).
std::wstring KyXmlLastErrorDescription();
// Throws _com_error with the last description when hr is a failure.
void KyXmlCheck(HRESULT hr);

// Creates a DOM document for a program id ("Microsoft.xmldom", "Msxml2.DOMDocument.3.0",
// "Msxml2.DOMDocument.6.0", any letter case) or for CLSID_DOMDocument, and asks it for iid.
// REGDB_E_CLASSNOTREG for any other id.
HRESULT KyXmlCreateInstance(const wchar_t* progId, REFIID iid, void** out);
HRESULT KyXmlCreateInstance(REFCLSID clsid, REFIID iid, void** out);

// Counted reference to an interface of the XML layer. Assigning from another interface type asks
// the object for this one (null when it has none), as a COM smart pointer does.
template <class I>
class KyXmlPtr {
 public:
  KyXmlPtr() = default;
  KyXmlPtr(std::nullptr_t) {}
  KyXmlPtr(I* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  KyXmlPtr(const KyXmlPtr& o) : KyXmlPtr(o.m_p) {}
  KyXmlPtr(KyXmlPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  template <class J>
  KyXmlPtr(const KyXmlPtr<J>& o) {
    query(o.GetInterfacePtr());
  }
  template <class J>
  explicit KyXmlPtr(J* p) {
    query(p);
  }
  ~KyXmlPtr() { Release(); }

  KyXmlPtr& operator=(KyXmlPtr o) {
    std::swap(m_p, o.m_p);
    return *this;
  }
  template <class J>
  KyXmlPtr& operator=(const KyXmlPtr<J>& o) {
    KyXmlPtr t(o);
    std::swap(m_p, t.m_p);
    return *this;
  }

  // Creates a document by program id ("Microsoft.xmldom", "Msxml2.DOMDocument.6.0"…) or class id.
  HRESULT CreateInstance(const wchar_t* progId) {
    Release();
    return KyXmlCreateInstance(progId, I::iid, reinterpret_cast<void**>(&m_p));
  }
  HRESULT CreateInstance(REFCLSID clsid) {
    Release();
    return KyXmlCreateInstance(clsid, I::iid, reinterpret_cast<void**>(&m_p));
  }

  void Release() {
    if (m_p) std::exchange(m_p, nullptr)->Release();
  }
  void Attach(I* p) {
    Release();
    m_p = p;
  }
  I* Detach() { return std::exchange(m_p, nullptr); }
  I* GetInterfacePtr() const { return m_p; }
  I* operator->() const {
    if (!m_p) throw _com_error(E_POINTER);
    return m_p;
  }
  operator I*() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // Address for an out argument: whatever was held is released first.
  I** operator&() {
    Release();
    return &m_p;
  }

 private:
  template <class J>
  void query(J* p) {
    if (p && FAILED(p->QueryInterface(I::iid, reinterpret_cast<void**>(&m_p)))) m_p = nullptr;
  }
  I* m_p = nullptr;
};
