// Node objects: elements, attributes, text, processing instructions, node lists and the tree
// operations they share.
#include <libxml/tree.h>
#include <libxml/valid.h>

#include "NodeImpl.h"
#include "kyrrt/KyrText.h"
#include "wincompat/kyrunknown.h"

namespace kyxml {
namespace {

// Takes every child out of a node and keeps it, so that objects held on them stay valid.
void detachChildren(const HolderPtr& h, xmlNodePtr n) {
  while (xmlNodePtr c = n->children) {
    xmlUnlinkNode(c);
    h->keep(c);
  }
}

void setOnlyText(const HolderPtr& h, xmlNodePtr n, const std::string& text) {
  detachChildren(h, n);
  if (text.empty()) return;
  xmlNodePtr t = xmlNewDocText(h->doc, BAD_CAST text.c_str());
  if (t) linkLastChild(n, t);
}

bool holdsText(xmlNodePtr n) {
  return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE || n->type == XML_COMMENT_NODE ||
         n->type == XML_PI_NODE;
}

class ElementImpl final : public NodeBase<IXMLDOMElement> {
 public:
  using NodeBase::NodeBase;

  HRESULT get_tagName(std::wstring* name) override { return get_nodeName(name); }

  HRESULT raw_getAttribute(const wchar_t* name, std::wstring* value) override {
    if (!name || !value) return E_POINTER;
    value->clear();
    const std::string n = kyrWideToUtf8(name);
    if (xmlNsPtr ns = declaration(n)) {
      *value = kyrUtf8ToWide(ns->href);
      return S_OK;
    }
    xmlAttrPtr a = findAttribute(m_node, n);
    if (!a) return S_FALSE;
    *value = kyrUtf8ToWide(nodeText(reinterpret_cast<xmlNodePtr>(a), true));
    return S_OK;
  }

  HRESULT raw_setAttribute(const wchar_t* name, const wchar_t* value) override {
    if (!name) return fail(E_POINTER, L"No attribute name.");
    const std::string n = kyrWideToUtf8(name), v = kyrWideToUtf8(value);
    if (n.empty() || xmlValidateQName(BAD_CAST n.c_str(), 0) != 0)
      return fail(E_FAIL, L"\"" + std::wstring(name) + L"\" is not a valid attribute name.");
    if (n == "xmlns" || n.rfind("xmlns:", 0) == 0) return setDeclaration(n, v);
    if (xmlAttrPtr a = findAttribute(m_node, n)) {
      setOnlyText(m_holder, reinterpret_cast<xmlNodePtr>(a), v);
      return succeed();
    }
    const size_t colon = n.find(':');
    xmlNsPtr ns = nullptr;
    if (colon != std::string::npos)
      ns = xmlSearchNs(m_holder->doc, m_node, BAD_CAST n.substr(0, colon).c_str());
    // A prefix without a namespace in scope stays part of the name, as written.
    xmlAttrPtr a = ns ? xmlNewNsProp(m_node, ns, BAD_CAST n.substr(colon + 1).c_str(), BAD_CAST v.c_str())
                      : xmlNewProp(m_node, BAD_CAST n.c_str(), BAD_CAST v.c_str());
    return a ? succeed() : fail(E_OUTOFMEMORY, L"Out of memory.");
  }

  HRESULT raw_removeAttribute(const wchar_t* name) override {
    if (!name) return E_POINTER;
    const std::string n = kyrWideToUtf8(name);
    if (declaration(n))
      return fail(E_FAIL, L"The namespace declaration \"" + std::wstring(name) + L"\" cannot be removed.");
    xmlAttrPtr a = findAttribute(m_node, n);
    if (!a) return S_FALSE;
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
    m_holder->keep(reinterpret_cast<xmlNodePtr>(a));
    return S_OK;
  }

  HRESULT raw_getAttributeNode(const wchar_t* name, IXMLDOMAttribute** attr) override {
    if (!name || !attr) return E_POINTER;
    *attr = nullptr;
    xmlAttrPtr a = findAttribute(m_node, kyrWideToUtf8(name));
    if (!a) return S_FALSE;
    return wrapAs(m_holder, reinterpret_cast<xmlNodePtr>(a), attr);
  }

 private:
  // Namespace declarations are kept by the tree apart from attributes; they read and write as
  // attributes "xmlns" and "xmlns:p" all the same.
  xmlNsPtr declaration(const std::string& name) const {
    if (name != "xmlns" && name.rfind("xmlns:", 0) != 0) return nullptr;
    const std::string prefix = name == "xmlns" ? std::string() : name.substr(6);
    for (xmlNsPtr ns = m_node->nsDef; ns; ns = ns->next) {
      const std::string p = ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "";
      if (p == prefix) return ns;
    }
    return nullptr;
  }

