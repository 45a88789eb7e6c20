#include "dictionaries/XmlFiles.h"

#include <string>

bool SaveLaidOut(IXMLDOMDocument* doc, const wchar_t* path) {
  std::wstring text = doc->xml();
  for (size_t at = text.find(L"><"); at != std::wstring::npos; at = text.find(L"><", at + 2)) text.insert(at + 1, L"\n");
  doc->setPreserveWhiteSpace(true);
  if (!doc->loadXML(kQDXmlDeclaration + text)) return false;
  doc->save(path ? path : L"");
  return true;
}
