// Arbitrary text through the readers of dictionary elements: hatch, line type, attribute and dates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "attributes/Attribute.h"
#include "dictionaries/TypeRecords.h"
#include "module/Held.h"
#include "wincompat/kyrdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = kyrUtf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  SYSTEMTIME date{};
  for (LCID locale : {kyrLocaleEnglish, kyrLocaleRussian}) {
    if (kyrParseShortDate(locale, text.c_str(), &date)) {
      wchar_t buffer[256];
      GetDateFormatW(locale, DATE_SHORTDATE, &date, nullptr, buffer, 256);
    }
  }
  IXMLDOMDocumentPtr doc;
  if (doc.CreateInstance(CLSID_DOMDocument) != S_OK || !doc->loadXML(text)) return 0;
  IXMLDOMNodeListPtr elements = doc->selectNodes(L"//*");
  long count = 0;
  if (!elements || elements->get_length(&count) != S_OK) return 0;
  for (long i = 0; i < count; ++i) {
    IXMLDOMNode* raw = nullptr;
    if (elements->get_item(i, &raw) != S_OK || !raw) continue;
    IXMLDOMNodePtr node(raw);
    raw->Release();
    IXMLDOMElementPtr element(node);
    if (!element) continue;
    QD_HatchParams hatch;
    ReadHatchParams(element, hatch);
    QD_LinetypeParams linetype;
    ReadLinetypeParams(element, linetype);
    CoreRef<CAttribute> attribute(new CAttribute());
    attribute->ReadXmlElement(element);
    attribute->GetValueText();
  }
  return 0;
}