  HRESULT setDeclaration(const std::string& name, const std::string& uri) {
    if (xmlNsPtr ns = declaration(name)) {
      xmlFree(const_cast<xmlChar*>(ns->href));
      ns->href = xmlStrdup(BAD_CAST uri.c_str());
      return succeed();
    }
    const std::string prefix = name == "xmlns" ? std::string() : name.substr(6);
    xmlNsPtr ns = xmlNewNs(m_node, BAD_CAST uri.c_str(), prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
    return ns ? succeed() : fail(E_FAIL, L"The namespace declaration cannot be made.");
  }
};

class AttributeImpl final : public NodeBase<IXMLDOMAttribute> {
 public:
  using NodeBase::NodeBase;
  HRESULT get_name(std::wstring* name) override { return get_nodeName(name); }
  HRESULT get_value(std::wstring* value) override {
    if (!value) return E_POINTER;
    *value = kyrUtf8ToWide(nodeText(m_node, true));
    return S_OK;
  }
  HRESULT put_value(const wchar_t* value) override { return put_text(value); }
};

class TextImpl final : public NodeBase<IXMLDOMText> {
 public:
  using NodeBase::NodeBase;
  HRESULT get_data(std::wstring* data) override { return get_nodeValue(data); }
};

class PIImpl final : public NodeBase<IXMLDOMProcessingInstruction> {
 public:
  using NodeBase::NodeBase;
  HRESULT get_target(std::wstring* target) override { return get_nodeName(target); }
  HRESULT get_data(std::wstring* data) override { return get_nodeValue(data); }
};

class OtherNodeImpl final : public NodeBase<IXMLDOMNode> {
 public:
  using NodeBase::NodeBase;
};

// A list taken when it was asked for; removing nodes later does not change it.
class NodeListImpl final : public KyrUnknownImpl<IXMLDOMNodeList> {
 public:
  NodeListImpl(HolderPtr h, std::vector<xmlNodePtr> nodes) : m_holder(std::move(h)), m_nodes(std::move(nodes)) {}
  virtual ~NodeListImpl() = default;

  HRESULT get_length(long* length) override {
    if (!length) return E_POINTER;
    *length = long(m_nodes.size());
    return S_OK;
  }
  HRESULT get_item(long index, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    if (index < 0 || size_t(index) >= m_nodes.size()) return S_FALSE;
    return wrapNode(m_holder, m_nodes[size_t(index)], node);
  }
  HRESULT raw_nextNode(IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    if (m_cursor >= m_nodes.size()) return S_FALSE;
    return wrapNode(m_holder, m_nodes[m_cursor++], node);
  }
  HRESULT raw_reset() override {
    m_cursor = 0;
    return S_OK;
  }

 private:
  HolderPtr m_holder;
  std::vector<xmlNodePtr> m_nodes;
  size_t m_cursor = 0;
};

class AttributeMapImpl final : public KyrUnknownImpl<IXMLDOMNamedNodeMap> {
 public:
  AttributeMapImpl(HolderPtr h, xmlNodePtr element) : m_holder(std::move(h)), m_element(element) {}
  virtual ~AttributeMapImpl() = default;

  HRESULT get_length(long* length) override {
    if (!length) return E_POINTER;
    long n = 0;
    for (xmlAttrPtr a = m_element->properties; a; a = a->next) ++n;
    *length = n;
    return S_OK;
  }
  HRESULT get_item(long index, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    long i = 0;
    for (xmlAttrPtr a = m_element->properties; a; a = a->next, ++i)
      if (i == index) return wrapNode(m_holder, reinterpret_cast<xmlNodePtr>(a), node);
    return S_FALSE;
  }
  HRESULT raw_getNamedItem(const wchar_t* name, IXMLDOMNode** node) override {
    if (!name || !node) return E_POINTER;
    *node = nullptr;
    xmlAttrPtr a = findAttribute(m_element, kyrWideToUtf8(name));
    return a ? wrapNode(m_holder, reinterpret_cast<xmlNodePtr>(a), node) : S_FALSE;
  }

