// Arbitrary text as a room classifier, a types dictionary and an attribute set's text form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "attributes/Attributes.h"
#include "manager/QDManager.h"
#include "module/Held.h"
#include "qdcore/QDGlobal.h"
#include "wincompat/kyrcodepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = kyrUtf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  CoreRef<CAttributes> set(new CAttributes());
  set->ReadXml(text.c_str());
  CoreRef<CAttributes> again(new CAttributes());
  again->ReadXml(set->WriteXml());
  if (again->GetCount() != set->GetCount()) __builtin_trap();

  static QDManager* manager = new QDManager();
  gpQDGlobal = manager;
  IXMLDOMDocumentPtr doc;
  if (doc.CreateInstance(CLSID_DOMDocument) != S_OK || !doc->loadXML(text)) return 0;
  manager->ReadRoomClassifier(doc);
  IXMLDOMDocumentPtr out;
  if (out.CreateInstance(CLSID_DOMDocument) == S_OK) manager->WriteRoomClassifier(out);
  if (IXMLDOMElementPtr root = doc->documentElement()) {
    IXMLDOMNodeListPtr children = root->childNodes();
    for (long i = 0; children && i < children->length(); ++i) {
      QDClassifierNode record;
      try {
        manager->ReadNode(children->item(i), record);
      } catch (...) {
      }
    }
  }
  return 0;
}
