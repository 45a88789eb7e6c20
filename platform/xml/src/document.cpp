// The document object: creation by program id or class id, loading, saving, properties and the
// parse error.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kyrrt/KyrFiles.h"
#include "NodeImpl.h"
#include "kyrrt/KyrText.h"
#include "wincompat/kyrunknown.h"
#include "wincompat/kyrpath.h"

namespace kyxml {
namespace {

class ParseErrorImpl final : public KyrUnknownImpl<IXMLDOMParseError> {
 public:
  explicit ParseErrorImpl(ParseError e) : m_error(std::move(e)) {}
  virtual ~ParseErrorImpl() = default;

  HRESULT get_errorCode(long* code) override { return give(code, long(m_error.code)); }
  HRESULT get_url(std::wstring* url) override { return give(url, kyrUtf8ToWide(m_error.url)); }
  HRESULT get_reason(std::wstring* reason) override { return give(reason, kyrUtf8ToWide(m_error.reason)); }
  HRESULT get_srcText(std::wstring* text) override { return give(text, kyrUtf8ToWide(m_error.srcText)); }
  HRESULT get_line(long* line) override { return give(line, m_error.line); }
  HRESULT get_linepos(long* pos) override { return give(pos, m_error.linepos); }
  HRESULT get_filepos(long* pos) override { return give(pos, m_error.filepos); }

