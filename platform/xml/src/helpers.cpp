// Helpers built on the document model: XPath literals, the attribute reader, parse error texts.
#include "kyxml/KyXml.h"

std::wstring kyrXPathLiteral(const std::wstring& value) {
  if (value.find(L'\'') == std::wstring::npos) return L"'" + value + L"'";
  if (value.find(L'"') == std::wstring::npos) return L"\"" + value + L"\"";
  // Both kinds: the pieces between apostrophes in apostrophes, each apostrophe in quotes.
  std::wstring out = L"concat(";
  size_t start = 0;
  bool first = true;
  auto add = [&](const std::wstring& part) {
    if (!first) out += L", ";
    out += part;
    first = false;
  };
  for (;;) {
    const size_t quote = value.find(L'\'', start);
    const std::wstring piece = value.substr(start, quote == std::wstring::npos ? std::wstring::npos : quote - start);
    if (!piece.empty()) add(L"'" + piece + L"'");
    if (quote == std::wstring::npos) break;
    add(L"\"'\"");
    start = quote + 1;
  }
  return out + L")";
}

HRESULT xmlReadAttribute(IXMLDOMNode* node, const wchar_t* name, std::wstring& out, const wchar_t* def) {
  out = def ? def : L"";
  if (!node || !name) return E_POINTER;
  IXMLDOMElementPtr element(node);
  if (!element) return E_INVALIDARG;
  std::wstring value;
  const HRESULT hr = element->raw_getAttribute(name, &value);
  if (hr == S_OK) out = value;
  return hr;
}

std::wstring KyXmlParseErrorText(IXMLDOMDocument* doc) {
  IXMLDOMParseErrorPtr error;
  if (!doc || FAILED(doc->get_parseError(&error)) || !error) return L"XMLDOM_ERRRET : ";
  std::wstring reason, source;
  error->get_reason(&reason);
  error->get_srcText(&source);
  return L"XMLDOM_ERROR : " + reason + L"; SOURCE = " + source + L".";
}