 private:
  HolderPtr m_holder;
  xmlNodePtr m_element;
};

}  // namespace

NodeCore* coreOf(IUnknown* node) { return node ? dynamic_cast<NodeCore*>(node) : nullptr; }

HRESULT wrapNode(const HolderPtr& h, xmlNodePtr n, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!n) return S_FALSE;
  switch (n->type) {
    case XML_DOCUMENT_NODE:
      // The document node is the document object itself, while it holds this tree.
      if (h->owner && h->owner->xnode() == n) {
        *out = h->owner;
        h->owner->AddRef();
        return S_OK;
      }
      *out = new OtherNodeImpl(h, n);
      return S_OK;
    case XML_ELEMENT_NODE: *out = new ElementImpl(h, n); return S_OK;
    case XML_ATTRIBUTE_NODE: *out = new AttributeImpl(h, n); return S_OK;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: *out = new TextImpl(h, n); return S_OK;
    case XML_PI_NODE: *out = new PIImpl(h, n); return S_OK;
    default: *out = new OtherNodeImpl(h, n); return S_OK;
  }
}

HRESULT makeNodeList(const HolderPtr& h, std::vector<xmlNodePtr> nodes, IXMLDOMNodeList** out) {
  if (!out) return E_POINTER;
  *out = new NodeListImpl(h, std::move(nodes));
  return S_OK;
}

HRESULT makeAttributeMap(const HolderPtr& h, xmlNodePtr element, IXMLDOMNamedNodeMap** out) {
  if (!out) return E_POINTER;
  *out = new AttributeMapImpl(h, element);
  return S_OK;
}

namespace ops {

HRESULT getText(const HolderPtr& h, xmlNodePtr n, std::wstring* text) {
  if (!text) return E_POINTER;
  *text = kyrUtf8ToWide(nodeText(n, h->preserveWhiteSpace));
  return S_OK;
}

HRESULT putText(const HolderPtr& h, xmlNodePtr n, const wchar_t* text) {
  const std::string t = kyrWideToUtf8(text);
  if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) {
    setOnlyText(h, n, t);
    return succeed();
  }
  if (holdsText(n)) {
    xmlNodeSetContent(n, BAD_CAST t.c_str());
    return succeed();
  }
  return fail(E_FAIL, L"The text of this node cannot be set.");
}

HRESULT getNodeValue(xmlNodePtr n, std::wstring* value) {
  if (!value) return E_POINTER;
  value->clear();
  if (n->type == XML_ATTRIBUTE_NODE) {
    *value = kyrUtf8ToWide(nodeText(n, true));
    return S_OK;
  }
  if (!holdsText(n)) return S_FALSE;
  *value = kyrUtf8ToWide(n->content);
  return S_OK;
}

HRESULT putNodeValue(const HolderPtr& h, xmlNodePtr n, const wchar_t* value) {
  if (n->type != XML_ATTRIBUTE_NODE && !holdsText(n)) return fail(E_FAIL, L"This node has no value to set.");
  return putText(h, n, value);
}

HRESULT relative(const HolderPtr& h, xmlNodePtr n, int which, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const bool attribute = n->type == XML_ATTRIBUTE_NODE;
  xmlNodePtr r = nullptr;
  switch (which) {
    case kParent: r = attribute ? nullptr : n->parent; break;
    case kFirstChild: r = n->children; break;
    case kLastChild: r = n->last; break;
    case kPrevious: r = attribute ? nullptr : n->prev; break;
    case kNext: r = attribute ? nullptr : n->next; break;
  }
  if (!r) return S_FALSE;
  return wrapNode(h, r, out);
}

HRESULT childNodes(const HolderPtr& h, xmlNodePtr n, IXMLDOMNodeList** out) {
  std::vector<xmlNodePtr> nodes;
  for (xmlNodePtr c = n->children; c; c = c->next) nodes.push_back(c);
  return makeNodeList(h, std::move(nodes), out);
}

HRESULT ownerDocument(const HolderPtr& h, xmlNodePtr n, IXMLDOMDocument** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (n->type == XML_DOCUMENT_NODE || !h->owner) return S_FALSE;
  *out = h->owner;
  h->owner->AddRef();
  return S_OK;
}

HRESULT appendChild(const HolderPtr& h, xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out) {
  if (out) *out = nullptr;
  NodeCore* core = coreOf(child);
  if (!core) return fail(E_INVALIDARG, L"No node to append.");
  if (core->holder() != h) return fail(E_INVALIDARG, L"The node belongs to another document.");
  xmlNodePtr c = core->xnode();
  if (c->type == XML_DOCUMENT_NODE || c->type == XML_ATTRIBUTE_NODE)
    return fail(E_INVALIDARG, L"This kind of node cannot be appended as a child.");
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE && parent->type != XML_DOCUMENT_FRAG_NODE)
    return fail(E_FAIL, L"This node cannot have children.");
  for (xmlNodePtr p = parent; p; p = p->parent)
    if (p == c) return fail(E_INVALIDARG, L"A node cannot be appended below itself.");
  if (parent->type == XML_DOCUMENT_NODE) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
      return fail(E_FAIL, L"Text cannot be placed at the top level of a document.");
    if (c->type == XML_ELEMENT_NODE) {
      xmlNodePtr root = xmlDocGetRootElement(h->doc);
      if (root && root != c) return fail(E_FAIL, L"Only one top level element is allowed in a document.");
    }
    if (isDeclaration(c) && parent->children && parent->children != c)
      return fail(E_FAIL, L"The XML declaration must be the first node of the document.");
  }
  if (isDeclaration(c) && parent->type != XML_DOCUMENT_NODE)
    return fail(E_FAIL, L"The XML declaration can only be a child of the document.");
  xmlUnlinkNode(c);
  h->orphans.erase(c);
  linkLastChild(parent, c);
  if (c->type == XML_ELEMENT_NODE) xmlReconciliateNs(h->doc, c);
  if (out) return child->QueryInterface(IXMLDOMNode::iid, reinterpret_cast<void**>(out));
  return succeed();
}

