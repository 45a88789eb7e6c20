#include "dictionaries/TypeRecords.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "kytyp/IKyContext.h"

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

// Leading blanks, an optional sign and the digits that follow; anything else reads as 0.
int32_t toInt(const std::wstring& text) { return int32_t(uint32_t(std::wcstoll(text.c_str(), nullptr, 10))); }
double toReal(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

std::wstring format(const wchar_t* pattern, double value) {
  wchar_t buffer[512];
  std::swprintf(buffer, std::size(buffer), pattern, value);
  return buffer;
}
std::wstring oneDecimal(double value) { return format(L"%.1f", double(float(value))); }
std::wstring integer(int32_t value) { return std::to_wstring(value); }

bool has(IXMLDOMElement* element, const wchar_t* name) { return bool(element->getAttributeNode(name)); }

IXMLDOMElementPtr appendElement(IXMLDOMNode* parent, const wchar_t* name) {
  IXMLDOMElementPtr element = parent->ownerDocument()->createElement(name);
  parent->appendChild(element);
  return element;
}
}  // namespace

int ReadLinetypeParams(IXMLDOMElement* element, QD_LinetypeParams& params) {
  params.m_type = toInt(element->getAttribute(L"type"));
  params.m_pattern = KyrStringW(element->getAttribute(L"pattern"));
  params.m_scale = toReal(element->getAttribute(L"scale"));
  params.m_lineweight = toInt(element->getAttribute(L"lineweight"));
  return 1;
}

int WriteLinetypeParams(IXMLDOMNode* parent, const QD_LinetypeParams& params) {
  IXMLDOMElementPtr element = appendElement(parent, L"qd:Linetype");
  element->setAttribute(L"type", integer(params.m_type));
  element->setAttribute(L"pattern", params.m_pattern.str());
  element->setAttribute(L"scale", oneDecimal(params.m_scale));
  element->setAttribute(L"lineweight", integer(params.m_lineweight));
  return 1;
}

int ReadHatchParams(IXMLDOMElement* element, QD_HatchParams& hatch) {
  hatch = QD_HatchParams();
  if (has(element, L"type")) hatch.kind = toInt(element->getAttribute(L"type"));
  if (has(element, L"pattern")) hatch.pattern = KyrStringW(element->getAttribute(L"pattern"));
  if (has(element, L"angle")) hatch.angle = toReal(element->getAttribute(L"angle")) / kDegreesPerRadian;
  if (has(element, L"scale")) hatch.scale = toReal(element->getAttribute(L"scale"));
  if (has(element, L"space")) hatch.scale2 = toReal(element->getAttribute(L"space"));
  if (has(element, L"color")) hatch.color = uint32_t(toInt(element->getAttribute(L"color")));
  if (has(element, L"bkcolor")) hatch.background = uint32_t(toInt(element->getAttribute(L"bkcolor")));
  if (has(element, L"lineweight")) hatch.lineWeight = toInt(element->getAttribute(L"lineweight"));
  hatch.flag2 = 0;
  if (has(element, L"origin")) {
    const std::wstring text = element->getAttribute(L"origin");
    const size_t split = text.find(L';');
    if (split != std::wstring::npos && text.find(L';', split + 1) == std::wstring::npos) {
      hatch.origin.x = toReal(text.substr(0, split));
      hatch.origin.y = toReal(text.substr(split + 1));
    }
  }
  return 1;
}

int WriteHatchParams(IXMLDOMNode* parent, const QD_HatchParams& hatch) {
  const DWORD product = gpKyContext ? gpKyContext->getProductKind() : 0;
  IXMLDOMElementPtr element = appendElement(parent, product == 8 || product == 32 ? L"qd:Hatch" : L"Hatch");
  element->setAttribute(L"type", integer(hatch.kind));
  element->setAttribute(L"pattern", hatch.pattern.str());
  element->setAttribute(L"angle", format(L"%.1f", double(float(hatch.angle)) * kDegreesPerRadian));
  element->setAttribute(L"scale", oneDecimal(hatch.scale));
  element->setAttribute(L"space", oneDecimal(hatch.scale2));
  element->setAttribute(L"color", integer(int32_t(hatch.color)));
  element->setAttribute(L"bkcolor", integer(int32_t(hatch.background)));
  element->setAttribute(L"lineweight", integer(hatch.lineWeight));
  wchar_t origin[128];
  std::swprintf(origin, std::size(origin), L"%g;%g", hatch.origin.x, hatch.origin.y);
  element->setAttribute(L"origin", origin);
  return 1;
}
