// The throwing forms of the DOM operations: each calls the result-code form and raises
// _com_error when it fails.
#include "kyxml/KyXml.h"

namespace {
template <class T, class F>
T get(F&& call) {
  T value{};
  KyXmlCheck(call(&value));
  return value;
}
template <class I, class F>
KyXmlPtr<I> getPtr(F&& call) {
  KyXmlPtr<I> p;
  KyXmlCheck(call(&p));
  return p;
}
}  // namespace

std::wstring IXMLDOMNode::nodeName() { return get<std::wstring>([&](auto* v) { return get_nodeName(v); }); }
std::wstring IXMLDOMNode::baseName() { return get<std::wstring>([&](auto* v) { return get_baseName(v); }); }
DOMNodeType IXMLDOMNode::nodeType() { return get<DOMNodeType>([&](auto* v) { return get_nodeType(v); }); }
std::wstring IXMLDOMNode::nodeValue() { return get<std::wstring>([&](auto* v) { return get_nodeValue(v); }); }
std::wstring IXMLDOMNode::text() { return get<std::wstring>([&](auto* v) { return get_text(v); }); }
void IXMLDOMNode::setText(const std::wstring& text) { KyXmlCheck(put_text(text.c_str())); }
std::wstring IXMLDOMNode::xml() { return get<std::wstring>([&](auto* v) { return get_xml(v); }); }
IXMLDOMNodePtr IXMLDOMNode::parentNode() { return getPtr<IXMLDOMNode>([&](auto* p) { return get_parentNode(p); }); }
IXMLDOMNodePtr IXMLDOMNode::firstChild() { return getPtr<IXMLDOMNode>([&](auto* p) { return get_firstChild(p); }); }
IXMLDOMNodePtr IXMLDOMNode::lastChild() { return getPtr<IXMLDOMNode>([&](auto* p) { return get_lastChild(p); }); }
IXMLDOMNodePtr IXMLDOMNode::previousSibling() {
  return getPtr<IXMLDOMNode>([&](auto* p) { return get_previousSibling(p); });
}
IXMLDOMNodePtr IXMLDOMNode::nextSibling() { return getPtr<IXMLDOMNode>([&](auto* p) { return get_nextSibling(p); }); }
IXMLDOMNodeListPtr IXMLDOMNode::childNodes() {
  return getPtr<IXMLDOMNodeList>([&](auto* p) { return get_childNodes(p); });
}
IXMLDOMNamedNodeMapPtr IXMLDOMNode::attributes() {
  return getPtr<IXMLDOMNamedNodeMap>([&](auto* p) { return get_attributes(p); });
}
IXMLDOMDocumentPtr IXMLDOMNode::ownerDocument() {
  return getPtr<IXMLDOMDocument>([&](auto* p) { return get_ownerDocument(p); });
}
bool IXMLDOMNode::hasChildNodes() { return get<bool>([&](auto* v) { return raw_hasChildNodes(v); }); }
IXMLDOMNodePtr IXMLDOMNode::appendChild(IXMLDOMNode* child) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return raw_appendChild(child, p); });
}
IXMLDOMNodePtr IXMLDOMNode::removeChild(IXMLDOMNode* child) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return raw_removeChild(child, p); });
}
IXMLDOMNodePtr IXMLDOMNode::cloneNode(bool deep) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return raw_cloneNode(deep, p); });
}
IXMLDOMNodePtr IXMLDOMNode::selectSingleNode(const std::wstring& query) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return raw_selectSingleNode(query.c_str(), p); });
}
IXMLDOMNodeListPtr IXMLDOMNode::selectNodes(const std::wstring& query) {
  return getPtr<IXMLDOMNodeList>([&](auto* p) { return raw_selectNodes(query.c_str(), p); });
}
std::wstring IXMLDOMNode::transformNode(IXMLDOMNode* stylesheet) {
  return get<std::wstring>([&](auto* v) { return raw_transformNode(stylesheet, v); });
}
void IXMLDOMNode::transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* result) {
  KyXmlCheck(raw_transformNodeToObject(stylesheet, result));
}

std::wstring IXMLDOMElement::tagName() { return get<std::wstring>([&](auto* v) { return get_tagName(v); }); }
std::wstring IXMLDOMElement::getAttribute(const std::wstring& name) {
  return get<std::wstring>([&](auto* v) { return raw_getAttribute(name.c_str(), v); });
}
bool IXMLDOMElement::hasAttribute(const std::wstring& name) {
  std::wstring value;
  const HRESULT hr = raw_getAttribute(name.c_str(), &value);
  KyXmlCheck(hr);
  return hr == S_OK;
}
void IXMLDOMElement::setAttribute(const std::wstring& name, const std::wstring& value) {
  KyXmlCheck(raw_setAttribute(name.c_str(), value.c_str()));
}
void IXMLDOMElement::removeAttribute(const std::wstring& name) { KyXmlCheck(raw_removeAttribute(name.c_str())); }
IXMLDOMAttributePtr IXMLDOMElement::getAttributeNode(const std::wstring& name) {
  return getPtr<IXMLDOMAttribute>([&](auto* p) { return raw_getAttributeNode(name.c_str(), p); });
}

