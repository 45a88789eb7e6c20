// The XML document object model: documents, nodes, elements, node lists and parse errors.
// Every operation has a result-code form (get_/put_/raw_) and a wrapper that throws _com_error
// on failure, so callers may use either style.
#pragma once

#include <string>

#include "kyxml/KyXmlBase.h"

struct IXMLDOMNode;
struct IXMLDOMElement;
struct IXMLDOMAttribute;
struct IXMLDOMText;
struct IXMLDOMProcessingInstruction;
struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMParseError;
struct IXMLDOMDocument;
struct IXMLDOMDocument2;

typedef KyXmlPtr<IXMLDOMNode> IXMLDOMNodePtr;
typedef KyXmlPtr<IXMLDOMElement> IXMLDOMElementPtr;
typedef KyXmlPtr<IXMLDOMAttribute> IXMLDOMAttributePtr;
typedef KyXmlPtr<IXMLDOMText> IXMLDOMTextPtr;
typedef KyXmlPtr<IXMLDOMProcessingInstruction> IXMLDOMProcessingInstructionPtr;
typedef KyXmlPtr<IXMLDOMNodeList> IXMLDOMNodeListPtr;
typedef KyXmlPtr<IXMLDOMNamedNodeMap> IXMLDOMNamedNodeMapPtr;
typedef KyXmlPtr<IXMLDOMParseError> IXMLDOMParseErrorPtr;
typedef KyXmlPtr<IXMLDOMDocument> IXMLDOMDocumentPtr;
typedef KyXmlPtr<IXMLDOMDocument2> IXMLDOMDocument2Ptr;

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12
};

// Every program id and this class id create the same document class.
inline constexpr CLSID CLSID_DOMDocument = KYR_GUID("F6D90F11-9C73-11D3-B32E-00C04F990BB4");

// A node. Names are qualified names as written in the document ("qd:Room"); XPath name tests
// match them literally, prefix included, without any namespace mapping.
struct IXMLDOMNode : IUnknown {
  static constexpr IID iid = KYR_GUID("2933BF80-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT get_nodeName(std::wstring* name) = 0;
  virtual HRESULT get_baseName(std::wstring* name) = 0;  // the local name, prefix dropped
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  // Text, comment, processing instruction and attribute nodes; S_FALSE and empty for the others.
  virtual HRESULT get_nodeValue(std::wstring* value) = 0;
  virtual HRESULT put_nodeValue(const wchar_t* value) = 0;
  // All text below the node; without preserveWhiteSpace leading and trailing blanks are dropped.
  virtual HRESULT get_text(std::wstring* text) = 0;
  // Replaces every child of the node by one text node.
  virtual HRESULT put_text(const wchar_t* text) = 0;
  virtual HRESULT get_xml(std::wstring* xml) = 0;
  // Navigation: S_FALSE and null when there is no such node.
  virtual HRESULT get_parentNode(IXMLDOMNode** node) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** node) = 0;
  virtual HRESULT get_lastChild(IXMLDOMNode** node) = 0;
  virtual HRESULT get_previousSibling(IXMLDOMNode** node) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** node) = 0;
  virtual HRESULT get_childNodes(IXMLDOMNodeList** list) = 0;
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** map) = 0;  // S_FALSE, null: not an element
  virtual HRESULT get_ownerDocument(IXMLDOMDocument** doc) = 0;
  virtual HRESULT raw_hasChildNodes(bool* has) = 0;
  // Appends as the last child (moving the node when it is already in the tree); the node must
  // belong to the same document.
  virtual HRESULT raw_appendChild(IXMLDOMNode* child, IXMLDOMNode** out) = 0;
  virtual HRESULT raw_removeChild(IXMLDOMNode* child, IXMLDOMNode** out) = 0;
  virtual HRESULT raw_cloneNode(bool deep, IXMLDOMNode** out) = 0;
  // XPath 1.0 with this node as the context node. S_FALSE and null when nothing matches.
  virtual HRESULT raw_selectSingleNode(const wchar_t* query, IXMLDOMNode** node) = 0;
  virtual HRESULT raw_selectNodes(const wchar_t* query, IXMLDOMNodeList** list) = 0;
  // XSLT 1.0: the style sheet is a document (or a node of one) holding the sheet.
  virtual HRESULT raw_transformNode(IXMLDOMNode* stylesheet, std::wstring* result) = 0;
  virtual HRESULT raw_transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* result) = 0;

  std::wstring nodeName();
  std::wstring baseName();
  DOMNodeType nodeType();
  std::wstring nodeValue();
  std::wstring text();
  void setText(const std::wstring& text);
  std::wstring xml();
  IXMLDOMNodePtr parentNode();
  IXMLDOMNodePtr firstChild();
  IXMLDOMNodePtr lastChild();
  IXMLDOMNodePtr previousSibling();
  IXMLDOMNodePtr nextSibling();
  IXMLDOMNodeListPtr childNodes();
  IXMLDOMNamedNodeMapPtr attributes();
  IXMLDOMDocumentPtr ownerDocument();
  bool hasChildNodes();
  IXMLDOMNodePtr appendChild(IXMLDOMNode* child);
  IXMLDOMNodePtr removeChild(IXMLDOMNode* child);
  IXMLDOMNodePtr cloneNode(bool deep);
  IXMLDOMNodePtr selectSingleNode(const std::wstring& query);
  IXMLDOMNodeListPtr selectNodes(const std::wstring& query);
  std::wstring transformNode(IXMLDOMNode* stylesheet);
  void transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* result);

 protected:
  ~IXMLDOMNode() = default;
};

