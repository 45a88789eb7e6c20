// Internals of the XML layer shared by its sources: the tree holder, node objects, parsing,
// XPath, XSLT and serialisation over libxml2 and libxslt.
#pragma once

#include <libxml/tree.h>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "kyxml/KyXml.h"

namespace kyxml {

class DocumentImpl;

// Owns one libxml2 tree and every node that was created for it or taken out of it. Node objects
// hold the holder, so a node stays valid as long as someone holds it, whatever happens to the
// document (a new load gives the document a new holder). Nodes taken out of the tree are kept,
// not freed, until the holder goes.
struct DocHolder {
  explicit DocHolder(xmlDocPtr d) : doc(d) {}
  ~DocHolder();
  DocHolder(const DocHolder&) = delete;
  DocHolder& operator=(const DocHolder&) = delete;

  void keep(xmlNodePtr node) { orphans.insert(node); }

  xmlDocPtr doc;
  std::unordered_set<xmlNodePtr> orphans;
  DocumentImpl* owner = nullptr;  // the document object while it lives and holds this tree
  bool preserveWhiteSpace = false;
};
typedef std::shared_ptr<DocHolder> HolderPtr;

// What every node object is besides its interface: the tree it lives in and its libxml2 node.
class NodeCore {
 public:
  virtual ~NodeCore() = default;
  virtual const HolderPtr& holder() const = 0;
  virtual xmlNodePtr xnode() const = 0;
};

// The node object of an interface pointer of this layer, null for anything else.
NodeCore* coreOf(IUnknown* node);

// Wraps a libxml2 node in the object of its kind (element, attribute, text…).
HRESULT wrapNode(const HolderPtr& holder, xmlNodePtr node, IXMLDOMNode** out);
template <class I>
HRESULT wrapAs(const HolderPtr& holder, xmlNodePtr node, I** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IXMLDOMNode* n = nullptr;
  HRESULT hr = wrapNode(holder, node, &n);
  if (FAILED(hr) || !n) return hr;
  hr = n->QueryInterface(I::iid, reinterpret_cast<void**>(out));
  n->Release();
  return hr;
}
HRESULT makeNodeList(const HolderPtr& holder, std::vector<xmlNodePtr> nodes, IXMLDOMNodeList** out);
HRESULT makeAttributeMap(const HolderPtr& holder, xmlNodePtr element, IXMLDOMNamedNodeMap** out);

// Records the description of a failure for KyXmlLastErrorDescription and returns hr.
HRESULT fail(HRESULT hr, const std::wstring& description);
HRESULT succeed(HRESULT hr = S_OK);

// Process-wide set-up: silent error channels, no external entity or document loading at all.
void ensureInitialised();

// ---- names and text ----
std::string qualifiedName(xmlNodePtr node);  // "prefix:local" as written
std::string localName(xmlNodePtr node);
bool isDeclaration(xmlNodePtr node);         // the "xml" processing instruction
// The text of a node; trimmed of outer blanks unless whitespace is preserved.
std::string nodeText(xmlNodePtr node, bool preserveWhiteSpace);
// Finds an attribute of an element by its qualified name as written.
xmlAttrPtr findAttribute(xmlNodePtr element, const std::string& name);

// ---- parsing ----
struct ParseError {
  HRESULT code = S_OK;
  std::string url, reason, srcText;
  long line = 0, linepos = 0, filepos = 0;
};
struct ParseLimits {
  size_t maxSize = kKyXmlMaxSize;
  int maxDepth = kKyXmlMaxDepth;
  size_t maxAttributes = kKyXmlMaxAttributes;
};
// Parses bytes as a whole document. fromText: the bytes are UTF-8 converted from a wide text,
// so an encoding named in the declaration is ignored. Null with the error on any failure.
xmlDocPtr parseDocument(const std::string& bytes, const std::string& url, bool fromText, bool preserveWhiteSpace,
                        const ParseLimits& limits, ParseError& error);

// Where the first start tag with more than the allowed attributes begins (1-based line and column,
// in code units). findCrowdedElement is false when no tag has too many.
struct CrowdedElement {
  long line = 0, column = 0;
};
bool findCrowdedElement(const std::string& bytes, size_t limit, CrowdedElement& found);

// ---- serialisation ----
// forFile: the declaration names UTF-8; otherwise it names no encoding, the text being wide.
std::string serialize(xmlNodePtr node, bool forFile);

// ---- XPath ----
// Turns every element name test (and every prefixed attribute name test) into a test of the
// qualified name, so "qd:Room" matches the element written so, without namespace mapping.
std::string rewriteNameTests(const std::string& expr);
HRESULT selectNodes(xmlNodePtr context, const wchar_t* query, std::vector<xmlNodePtr>& out);

// ---- XSLT ----
// Transforms the tree of source with the style sheet document; gives the result as text or,
// when resultDoc is set, as a new document.
HRESULT transform(xmlNodePtr source, xmlDocPtr style, std::string* resultText, xmlDocPtr* resultDoc);

// ---- tree edits that never free a node someone may hold ----
void linkLastChild(xmlNodePtr parent, xmlNodePtr child);

}  // namespace kyxml