 private:
  template <class T>
  static HRESULT give(T* out, T value) {
    if (!out) return E_POINTER;
    *out = std::move(value);
    return S_OK;
  }
  ParseError m_error;
};

bool parseFlag(const std::wstring& v) {
  const std::wstring l = kyrAsciiLower(v);
  return l == L"true" || l == L"1" || l == L"-1" || l == L"yes";
}

// A positive count from a property value; 0 for anything else.
long parseCount(const std::wstring& v) {
  try {
    return std::max(0L, std::stol(v));
  } catch (...) {
    return 0;
  }
}

std::atomic<KyXmlTraceHook> g_trace{nullptr};

}  // namespace

DocumentImpl::DocumentImpl() : NodeBase(nullptr, nullptr) {
  ensureInitialised();
  setTree(xmlNewDoc(BAD_CAST "1.0"));
  m_properties[L"SelectionLanguage"] = L"XPath";
  m_properties[L"ProhibitDTD"] = L"true";
  m_properties[L"AllowDocumentFunction"] = L"false";
  m_properties[L"AllowXsltScript"] = L"false";
}

DocumentImpl::~DocumentImpl() {
  if (m_holder && m_holder->owner == this) m_holder->owner = nullptr;
}

void DocumentImpl::setTree(xmlDocPtr doc) {
  if (m_holder && m_holder->owner == this) m_holder->owner = nullptr;
  // A named encoding makes the writer keep non-ASCII characters in attributes as they are.
  if (doc->encoding) xmlFree(const_cast<xmlChar*>(doc->encoding));
  doc->encoding = xmlStrdup(BAD_CAST "UTF-8");
  m_holder = std::make_shared<DocHolder>(doc);
  m_holder->owner = this;
  m_holder->preserveWhiteSpace = m_preserveWhiteSpace;
  m_node = reinterpret_cast<xmlNodePtr>(doc);
}

void DocumentImpl::adopt(xmlDocPtr doc) { setTree(doc); }

HRESULT DocumentImpl::get_documentElement(IXMLDOMElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  xmlNodePtr root = xmlDocGetRootElement(m_holder->doc);
  return root ? wrapAs(m_holder, root, element) : S_FALSE;
}

HRESULT DocumentImpl::raw_createElement(const wchar_t* name, IXMLDOMElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  const std::string n = kyrWideToUtf8(name);
  if (n.empty() || xmlValidateQName(BAD_CAST n.c_str(), 0) != 0)
    return fail(E_FAIL, L"\"" + std::wstring(name ? name : L"") + L"\" is not a valid element name.");
  // The name is kept as written, prefix included; it resolves when the document is read again.
  xmlNodePtr node = xmlNewDocNode(m_holder->doc, nullptr, BAD_CAST n.c_str(), nullptr);
  if (!node) return fail(E_OUTOFMEMORY, L"Out of memory.");
  m_holder->keep(node);
  return wrapAs(m_holder, node, element);
}

HRESULT DocumentImpl::raw_createTextNode(const wchar_t* text, IXMLDOMText** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  xmlNodePtr t = xmlNewDocText(m_holder->doc, BAD_CAST kyrWideToUtf8(text).c_str());
  if (!t) return fail(E_OUTOFMEMORY, L"Out of memory.");
  m_holder->keep(t);
  return wrapAs(m_holder, t, node);
}

HRESULT DocumentImpl::raw_createProcessingInstruction(const wchar_t* target, const wchar_t* data,
                                                      IXMLDOMProcessingInstruction** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  const std::string t = kyrWideToUtf8(target), d = kyrWideToUtf8(data);
  if (t.empty() || xmlValidateNCName(BAD_CAST t.c_str(), 0) != 0 || d.find("?>") != std::string::npos)
    return fail(E_FAIL, L"Invalid processing instruction.");
  if (kyrAsciiLower(t) == "xml" && t != "xml") return fail(E_FAIL, L"The name \"" + std::wstring(target) + L"\" is reserved.");
  xmlNodePtr pi = xmlNewDocPI(m_holder->doc, BAD_CAST t.c_str(), BAD_CAST d.c_str());
  if (!pi) return fail(E_OUTOFMEMORY, L"Out of memory.");
  m_holder->keep(pi);
  return wrapAs(m_holder, pi, node);
}

HRESULT DocumentImpl::loadBytes(const std::string& bytes, const std::string& url, bool fromText, bool* loaded) {
  xmlDocPtr doc = parseDocument(bytes, url, fromText, m_preserveWhiteSpace, m_limits, m_parseError);
  if (!doc) return refuse(loaded);
  setTree(doc);
  if (loaded) *loaded = true;
  return succeed(S_OK);
}

HRESULT DocumentImpl::refuse(bool* loaded) {
  // A document that did not load is empty, never a part of what was read.
  setTree(xmlNewDoc(BAD_CAST "1.0"));
  if (loaded) *loaded = false;
  if (KyXmlTraceHook hook = g_trace.load()) hook(KyXmlParseErrorText(this).c_str());
  fail(S_FALSE, kyrUtf8ToWide(m_parseError.reason));
  return S_FALSE;
}

HRESULT DocumentImpl::raw_load(const wchar_t* path, bool* loaded) {
  const std::string p = kyrNativePath(path);
  std::error_code ec;
  const auto file = std::filesystem::u8path(p);
  const auto size = p.empty() ? 0 : std::filesystem::file_size(file, ec);
  std::ifstream in;
  if (!p.empty() && !ec) in.open(file, std::ios::binary);
  m_parseError = ParseError();
  m_parseError.url = p;
  if (p.empty() || ec || !in) {
    m_parseError.code = KYR_E_XML_NOT_FOUND;
    m_parseError.reason = "The file \"" + p + "\" cannot be opened.";
    return refuse(loaded);
  }
  if (size > m_limits.maxSize) {
    m_parseError.code = KYR_E_XML_TOO_LARGE;
    m_parseError.reason = "The document is larger than the allowed " + std::to_string(m_limits.maxSize) + " bytes.";
    return refuse(loaded);
  }
  std::string bytes(size, '\0');
  in.read(bytes.data(), std::streamsize(size));
  bytes.resize(size_t(in.gcount()));
  return loadBytes(bytes, p, false, loaded);
}

HRESULT DocumentImpl::raw_loadXML(const wchar_t* text, bool* loaded) {
  return loadBytes(kyrWideToUtf8(text), std::string(), true, loaded);
}

HRESULT DocumentImpl::raw_save(const wchar_t* path) {
  const std::string p = kyrNativePath(path);
  if (p.empty()) return fail(E_INVALIDARG, L"No file name to save to.");
  // Saving never makes folders: a missing folder is the caller's to notice.
  const std::filesystem::path target = std::filesystem::u8path(p);
  std::error_code ec;
  if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec))
    return fail(E_FAIL, L"The folder of \"" + std::wstring(path) + L"\" does not exist.");
  const HRESULT hr = kyr::writeFileAtomically(p, serialize(m_node, true));
  if (FAILED(hr)) return fail(hr, L"The file \"" + std::wstring(path) + L"\" cannot be written.");
  return succeed();
}

HRESULT DocumentImpl::get_parseError(IXMLDOMParseError** error) {
  if (!error) return E_POINTER;
  *error = new ParseErrorImpl(m_parseError);
  return S_OK;
}

