// The node and document objects of the XML layer.
#pragma once

#include <atomic>
#include <map>
#include <utility>

#include "XmlImpl.h"

namespace kyxml {

// Operations shared by every kind of node, on the tree a node object holds.
namespace ops {
HRESULT getText(const HolderPtr& h, xmlNodePtr n, std::wstring* text);
HRESULT putText(const HolderPtr& h, xmlNodePtr n, const wchar_t* text);
HRESULT getNodeValue(xmlNodePtr n, std::wstring* value);
HRESULT putNodeValue(const HolderPtr& h, xmlNodePtr n, const wchar_t* value);
HRESULT relative(const HolderPtr& h, xmlNodePtr n, int which, IXMLDOMNode** out);
HRESULT childNodes(const HolderPtr& h, xmlNodePtr n, IXMLDOMNodeList** out);
HRESULT ownerDocument(const HolderPtr& h, xmlNodePtr n, IXMLDOMDocument** out);
HRESULT appendChild(const HolderPtr& h, xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out);
HRESULT removeChild(const HolderPtr& h, xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out);
HRESULT cloneNode(const HolderPtr& h, xmlNodePtr n, bool deep, IXMLDOMNode** out);
HRESULT selectSingleNode(const HolderPtr& h, xmlNodePtr n, const wchar_t* query, IXMLDOMNode** out);
HRESULT selectNodes(const HolderPtr& h, xmlNodePtr n, const wchar_t* query, IXMLDOMNodeList** out);
HRESULT transformNode(xmlNodePtr n, IXMLDOMNode* stylesheet, std::wstring* out);
HRESULT transformNodeToObject(xmlNodePtr n, IXMLDOMNode* stylesheet, IXMLDOMDocument* result);
enum { kParent, kFirstChild, kLastChild, kPrevious, kNext };
}  // namespace ops

template <class I>
class NodeBase : public I, public NodeCore {
 public:
  NodeBase(HolderPtr holder, xmlNodePtr node) : m_holder(std::move(holder)), m_node(node) {}
  virtual ~NodeBase() = default;

  const HolderPtr& holder() const override { return m_holder; }
  xmlNodePtr xnode() const override { return m_node; }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IXMLDOMNode::iid || iid == I::iid || supports(iid)) {
      *out = static_cast<I*>(this);
      this->AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT get_nodeName(std::wstring* name) override {
    if (!name) return E_POINTER;
    *name = kyrUtf8ToWide(qualifiedName(m_node));
    return S_OK;
  }
  HRESULT get_baseName(std::wstring* name) override {
    if (!name) return E_POINTER;
    *name = kyrUtf8ToWide(localName(m_node));
    return S_OK;
  }
  HRESULT get_nodeType(DOMNodeType* type) override;
  HRESULT get_nodeValue(std::wstring* value) override { return ops::getNodeValue(m_node, value); }
  HRESULT put_nodeValue(const wchar_t* value) override { return ops::putNodeValue(m_holder, m_node, value); }
  HRESULT get_text(std::wstring* text) override { return ops::getText(m_holder, m_node, text); }
  HRESULT put_text(const wchar_t* text) override { return ops::putText(m_holder, m_node, text); }
  HRESULT get_xml(std::wstring* xml) override {
    if (!xml) return E_POINTER;
    *xml = kyrUtf8ToWide(serialize(m_node, false));
    return S_OK;
  }
  HRESULT get_parentNode(IXMLDOMNode** out) override { return ops::relative(m_holder, m_node, ops::kParent, out); }
  HRESULT get_firstChild(IXMLDOMNode** out) override { return ops::relative(m_holder, m_node, ops::kFirstChild, out); }
  HRESULT get_lastChild(IXMLDOMNode** out) override { return ops::relative(m_holder, m_node, ops::kLastChild, out); }
  HRESULT get_previousSibling(IXMLDOMNode** out) override {
    return ops::relative(m_holder, m_node, ops::kPrevious, out);
  }
  HRESULT get_nextSibling(IXMLDOMNode** out) override { return ops::relative(m_holder, m_node, ops::kNext, out); }
  HRESULT get_childNodes(IXMLDOMNodeList** out) override { return ops::childNodes(m_holder, m_node, out); }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (m_node->type != XML_ELEMENT_NODE) return S_FALSE;
    return makeAttributeMap(m_holder, m_node, out);
  }
  HRESULT get_ownerDocument(IXMLDOMDocument** out) override { return ops::ownerDocument(m_holder, m_node, out); }
  HRESULT raw_hasChildNodes(bool* has) override {
    if (!has) return E_POINTER;
    *has = m_node->children != nullptr;
    return S_OK;
  }
  HRESULT raw_appendChild(IXMLDOMNode* child, IXMLDOMNode** out) override {
    return ops::appendChild(m_holder, m_node, child, out);
  }
  HRESULT raw_removeChild(IXMLDOMNode* child, IXMLDOMNode** out) override {
    return ops::removeChild(m_holder, m_node, child, out);
  }
  HRESULT raw_cloneNode(bool deep, IXMLDOMNode** out) override { return ops::cloneNode(m_holder, m_node, deep, out); }
  HRESULT raw_selectSingleNode(const wchar_t* query, IXMLDOMNode** out) override {
    return ops::selectSingleNode(m_holder, m_node, query, out);
  }
  HRESULT raw_selectNodes(const wchar_t* query, IXMLDOMNodeList** out) override {
    return ops::selectNodes(m_holder, m_node, query, out);
  }
  HRESULT raw_transformNode(IXMLDOMNode* stylesheet, std::wstring* out) override {
    return ops::transformNode(m_node, stylesheet, out);
  }
  HRESULT raw_transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* result) override {
    return ops::transformNodeToObject(m_node, stylesheet, result);
  }

 protected:
  virtual bool supports(REFIID) const { return false; }

  HolderPtr m_holder;
  xmlNodePtr m_node;

 private:
  std::atomic<ULONG> m_refs{1};
};