struct IXMLDOMElement : IXMLDOMNode {
  static constexpr IID iid = KYR_GUID("2933BF86-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT get_tagName(std::wstring* name) = 0;
  // Attributes by qualified name as written; S_FALSE and empty text when absent.
  virtual HRESULT raw_getAttribute(const wchar_t* name, std::wstring* value) = 0;
  virtual HRESULT raw_setAttribute(const wchar_t* name, const wchar_t* value) = 0;
  virtual HRESULT raw_removeAttribute(const wchar_t* name) = 0;  // S_FALSE when absent
  virtual HRESULT raw_getAttributeNode(const wchar_t* name, IXMLDOMAttribute** attr) = 0;

  std::wstring tagName();
  std::wstring getAttribute(const std::wstring& name);  // empty text when absent
  bool hasAttribute(const std::wstring& name);
  void setAttribute(const std::wstring& name, const std::wstring& value);
  void removeAttribute(const std::wstring& name);
  IXMLDOMAttributePtr getAttributeNode(const std::wstring& name);

 protected:
  ~IXMLDOMElement() = default;
};

struct IXMLDOMAttribute : IXMLDOMNode {
  static constexpr IID iid = KYR_GUID("2933BF85-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT get_name(std::wstring* name) = 0;
  virtual HRESULT get_value(std::wstring* value) = 0;
  virtual HRESULT put_value(const wchar_t* value) = 0;

  std::wstring name();
  std::wstring value();
  void setValue(const std::wstring& value);

 protected:
  ~IXMLDOMAttribute() = default;
};

struct IXMLDOMText : IXMLDOMNode {
  static constexpr IID iid = KYR_GUID("2933BF87-7B36-11D2-B20E-00C04F983E60");
  virtual HRESULT get_data(std::wstring* data) = 0;
  std::wstring data();

 protected:
  ~IXMLDOMText() = default;
};

struct IXMLDOMProcessingInstruction : IXMLDOMNode {
  static constexpr IID iid = KYR_GUID("2933BF89-7B36-11D2-B20E-00C04F983E60");
  virtual HRESULT get_target(std::wstring* target) = 0;
  virtual HRESULT get_data(std::wstring* data) = 0;
  std::wstring target();
  std::wstring data();

 protected:
  ~IXMLDOMProcessingInstruction() = default;
};

// A list of nodes in document order, with a cursor for nextNode.
struct IXMLDOMNodeList : IUnknown {
  static constexpr IID iid = KYR_GUID("2933BF82-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT get_length(long* length) = 0;
  virtual HRESULT get_item(long index, IXMLDOMNode** node) = 0;  // S_FALSE, null: out of range
  virtual HRESULT raw_nextNode(IXMLDOMNode** node) = 0;           // S_FALSE, null: at the end
  virtual HRESULT raw_reset() = 0;

  long length();
  IXMLDOMNodePtr item(long index);
  IXMLDOMNodePtr nextNode();
  void reset();

 protected:
  ~IXMLDOMNodeList() = default;
};

// The attributes of an element.
struct IXMLDOMNamedNodeMap : IUnknown {
  static constexpr IID iid = KYR_GUID("2933BF83-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT get_length(long* length) = 0;
  virtual HRESULT get_item(long index, IXMLDOMNode** node) = 0;
  virtual HRESULT raw_getNamedItem(const wchar_t* name, IXMLDOMNode** node) = 0;

  long length();
  IXMLDOMNodePtr item(long index);
  IXMLDOMNodePtr getNamedItem(const std::wstring& name);

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};

// Why the last load failed: code, file, line, column, reason and the text of the failing line.
// A code of 0 means the last load succeeded.
struct IXMLDOMParseError : IUnknown {
  static constexpr IID iid = KYR_GUID("3EFAA426-272F-11D2-836F-0000F87A7782");

  virtual HRESULT get_errorCode(long* code) = 0;
  virtual HRESULT get_url(std::wstring* url) = 0;
  virtual HRESULT get_reason(std::wstring* reason) = 0;
  virtual HRESULT get_srcText(std::wstring* text) = 0;
  virtual HRESULT get_line(long* line) = 0;
  virtual HRESULT get_linepos(long* pos) = 0;
  virtual HRESULT get_filepos(long* pos) = 0;

  long errorCode();
  std::wstring url();
  std::wstring reason();
  std::wstring srcText();
  long line();
  long linepos();
  long filepos();