HRESULT DocumentImpl::get_async(bool* value) {
  if (!value) return E_POINTER;
  *value = false;
  return S_OK;
}
HRESULT DocumentImpl::put_async(bool) { return S_OK; }
HRESULT DocumentImpl::get_validateOnParse(bool* value) {
  if (!value) return E_POINTER;
  *value = m_validateOnParse;
  return S_OK;
}
HRESULT DocumentImpl::put_validateOnParse(bool value) {
  m_validateOnParse = value;
  return S_OK;
}
HRESULT DocumentImpl::get_resolveExternals(bool* value) {
  if (!value) return E_POINTER;
  *value = m_resolveExternals;
  return S_OK;
}
HRESULT DocumentImpl::put_resolveExternals(bool value) {
  m_resolveExternals = value;  // remembered for the caller only: nothing external is ever loaded
  return S_OK;
}
HRESULT DocumentImpl::get_preserveWhiteSpace(bool* value) {
  if (!value) return E_POINTER;
  *value = m_preserveWhiteSpace;
  return S_OK;
}
HRESULT DocumentImpl::put_preserveWhiteSpace(bool value) {
  m_preserveWhiteSpace = value;
  m_holder->preserveWhiteSpace = value;
  return S_OK;
}

HRESULT DocumentImpl::raw_setProperty(const wchar_t* name, const wchar_t* value) {
  if (!name) return fail(E_INVALIDARG, L"No property name.");
  const std::wstring n = name, v = value ? value : L"";
  if (n == L"SelectionLanguage") {
    // Expressions are always XPath; the older pattern language reads the same for plain paths.
    if (v != L"XPath" && v != L"XSLPattern") return fail(E_INVALIDARG, L"Unknown selection language \"" + v + L"\".");
  } else if (n == L"MaxXMLSize") {
    const long kb = parseCount(v);
    m_limits.maxSize = kb > 0 ? std::min(kKyXmlMaxSize, size_t(kb) * 1024) : kKyXmlMaxSize;
  } else if (n == L"MaxElementDepth") {
    const long depth = parseCount(v);
    m_limits.maxDepth = depth > 0 ? int(std::min<long>(kKyXmlMaxDepth, depth)) : kKyXmlMaxDepth;
  } else if (n == L"ResolveExternals") {
    m_resolveExternals = parseFlag(v);
  } else if (n != L"SelectionNamespaces" && n != L"ProhibitDTD" && n != L"AllowDocumentFunction" &&
             n != L"AllowXsltScript" && n != L"NewParser" && n != L"ServerHTTPRequest" && n != L"UseInlineSchema" &&
             n != L"ValidateOnParse" && n != L"MultipleErrorMessages" && n != L"NormalizeAttributeValues") {
    return fail(E_INVALIDARG, L"Unknown property \"" + n + L"\".");
  }
  // DTDs, document() and scripts stay off whatever is stored here.
  m_properties[n] = v;
  return succeed();
}

HRESULT DocumentImpl::raw_getProperty(const wchar_t* name, std::wstring* value) {
  if (!name || !value) return E_POINTER;
  const auto it = m_properties.find(name);
  if (it == m_properties.end()) {
    value->clear();
    return fail(E_INVALIDARG, L"Unknown property \"" + std::wstring(name) + L"\".");
  }
  *value = it->second;
  return succeed();
}

HRESULT DocumentImpl::raw_cloneNode(bool deep, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  xmlDocPtr copy = xmlCopyDoc(m_holder->doc, deep ? 1 : 0);
  if (!copy) return fail(E_OUTOFMEMORY, L"The document cannot be copied.");
  auto* doc = new DocumentImpl();
  doc->m_preserveWhiteSpace = m_preserveWhiteSpace;
  doc->m_limits = m_limits;
  doc->m_properties = m_properties;
  doc->setTree(copy);
  *out = doc;
  return S_OK;
}

}  // namespace kyxml

using namespace kyxml;

namespace {
bool knownProgId(const wchar_t* progId) {
  static const wchar_t* const ids[] = {L"Microsoft.xmldom", L"Msxml2.DOMDocument.3.0", L"Msxml2.DOMDocument.6.0"};
  for (const wchar_t* id : ids)
    if (lstrcmpiW(progId, id) == 0) return true;
  return false;
}

HRESULT createDocument(REFIID iid, void** out) {
  auto* doc = new DocumentImpl();
  const HRESULT hr = doc->QueryInterface(iid, out);
  doc->Release();
  return hr;
}
}  // namespace

HRESULT KyXmlCreateInstance(const wchar_t* progId, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!progId || !knownProgId(progId))
    return fail(REGDB_E_CLASSNOTREG, L"Class not registered: \"" + std::wstring(progId ? progId : L"") + L"\".");
  return createDocument(iid, out);
}

HRESULT KyXmlCreateInstance(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_DOMDocument) return fail(REGDB_E_CLASSNOTREG, L"Class not registered.");
  return createDocument(iid, out);
}

KyXmlTraceHook KyXmlSetTraceHook(KyXmlTraceHook hook) { return g_trace.exchange(hook); }