template <class I>
HRESULT NodeBase<I>::get_nodeType(DOMNodeType* type) {
  if (!type) return E_POINTER;
  switch (m_node->type) {
    case XML_ELEMENT_NODE: *type = NODE_ELEMENT; break;
    case XML_ATTRIBUTE_NODE: *type = NODE_ATTRIBUTE; break;
    case XML_TEXT_NODE: *type = NODE_TEXT; break;
    case XML_CDATA_SECTION_NODE: *type = NODE_CDATA_SECTION; break;
    case XML_ENTITY_REF_NODE: *type = NODE_ENTITY_REFERENCE; break;
    case XML_PI_NODE: *type = NODE_PROCESSING_INSTRUCTION; break;
    case XML_COMMENT_NODE: *type = NODE_COMMENT; break;
    case XML_DOCUMENT_NODE: *type = NODE_DOCUMENT; break;
    case XML_DOCUMENT_FRAG_NODE: *type = NODE_DOCUMENT_FRAGMENT; break;
    default: *type = NODE_INVALID; break;
  }
  return S_OK;
}

// The document object. Loading gives it a new tree holder; node objects of the old tree keep
// theirs and stay valid.
class DocumentImpl final : public NodeBase<IXMLDOMDocument2> {
 public:
  DocumentImpl();
  ~DocumentImpl() override;

  HRESULT get_documentElement(IXMLDOMElement** element) override;
  HRESULT raw_createElement(const wchar_t* name, IXMLDOMElement** element) override;
  HRESULT raw_createTextNode(const wchar_t* text, IXMLDOMText** node) override;
  HRESULT raw_createProcessingInstruction(const wchar_t* target, const wchar_t* data,
                                          IXMLDOMProcessingInstruction** node) override;
  HRESULT raw_load(const wchar_t* path, bool* loaded) override;
  HRESULT raw_loadXML(const wchar_t* text, bool* loaded) override;
  HRESULT raw_save(const wchar_t* path) override;
  HRESULT get_parseError(IXMLDOMParseError** error) override;
  HRESULT get_async(bool* value) override;
  HRESULT put_async(bool value) override;
  HRESULT get_validateOnParse(bool* value) override;
  HRESULT put_validateOnParse(bool value) override;
  HRESULT get_resolveExternals(bool* value) override;
  HRESULT put_resolveExternals(bool value) override;
  HRESULT get_preserveWhiteSpace(bool* value) override;
  HRESULT put_preserveWhiteSpace(bool value) override;
  HRESULT raw_setProperty(const wchar_t* name, const wchar_t* value) override;
  HRESULT raw_getProperty(const wchar_t* name, std::wstring* value) override;
  HRESULT raw_cloneNode(bool deep, IXMLDOMNode** out) override;

  // Takes a tree made elsewhere (a transform result) as the document's content.
  void adopt(xmlDocPtr doc);

 protected:
  bool supports(REFIID iid) const override { return iid == IXMLDOMDocument::iid; }

 private:
  HRESULT loadBytes(const std::string& bytes, const std::string& url, bool fromText, bool* loaded);
  // Empties the document after a failed load and traces why.
  HRESULT refuse(bool* loaded);
  void setTree(xmlDocPtr doc);

  bool m_preserveWhiteSpace = false;
  bool m_validateOnParse = true;
  bool m_resolveExternals = false;
  ParseLimits m_limits;
  ParseError m_parseError;
  std::map<std::wstring, std::wstring> m_properties;
};

}  // namespace kyxml
