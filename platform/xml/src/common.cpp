// Set-up of the XML libraries, error descriptions, text conversions, names and safe tree edits.
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/security.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <mutex>

#include "XmlImpl.h"
#include "kyrrt/KyrText.h"

namespace kyxml {
namespace {

thread_local std::wstring t_lastError;

void silentGeneric(void*, const char*, ...) {}

// Nothing outside the document itself is ever read: no DTD, no external entity.
xmlParserInputPtr refuseEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Style sheets cannot pull in other files: no xsl:import, xsl:include or document().
xmlDocPtr refuseDocument(const xmlChar*, xmlDictPtr, int, void*, xsltLoadType) { return nullptr; }

void removeExtras() {
  // Extension functions and elements registered by the library itself; the writing elements
  // would create files.
  const xmlChar* nodeSetUris[] = {XSLT_LIBXSLT_NAMESPACE, XSLT_SAXON_NAMESPACE, XSLT_XT_NAMESPACE};
  for (const xmlChar* uri : nodeSetUris) xsltUnregisterExtModuleFunction(BAD_CAST "node-set", uri);
  xsltUnregisterExtModuleElement(BAD_CAST "debug", XSLT_LIBXSLT_NAMESPACE);
  xsltUnregisterExtModuleElement(BAD_CAST "output", XSLT_SAXON_NAMESPACE);
  xsltUnregisterExtModuleElement(BAD_CAST "write", XSLT_XALAN_NAMESPACE);
  xsltUnregisterExtModuleElement(BAD_CAST "document", XSLT_XT_NAMESPACE);
  xsltUnregisterExtModuleElement(BAD_CAST "document", XSLT_NAMESPACE);
}

}  // namespace

void ensureInitialised() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(refuseEntity);
    xmlThrDefSetGenericErrorFunc(nullptr, silentGeneric);
    xsltInit();
    xsltInitGlobals();
    removeExtras();
    xsltSetLoaderFunc(refuseDocument);
    xsltSetGenericErrorFunc(nullptr, silentGeneric);
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(prefs);
  });
  // The generic channel is per thread: keep the library quiet on every thread that calls in.
  thread_local bool quiet = false;
  if (!quiet) {
    xmlSetGenericErrorFunc(nullptr, silentGeneric);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    quiet = true;
  }
}

HRESULT fail(HRESULT hr, const std::wstring& description) {
  t_lastError = description;
  return hr;
}

HRESULT succeed(HRESULT hr) {
  t_lastError.clear();
  return hr;
}

DocHolder::~DocHolder() {
  // Only nodes that are not inside another node are freed on their own; collect them before
  // freeing anything, since freeing one frees what hangs below it.
  std::vector<xmlNodePtr> loose;
  for (xmlNodePtr n : orphans)
    if (n->parent == nullptr) loose.push_back(n);
  for (xmlNodePtr n : loose) xmlFreeNode(n);
  if (doc) xmlFreeDoc(doc);
}

std::string qualifiedName(xmlNodePtr node) {
  if (!node) return {};
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
      std::string name = reinterpret_cast<const char*>(node->name);
      if (node->ns && node->ns->prefix) return reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
      return name;
    }
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "#document";
    case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
    case XML_PI_NODE: return node->name ? reinterpret_cast<const char*>(node->name) : "";
    default: return node->name ? reinterpret_cast<const char*>(node->name) : "";
  }
}

std::string localName(xmlNodePtr node) {
  if (!node) return {};
  if (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) {
    // A name made with a prefix but no namespace in scope keeps the prefix in its text.
    std::string name = reinterpret_cast<const char*>(node->name);
    const size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
  }
  if (node->type == XML_PI_NODE) return qualifiedName(node);
  return {};
}

bool isDeclaration(xmlNodePtr node) {
  return node && node->type == XML_PI_NODE && node->name && xmlStrcmp(node->name, BAD_CAST "xml") == 0;
}

namespace {
void appendContent(std::string& out, xmlNodePtr n) {
  if (n->content) out += reinterpret_cast<const char*>(n->content);
}

// All text and CDATA below a node, in document order, without recursion.
std::string descendantText(xmlNodePtr root) {
  std::string out;
  xmlNodePtr n = root->children;
  while (n && n != root) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) appendContent(out, n);
    if (n->children && n->type != XML_ENTITY_REF_NODE && n->type != XML_ATTRIBUTE_NODE) {
      n = n->children;
      continue;
    }
    while (n && n != root && !n->next) n = n->parent;
    if (n && n != root) n = n->next;
  }
  return out;
}
}  // namespace

std::string nodeText(xmlNodePtr node, bool preserveWhiteSpace) {
  if (!node) return {};
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE: {
      const std::string text = descendantText(node);
      return preserveWhiteSpace ? text : kyrTrim(text);
    }
    case XML_ATTRIBUTE_NODE: return descendantText(node);
    default: {
      std::string out;
      appendContent(out, node);
      return out;
    }
  }
}

xmlAttrPtr findAttribute(xmlNodePtr element, const std::string& name) {
  if (!element || element->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttrPtr a = element->properties; a; a = a->next)
    if (qualifiedName(reinterpret_cast<xmlNodePtr>(a)) == name) return a;
  return nullptr;
}

void linkLastChild(xmlNodePtr parent, xmlNodePtr child) {
  // Linked by hand: the library's own append merges adjacent text nodes and frees one of them,
  // which would leave a held node object pointing at freed memory.
  child->parent = parent;
  child->next = nullptr;
  child->prev = parent->last;
  if (parent->last)
    parent->last->next = child;
  else
    parent->children = child;
  parent->last = child;
}

}  // namespace kyxml

using namespace kyxml;

std::wstring KyXmlLastErrorDescription() { return t_lastError; }

void KyXmlCheck(HRESULT hr) {
  if (FAILED(hr)) throw _com_error(hr, t_lastError);
}
