// Writing a polyline into an XML element.
#include "kytyp/KyPlineXml.h"

#include <charconv>
#include <string>

#include "kytyp/kyrPline3d.h"
#include "kyxml/KyXmlDom.h"

namespace {
std::wstring number(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, result.ptr);
}
}  // namespace

HRESULT kyrPlineSaveToXml(const kyrPline3d& pline, IXMLDOMElement* element) {
  if (!element) return E_POINTER;
  IXMLDOMDocumentPtr doc = element->ownerDocument();
  if (!doc) return E_FAIL;
  HRESULT hr = element->raw_setAttribute(L"closed", pline.isClosed() ? L"true" : L"false");
  if (FAILED(hr)) return hr;
  for (int i = 0; i < pline.numVerts(); ++i) {
    IXMLDOMElementPtr vertex;
    hr = doc->raw_createElement(L"vertex", &vertex);
    if (FAILED(hr) || !vertex) return FAILED(hr) ? hr : E_FAIL;
    const KyGePoint3d p = pline.getPointAt(i);
    vertex->raw_setAttribute(L"x", number(p.x).c_str());
    vertex->raw_setAttribute(L"y", number(p.y).c_str());
    vertex->raw_setAttribute(L"z", number(p.z).c_str());
    vertex->raw_setAttribute(L"bulge", number(pline.getBulgeAt(i)).c_str());
    IXMLDOMNodePtr appended;
    hr = element->raw_appendChild(vertex, &appended);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
