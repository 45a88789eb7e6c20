// Safe parsing of whole documents: no DTD at all, no external entity, no network, limits on size,
// depth and attributes per element; a document that is not well-formed in every part is refused
// whole.
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>

#include "XmlImpl.h"

namespace kyxml {
namespace {

struct ParseState {
  ParseLimits limits;
  int depth = 0;
  bool dtd = false;
  bool tooDeep = false;
  bool crowded = false;
  long stopLine = 0, stopColumn = 0;
  startElementNsSAX2Func start = nullptr;
  endElementNsSAX2Func end = nullptr;
  bool haveError = false;
  std::string message;
  long line = 0, column = 0;
};

ParseState* stateOf(void* ctx) { return static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

void stopHere(xmlParserCtxtPtr ctxt, ParseState* st) {
  st->stopLine = xmlSAX2GetLineNumber(ctxt);
  st->stopColumn = xmlSAX2GetColumnNumber(ctxt);
  xmlStopParser(ctxt);
}

// A document type declaration is refused outright: that closes entity expansion, external
// entities and external DTDs in one place, whatever the document declares.
void onDocType(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  ParseState* st = stateOf(ctx);
  st->dtd = true;
  stopHere(static_cast<xmlParserCtxtPtr>(ctx), st);
}

void onStart(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri, int nbNamespaces,
             const xmlChar** namespaces, int nbAttributes, int nbDefaulted, const xmlChar** attributes) {
  ParseState* st = stateOf(ctx);
  if (++st->depth > st->limits.maxDepth) {
    st->tooDeep = true;
    stopHere(static_cast<xmlParserCtxtPtr>(ctx), st);
    return;
  }
  // The scan of the bytes refuses crowded elements first; this catches what it cannot read.
  if (size_t(nbAttributes) + size_t(nbNamespaces) > st->limits.maxAttributes) {
    st->crowded = true;
    stopHere(static_cast<xmlParserCtxtPtr>(ctx), st);
    return;
  }
  st->start(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted, attributes);
}

void onEnd(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
  ParseState* st = stateOf(ctx);
  --st->depth;
  st->end(ctx, localname, prefix, uri);
}

void onError(void* ctx, xmlErrorPtr error) {
  ParseState* st = stateOf(ctx);
  if (!error || error->level < XML_ERR_ERROR || st->haveError) return;
  st->haveError = true;
  st->message = error->message ? error->message : "unknown error";
  while (!st->message.empty() && (st->message.back() == '\n' || st->message.back() == ' ')) st->message.pop_back();
  st->line = error->line;
  st->column = error->int2;
}

bool looksUtf8(const std::string& bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    return false;
  return bytes.size() < 2 || (bytes[0] != '\0' && bytes[1] != '\0');
}

// The text of the failing line, for the error report; cut to a readable length.
void fillSource(const std::string& bytes, ParseError& error) {
  if (error.line <= 0 || !looksUtf8(bytes)) return;
  size_t begin = 0;
  for (long l = 1; l < error.line; ++l) {
    begin = bytes.find('\n', begin);
    if (begin == std::string::npos) return;
    ++begin;
  }
  size_t end = bytes.find('\n', begin);
  if (end == std::string::npos) end = bytes.size();
  std::string line = bytes.substr(begin, std::min<size_t>(end - begin, 1024));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  error.srcText = line;
  error.filepos = long(begin) + (error.linepos > 0 ? error.linepos - 1 : 0);
}

void refuseCrowded(const ParseLimits& limits, ParseError& error) {
  error.code = KYR_E_XML_TOO_MANY_ATTRIBUTES;
  error.reason = "An element has more than the allowed " + std::to_string(limits.maxAttributes) + " attributes.";
}

bool blankText(xmlNodePtr n) {
  if (n->type != XML_TEXT_NODE || !n->content) return false;
  for (const xmlChar* c = n->content; *c; ++c)
    if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
  return true;
}

// The text of xsl:text is the point of the element, blank or not.
bool inXslText(xmlNodePtr n) {
  xmlNodePtr p = n->parent;
  return p && p->type == XML_ELEMENT_NODE && p->ns && p->ns->href &&
         xmlStrcmp(p->ns->href, BAD_CAST "http://www.w3.org/1999/XSL/Transform") == 0 &&
         xmlStrcmp(p->name, BAD_CAST "text") == 0;
}

// Without preserveWhiteSpace the blank text between elements is not part of the document,
// except where xml:space="preserve" asks for it.
void stripBlankText(xmlDocPtr doc) {
  std::vector<xmlNodePtr> drop;
  xmlNodePtr root = reinterpret_cast<xmlNodePtr>(doc);
  xmlNodePtr n = root->children;
  while (n && n != root) {
    if (blankText(n) && xmlNodeGetSpacePreserve(n->parent) != 1 && !inXslText(n)) drop.push_back(n);
    if (n->children && n->type == XML_ELEMENT_NODE) {
      n = n->children;
      continue;
    }
    while (n && n != root && !n->next) n = n->parent;
    if (n && n != root) n = n->next;
  }
  for (xmlNodePtr d : drop) {
    xmlUnlinkNode(d);
    xmlFreeNode(d);
  }
}

// The declaration becomes a processing instruction "xml", the first child of the document, so
// that it is seen, kept and saved as it is.
void addDeclaration(xmlDocPtr doc) {
  std::string data = "version=\"";
  data += doc->version ? reinterpret_cast<const char*>(doc->version) : "1.0";
  data += "\"";
  if (doc->encoding) data += std::string(" encoding=\"") + reinterpret_cast<const char*>(doc->encoding) + "\"";
  if (doc->standalone == 1) data += " standalone=\"yes\"";
  if (doc->standalone == 0) data += " standalone=\"no\"";
  xmlNodePtr pi = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST data.c_str());
  xmlNodePtr root = reinterpret_cast<xmlNodePtr>(doc);
  pi->parent = root;
  pi->next = root->children;
  if (root->children)
    root->children->prev = pi;
  else
    root->last = pi;
  root->children = pi;
}

}  // namespace

xmlDocPtr parseDocument(const std::string& bytes, const std::string& url, bool fromText, bool preserveWhiteSpace,
                        const ParseLimits& limits, ParseError& error) {
  ensureInitialised();
  error = ParseError();
  error.url = url;
  if (bytes.size() > limits.maxSize || bytes.size() > size_t(INT_MAX)) {
    error.code = KYR_E_XML_TOO_LARGE;
    error.reason = "The document is larger than the allowed " + std::to_string(limits.maxSize) + " bytes.";
    return nullptr;
  }
  CrowdedElement crowded;
  if (findCrowdedElement(bytes, limits.maxAttributes, crowded)) {
    refuseCrowded(limits, error);
    error.line = crowded.line;
    error.linepos = crowded.column;
    fillSource(bytes, error);
    return nullptr;
  }
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    error.code = E_OUTOFMEMORY;
    error.reason = "Out of memory.";
    return nullptr;
  }
  ParseState st;
  st.limits = limits;
  st.start = ctxt->sax->startElementNs;
  st.end = ctxt->sax->endElementNs;
  ctxt->_private = &st;
  ctxt->sax->internalSubset = onDocType;
  ctxt->sax->externalSubset = nullptr;
  ctxt->sax->startElementNs = onStart;
  ctxt->sax->endElementNs = onEnd;
  ctxt->sax->serror = onError;
  ctxt->sax->error = nullptr;
  ctxt->sax->warning = nullptr;
  // No substitution of entities, no DTD loading, no network, default expansion limits.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (fromText) options |= XML_PARSE_IGNORE_ENC;
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), int(bytes.size()), url.empty() ? nullptr : url.c_str(),
                                    fromText ? "UTF-8" : nullptr, options);
  const bool stopped = st.dtd || st.tooDeep || st.crowded;
  const bool whole = doc && ctxt->wellFormed && ctxt->nsWellFormed && !stopped && !st.haveError && ctxt->errNo == XML_ERR_OK;
  if (!whole) {
    if (st.dtd) {
      error.code = KYR_E_XML_DTD_PROHIBITED;
      error.reason = "DTD is prohibited.";
    } else if (st.tooDeep || (st.haveError && st.message.find("Excessive depth") != std::string::npos)) {
      error.code = KYR_E_XML_TOO_DEEP;
      error.reason = "Elements are nested deeper than " + std::to_string(limits.maxDepth) + " levels.";
    } else if (st.crowded) {
      refuseCrowded(limits, error);
    } else {
      error.code = KYR_E_XML_SYNTAX;
      error.reason = st.haveError ? st.message : "The document is not well-formed.";
    }
    if (stopped) {
      error.line = st.stopLine;
      error.linepos = st.stopColumn;
    } else {
      error.line = st.line;
      error.linepos = st.column;
    }
    fillSource(bytes, error);
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    return nullptr;
  }
  xmlFreeParserCtxt(ctxt);
  if (!preserveWhiteSpace) stripBlankText(doc);
  if (doc->standalone != -1) addDeclaration(doc);
  return doc;
}

}  // namespace kyxml
