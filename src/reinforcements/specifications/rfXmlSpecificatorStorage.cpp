#include "specifications/rfXmlSpecificatorStorage.h"

#include <filesystem>
#include <system_error>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kyxml/KyXml.h"
#include "wincompat/wincompat.h"

XmlSpecificatorStorage::XmlSpecificatorNode::XmlSpecificatorNode(IXMLDOMNode* node) : m_pNode(node) {
  if (!m_pNode) return;
  IXMLDOMNodeListPtr list;
  if (FAILED(m_pNode->get_childNodes(&list)) || !list) return;
  long count = 0;
  list->get_length(&count);
  for (long i = 0; i < count; ++i) {
    IXMLDOMNodePtr child;
    if (list->get_item(i, &child) == S_OK && child) m_children.Add(new XmlSpecificatorNode(child));
  }
}

HRESULT XmlSpecificatorStorage::XmlSpecificatorNode::GetAttribute(const wchar_t* name, KYRVariant& value) {
  IXMLDOMElementPtr el = element();
  RETERRIF(!el || !name, E_FAIL);
  std::wstring text;
  if (el->raw_getAttribute(name, &text) != S_OK) return E_FAIL;
  value = KYRVariant(text.c_str());
  return S_OK;
}

HRESULT XmlSpecificatorStorage::XmlSpecificatorNode::SetAttribute(const wchar_t* name, const KYRVariant& value) {
  IXMLDOMElementPtr el = element();
  RETERRIF(!el || !name, E_FAIL);
  return el->raw_setAttribute(name, value.GetAsString().c_str());
}

HRESULT XmlSpecificatorStorage::XmlSpecificatorNode::RemoveAttribute(const wchar_t* name) {
  IXMLDOMElementPtr el = element();
  RETERRIF(!el || !name, E_FAIL);
  return el->raw_removeAttribute(name);
}

KyrStringW XmlSpecificatorStorage::XmlSpecificatorNode::GetName() {
  IXMLDOMElementPtr el = element();
  std::wstring name;
  if (el) el->get_nodeName(&name);
  return KyrStringW(name.c_str());
}

SpecificatorStorage::SpecificatorNode* XmlSpecificatorStorage::XmlSpecificatorNode::AddChild(const wchar_t* name) {
  if (!m_pNode || !name) return nullptr;
  IXMLDOMDocumentPtr doc;
  if (FAILED(m_pNode->get_ownerDocument(&doc)) || !doc) return nullptr;
  IXMLDOMElementPtr created;
  if (FAILED(doc->raw_createElement(name, &created)) || !created) return nullptr;
  IXMLDOMNodePtr appended;
  if (FAILED(m_pNode->raw_appendChild(created, &appended)) || !appended) return nullptr;
  XmlSpecificatorNode* child = new XmlSpecificatorNode(appended);
  m_children.Add(child);
  return child;
}

void XmlSpecificatorStorage::XmlSpecificatorNode::RemoveChild(SpecificatorNode* node) {
  if (!element() || !node) return;
  for (int32_t i = 0; i < m_children.GetSize(); ++i) {
    if (m_children[i] != node) continue;
    m_children.RemoveAt(i);
    auto* xml = static_cast<XmlSpecificatorNode*>(node);
    IXMLDOMNodePtr removed;
    LOGERR2(m_pNode->raw_removeChild(xml->m_pNode, &removed));
    delete xml;
    return;
  }
}

XmlSpecificatorStorage::XmlSpecificatorStorage(const std::wstring& path) : m_path(path) { Load(); }

XmlSpecificatorStorage::~XmlSpecificatorStorage() { reset(); }

void XmlSpecificatorStorage::reset() {
  delete m_root;
  m_root = nullptr;
  m_doc = nullptr;
  m_bUnreadable = false;
}

HRESULT XmlSpecificatorStorage::Load() {
  reset();
  RETERRIF(FAILED(m_doc.CreateInstance(CLSID_DOMDocument)) || !m_doc, E_FAIL);
  // No external entities, no network, no validation against anything the file names.
  m_doc->put_async(false);
  m_doc->put_validateOnParse(false);
  m_doc->put_resolveExternals(false);
  std::error_code ec;
  if (!std::filesystem::exists(m_path, ec)) {
    IXMLDOMElementPtr rootElement;
    IXMLDOMNodePtr appended;
    if (FAILED(m_doc->raw_createElement(L"root", &rootElement)) || FAILED(m_doc->raw_appendChild(rootElement, &appended)))
      return E_FAIL;
    m_root = new XmlSpecificatorNode(appended);
    return S_FALSE;
  }
  bool loaded = false;
  const HRESULT hr = m_doc->raw_load(m_path.c_str(), &loaded);
  IXMLDOMElementPtr rootElement;
  if (SUCCEEDED(hr) && loaded) m_doc->get_documentElement(&rootElement);
  std::wstring name;
  if (rootElement) rootElement->get_nodeName(&name);
  if (!loaded || !rootElement || name != L"root") {
    KYR_TRACE_E(E_FAIL, (L"The layout file does not load: " + m_path + L" " + KyXmlParseErrorText(m_doc)).c_str());
    m_bUnreadable = true;
    m_doc = nullptr;
    return E_FAIL;
  }
  m_root = new XmlSpecificatorNode(rootElement);
  return S_OK;
}

HRESULT XmlSpecificatorStorage::Save() {
  RETERRIF(m_bUnreadable || !m_doc, E_FAIL);
  const std::filesystem::path target(m_path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::filesystem::path temp = target.wstring() + L".tmp";
  HRESULT hr = m_doc->raw_save(temp.wstring().c_str());
  if (FAILED(hr)) {
    std::filesystem::remove(temp, ec);
    return hr;
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return E_FAIL;
  }
  return S_OK;
}

bool RFSeedLayoutFile(const std::wstring& path, const std::wstring& shipped) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  if (!std::filesystem::exists(shipped, ec)) return false;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!std::filesystem::copy_file(shipped, path, ec) || ec) {
    KYR_TRACE_E(E_FAIL, (L"The layout file cannot be made: " + path).c_str());
    return false;
  }
  return true;
}

std::wstring RFLayoutFilePath() {
  if (!gpKyContext) return std::wstring();
  const std::wstring path = gpKyContext->getPath(89).c_str();
  if (path.empty()) return path;
  const std::filesystem::path shipped = std::filesystem::path(kyr::dataFolder()) / "specification" / "layout.xml";
  RFSeedLayoutFile(path, shipped.wstring());
  return path;
}