std::wstring IXMLDOMAttribute::name() { return get<std::wstring>([&](auto* v) { return get_name(v); }); }
std::wstring IXMLDOMAttribute::value() { return get<std::wstring>([&](auto* v) { return get_value(v); }); }
void IXMLDOMAttribute::setValue(const std::wstring& value) { KyXmlCheck(put_value(value.c_str())); }

std::wstring IXMLDOMText::data() { return get<std::wstring>([&](auto* v) { return get_data(v); }); }
std::wstring IXMLDOMProcessingInstruction::target() {
  return get<std::wstring>([&](auto* v) { return get_target(v); });
}
std::wstring IXMLDOMProcessingInstruction::data() { return get<std::wstring>([&](auto* v) { return get_data(v); }); }

long IXMLDOMNodeList::length() { return get<long>([&](auto* v) { return get_length(v); }); }
IXMLDOMNodePtr IXMLDOMNodeList::item(long index) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return get_item(index, p); });
}
IXMLDOMNodePtr IXMLDOMNodeList::nextNode() { return getPtr<IXMLDOMNode>([&](auto* p) { return raw_nextNode(p); }); }
void IXMLDOMNodeList::reset() { KyXmlCheck(raw_reset()); }

long IXMLDOMNamedNodeMap::length() { return get<long>([&](auto* v) { return get_length(v); }); }
IXMLDOMNodePtr IXMLDOMNamedNodeMap::item(long index) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return get_item(index, p); });
}
IXMLDOMNodePtr IXMLDOMNamedNodeMap::getNamedItem(const std::wstring& name) {
  return getPtr<IXMLDOMNode>([&](auto* p) { return raw_getNamedItem(name.c_str(), p); });
}

long IXMLDOMParseError::errorCode() { return get<long>([&](auto* v) { return get_errorCode(v); }); }
std::wstring IXMLDOMParseError::url() { return get<std::wstring>([&](auto* v) { return get_url(v); }); }
std::wstring IXMLDOMParseError::reason() { return get<std::wstring>([&](auto* v) { return get_reason(v); }); }
std::wstring IXMLDOMParseError::srcText() { return get<std::wstring>([&](auto* v) { return get_srcText(v); }); }
long IXMLDOMParseError::line() { return get<long>([&](auto* v) { return get_line(v); }); }
long IXMLDOMParseError::linepos() { return get<long>([&](auto* v) { return get_linepos(v); }); }
long IXMLDOMParseError::filepos() { return get<long>([&](auto* v) { return get_filepos(v); }); }

IXMLDOMElementPtr IXMLDOMDocument::documentElement() {
  return getPtr<IXMLDOMElement>([&](auto* p) { return get_documentElement(p); });
}
IXMLDOMElementPtr IXMLDOMDocument::createElement(const std::wstring& name) {
  return getPtr<IXMLDOMElement>([&](auto* p) { return raw_createElement(name.c_str(), p); });
}
IXMLDOMTextPtr IXMLDOMDocument::createTextNode(const std::wstring& text) {
  return getPtr<IXMLDOMText>([&](auto* p) { return raw_createTextNode(text.c_str(), p); });
}
IXMLDOMProcessingInstructionPtr IXMLDOMDocument::createProcessingInstruction(const std::wstring& target,
                                                                            const std::wstring& data) {
  return getPtr<IXMLDOMProcessingInstruction>(
      [&](auto* p) { return raw_createProcessingInstruction(target.c_str(), data.c_str(), p); });
}
bool IXMLDOMDocument::load(const std::wstring& path) {
  return get<bool>([&](auto* v) { return raw_load(path.c_str(), v); });
}
bool IXMLDOMDocument::loadXML(const std::wstring& text) {
  return get<bool>([&](auto* v) { return raw_loadXML(text.c_str(), v); });
}
void IXMLDOMDocument::save(const std::wstring& path) { KyXmlCheck(raw_save(path.c_str())); }
IXMLDOMParseErrorPtr IXMLDOMDocument::parseError() {
  return getPtr<IXMLDOMParseError>([&](auto* p) { return get_parseError(p); });
}
bool IXMLDOMDocument::async() { return get<bool>([&](auto* v) { return get_async(v); }); }
void IXMLDOMDocument::setAsync(bool value) { KyXmlCheck(put_async(value)); }
bool IXMLDOMDocument::validateOnParse() { return get<bool>([&](auto* v) { return get_validateOnParse(v); }); }
void IXMLDOMDocument::setValidateOnParse(bool value) { KyXmlCheck(put_validateOnParse(value)); }
bool IXMLDOMDocument::resolveExternals() { return get<bool>([&](auto* v) { return get_resolveExternals(v); }); }
void IXMLDOMDocument::setResolveExternals(bool value) { KyXmlCheck(put_resolveExternals(value)); }
bool IXMLDOMDocument::preserveWhiteSpace() { return get<bool>([&](auto* v) { return get_preserveWhiteSpace(v); }); }
void IXMLDOMDocument::setPreserveWhiteSpace(bool value) { KyXmlCheck(put_preserveWhiteSpace(value)); }

void IXMLDOMDocument2::setProperty(const std::wstring& name, const std::wstring& value) {
  KyXmlCheck(raw_setProperty(name.c_str(), value.c_str()));
}
std::wstring IXMLDOMDocument2::getProperty(const std::wstring& name) {
  return get<std::wstring>([&](auto* v) { return raw_getProperty(name.c_str(), v); });
}