HRESULT removeChild(const HolderPtr& h, xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out) {
  if (out) *out = nullptr;
  NodeCore* core = coreOf(child);
  if (!core) return fail(E_INVALIDARG, L"No node to remove.");
  xmlNodePtr c = core->xnode();
  if (core->holder() != h || c->type == XML_ATTRIBUTE_NODE || c->parent != parent)
    return fail(E_INVALIDARG, L"The node is not a child of this node.");
  xmlUnlinkNode(c);
  h->keep(c);
  if (out) return child->QueryInterface(IXMLDOMNode::iid, reinterpret_cast<void**>(out));
  return succeed();
}

HRESULT cloneNode(const HolderPtr& h, xmlNodePtr n, bool deep, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  xmlNodePtr copy = xmlDocCopyNode(n, h->doc, deep ? 1 : 2);
  if (!copy) return fail(E_OUTOFMEMORY, L"The node cannot be copied.");
  h->keep(copy);
  return wrapNode(h, copy, out);
}

HRESULT selectSingleNode(const HolderPtr& h, xmlNodePtr n, const wchar_t* query, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::vector<xmlNodePtr> nodes;
  const HRESULT hr = kyxml::selectNodes(n, query, nodes);
  if (FAILED(hr) || nodes.empty()) return hr;
  return wrapNode(h, nodes.front(), out);
}

HRESULT selectNodes(const HolderPtr& h, xmlNodePtr n, const wchar_t* query, IXMLDOMNodeList** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::vector<xmlNodePtr> nodes;
  const HRESULT hr = kyxml::selectNodes(n, query, nodes);
  if (FAILED(hr)) return hr;
  return makeNodeList(h, std::move(nodes), out);
}

namespace {
xmlDocPtr styleDocument(IXMLDOMNode* stylesheet) {
  NodeCore* core = coreOf(stylesheet);
  return core ? core->holder()->doc : nullptr;
}
}  // namespace

HRESULT transformNode(xmlNodePtr n, IXMLDOMNode* stylesheet, std::wstring* out) {
  if (!out) return E_POINTER;
  out->clear();
  xmlDocPtr style = styleDocument(stylesheet);
  if (!style) return fail(E_INVALIDARG, L"No style sheet.");
  std::string text;
  const HRESULT hr = transform(n, style, &text, nullptr);
  if (SUCCEEDED(hr)) *out = kyrUtf8ToWide(text);
  return hr;
}

HRESULT transformNodeToObject(xmlNodePtr n, IXMLDOMNode* stylesheet, IXMLDOMDocument* result) {
  xmlDocPtr style = styleDocument(stylesheet);
  if (!style) return fail(E_INVALIDARG, L"No style sheet.");
  auto* target = dynamic_cast<DocumentImpl*>(result);
  if (!target) return fail(E_INVALIDARG, L"No document to receive the result.");
  xmlDocPtr doc = nullptr;
  const HRESULT hr = transform(n, style, nullptr, &doc);
  if (SUCCEEDED(hr)) target->adopt(doc);
  return hr;
}

}  // namespace ops
}  // namespace kyxml
