// Fuzz target: any bytes as a document (from text and from a file's bytes) and as an XPath query.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kyxml/KyXml.h"
#include "XmlImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  const std::string query = split == std::string::npos ? input : input.substr(0, split);
  const std::string body = split == std::string::npos ? input : input.substr(split + 1);

  kyxml::rewriteNameTests(query);
  kyxml::ParseError error;
  if (xmlDocPtr doc = kyxml::parseDocument(body, "fuzz.xml", false, false, kyxml::ParseLimits(), error))
    xmlFreeDoc(doc);

  IXMLDOMDocumentPtr doc;
  if (FAILED(doc.CreateInstance(CLSID_DOMDocument))) return 0;
  bool loaded = false;
  doc->raw_loadXML(kyrUtf8ToWide(body).c_str(), &loaded);
  IXMLDOMNodeListPtr list;
  if (SUCCEEDED(doc->raw_selectNodes(kyrUtf8ToWide(query).c_str(), &list)) && list) {
    IXMLDOMNodePtr node;
    while (list->raw_nextNode(&node) == S_OK && node) {
      std::wstring text;
      node->get_xml(&text);
      node->get_text(&text);
    }
  }
  std::wstring xml;
  doc->get_xml(&xml);
  return 0;
}
