// XSLT 1.0 transforms. Style sheets read no files, write no files, reach no network and call no
// extension function; document() is refused outright.
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "XmlImpl.h"
#include "kyrrt/KyrText.h"

namespace kyxml {
namespace {

struct Messages {
  std::string first;
};

void collect(void* data, const char* format, ...) {
  auto* m = static_cast<Messages*>(data);
  if (!m || !m->first.empty()) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m->first = text;
  while (!m->first.empty() && (m->first.back() == '\n' || m->first.back() == ' ')) m->first.pop_back();
}

void silent(void*, const char*, ...) {}

void refuseDocumentFunction(xmlXPathParserContextPtr ctxt, int) {
  xsltTransformContextPtr t = xsltXPathGetTransformContext(ctxt);
  if (t) {
    xsltTransformError(t, nullptr, nullptr, "document() is not available\n");
    t->state = XSLT_STATE_STOPPED;
  }
  valuePush(ctxt, xmlXPathNewNodeSet(nullptr));
}

void removeDeclarations(xmlDocPtr doc) {
  xmlNodePtr root = reinterpret_cast<xmlNodePtr>(doc);
  for (xmlNodePtr c = root->children; c;) {
    xmlNodePtr next = c->next;
    if (isDeclaration(c)) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    }
    c = next;
  }
}

// A private copy of the source: the whole document, or the subtree of one node as a document.
xmlDocPtr sourceCopy(xmlNodePtr source) {
  if (source->type == XML_DOCUMENT_NODE) {
    xmlDocPtr copy = xmlCopyDoc(reinterpret_cast<xmlDocPtr>(source), 1);
    if (copy) removeDeclarations(copy);
    return copy;
  }
  if (source->type != XML_ELEMENT_NODE) return nullptr;
  xmlDocPtr copy = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = xmlDocCopyNode(source, copy, 1);
  if (!root) {
    xmlFreeDoc(copy);
    return nullptr;
  }
  xmlDocSetRootElement(copy, root);
  return copy;
}

// Compiling reports through the library's global channel: one compile at a time captures it.
xsltStylesheetPtr compile(xmlDocPtr style, std::string& message) {
  static std::mutex compileLock;
  xmlDocPtr copy = xmlCopyDoc(style, 1);
  if (!copy) return nullptr;
  removeDeclarations(copy);
  Messages m;
  xsltStylesheetPtr sheet;
  {
    std::lock_guard<std::mutex> lock(compileLock);
    xsltSetGenericErrorFunc(&m, collect);
    sheet = xsltParseStylesheetDoc(copy);
    xsltSetGenericErrorFunc(nullptr, silent);
  }
  if (!sheet) {
    xmlFreeDoc(copy);
    message = m.first;
    return nullptr;
  }
  if (sheet->errors) {
    xsltFreeStylesheet(sheet);
    message = m.first;
    return nullptr;
  }
  return sheet;
}

}  // namespace

HRESULT transform(xmlNodePtr source, xmlDocPtr style, std::string* resultText, xmlDocPtr* resultDoc) {
  ensureInitialised();
  if (!source || !style) return fail(E_POINTER, L"No source or style sheet.");
  std::string message;
  xsltStylesheetPtr sheet = compile(style, message);
  if (!sheet)
    return fail(E_FAIL, L"The style sheet is not valid" + (message.empty() ? L"." : L": " + kyrUtf8ToWide(message)));
  xmlDocPtr src = sourceCopy(source);
  if (!src) {
    xsltFreeStylesheet(sheet);
    return fail(E_INVALIDARG, L"Only a document or an element can be transformed.");
  }
  xsltTransformContextPtr tctx = xsltNewTransformContext(sheet, src);
  if (!tctx) {
    xmlFreeDoc(src);
    xsltFreeStylesheet(sheet);
    return fail(E_OUTOFMEMORY, L"Out of memory.");
  }
  Messages m;
  xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), tctx);
  xsltSetTransformErrorFunc(tctx, &m, collect);
  xmlXPathRegisterFunc(tctx->xpathCtxt, BAD_CAST "document", nullptr);
  xmlXPathRegisterFunc(tctx->xpathCtxt, BAD_CAST "document", refuseDocumentFunction);
  xmlDocPtr res = xsltApplyStylesheetUser(sheet, src, nullptr, nullptr, nullptr, tctx);
  const bool ok = res && tctx->state == XSLT_STATE_OK;
  xsltFreeTransformContext(tctx);
  xmlFreeDoc(src);
  HRESULT hr = S_OK;
  if (!ok) {
    hr = fail(E_FAIL, L"The transformation failed" + (m.first.empty() ? L"." : L": " + kyrUtf8ToWide(m.first)));
  } else if (resultText) {
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    if (!buf || xsltSaveResultTo(buf, res, sheet) < 0) {
      hr = fail(E_FAIL, L"The transformation result cannot be written as text.");
      if (buf) xmlOutputBufferClose(buf);
    } else {
      xmlOutputBufferFlush(buf);
      resultText->assign(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)), xmlOutputBufferGetSize(buf));
      xmlOutputBufferClose(buf);
    }
  }
  if (SUCCEEDED(hr) && resultDoc) {
    *resultDoc = res;
    res = nullptr;
  }
  if (res) xmlFreeDoc(res);
  xsltFreeStylesheet(sheet);
  return SUCCEEDED(hr) ? succeed() : hr;
}

}  // namespace kyxml