 protected:
  ~IXMLDOMParseError() = default;
};

// A document. Loading is always synchronous and always safe: no DTD, no external entity, no
// network, whatever the properties say; a document that does not parse whole leaves the
// document empty and the reason in parseError.
struct IXMLDOMDocument : IXMLDOMNode {
  static constexpr IID iid = KYR_GUID("2933BF81-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT get_documentElement(IXMLDOMElement** element) = 0;  // S_FALSE, null: none
  virtual HRESULT raw_createElement(const wchar_t* name, IXMLDOMElement** element) = 0;
  virtual HRESULT raw_createTextNode(const wchar_t* text, IXMLDOMText** node) = 0;
  // Target "xml" makes the declaration; it must be the document's first child.
  virtual HRESULT raw_createProcessingInstruction(const wchar_t* target, const wchar_t* data,
                                                  IXMLDOMProcessingInstruction** node) = 0;
  // S_OK and true when the whole document parsed; S_FALSE and false otherwise (see parseError).
  virtual HRESULT raw_load(const wchar_t* path, bool* loaded) = 0;
  virtual HRESULT raw_loadXML(const wchar_t* text, bool* loaded) = 0;
  // UTF-8; the declaration is written only when the document has one.
  virtual HRESULT raw_save(const wchar_t* path) = 0;
  virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;
  virtual HRESULT get_async(bool* value) = 0;  // always false
  virtual HRESULT put_async(bool value) = 0;   // accepted, loading stays synchronous
  virtual HRESULT get_validateOnParse(bool* value) = 0;
  virtual HRESULT put_validateOnParse(bool value) = 0;  // accepted; there is no DTD to validate by
  virtual HRESULT get_resolveExternals(bool* value) = 0;
  virtual HRESULT put_resolveExternals(bool value) = 0;  // accepted; externals are never loaded
  virtual HRESULT get_preserveWhiteSpace(bool* value) = 0;
  virtual HRESULT put_preserveWhiteSpace(bool value) = 0;  // applies to the next load

  IXMLDOMElementPtr documentElement();
  IXMLDOMElementPtr createElement(const std::wstring& name);
  IXMLDOMTextPtr createTextNode(const std::wstring& text);
  IXMLDOMProcessingInstructionPtr createProcessingInstruction(const std::wstring& target, const std::wstring& data);
  bool load(const std::wstring& path);
  bool loadXML(const std::wstring& text);
  void save(const std::wstring& path);
  IXMLDOMParseErrorPtr parseError();
  bool async();
  void setAsync(bool value);
  bool validateOnParse();
  void setValidateOnParse(bool value);
  bool resolveExternals();
  void setResolveExternals(bool value);
  bool preserveWhiteSpace();
  void setPreserveWhiteSpace(bool value);

 protected:
  ~IXMLDOMDocument() = default;
};

// Named properties: "SelectionLanguage" ("XPath"; "XSLPattern" is taken as XPath too),
// "SelectionNamespaces" (kept, not used: names match literally), "ProhibitDTD" (always in force),
// "AllowDocumentFunction", "AllowXsltScript", "ResolveExternals" (never turned on),
// "NewParser", "MaxElementDepth", "MaxXMLSize" (kilobytes; they can only lower the built-in limits).
struct IXMLDOMDocument2 : IXMLDOMDocument {
  static constexpr IID iid = KYR_GUID("2933BF95-7B36-11D2-B20E-00C04F983E60");

  virtual HRESULT raw_setProperty(const wchar_t* name, const wchar_t* value) = 0;
  virtual HRESULT raw_getProperty(const wchar_t* name, std::wstring* value) = 0;

  void setProperty(const std::wstring& name, const std::wstring& value);
  void setProperty(const std::wstring& name, bool value) { setProperty(name, std::wstring(value ? L"true" : L"false")); }
  void setProperty(const std::wstring& name, long value) { setProperty(name, std::to_wstring(value)); }
  std::wstring getProperty(const std::wstring& name);

 protected:
  ~IXMLDOMDocument2() = default;
};

inline constexpr IID IID_IXMLDOMNode = IXMLDOMNode::iid;
inline constexpr IID IID_IXMLDOMElement = IXMLDOMElement::iid;
inline constexpr IID IID_IXMLDOMAttribute = IXMLDOMAttribute::iid;
inline constexpr IID IID_IXMLDOMText = IXMLDOMText::iid;
inline constexpr IID IID_IXMLDOMProcessingInstruction = IXMLDOMProcessingInstruction::iid;
inline constexpr IID IID_IXMLDOMNodeList = IXMLDOMNodeList::iid;
inline constexpr IID IID_IXMLDOMNamedNodeMap = IXMLDOMNamedNodeMap::iid;
inline constexpr IID IID_IXMLDOMParseError = IXMLDOMParseError::iid;
inline constexpr IID IID_IXMLDOMDocument = IXMLDOMDocument::iid;
inline constexpr IID IID_IXMLDOMDocument2 = IXMLDOMDocument2::iid;
