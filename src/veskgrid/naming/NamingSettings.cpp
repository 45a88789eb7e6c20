// Reading the "ConstructionAxes" part of the platform's settings document.
#include "naming/NamingSettings.h"

#include "kytyp/IKyStyleManager.h"
#include "kyrcore/kyrtrace.h"

namespace naming_settings {

IXMLDOMElementPtr settings() {
  IXMLDOMElementPtr root;
  if (!gpKyStyleManager) return root;
  root.Attach(gpKyStyleManager->getSettingsDocument(1));
  return root;
}

HRESULT selectNode(IXMLDOMNode* from, const wchar_t* path, IXMLDOMNodePtr& node) {
  node = nullptr;
  if (!from) return E_POINTER;
  const HRESULT hr = from->raw_selectSingleNode(path, &node);
  if (FAILED(hr)) return hr;
  return node ? S_OK : S_FALSE;
}

HRESULT selectLetterRange(IXMLDOMNode* root, const std::wstring& id, IXMLDOMNodePtr& node) {
  node = nullptr;
  if (!root) return E_POINTER;
  IXMLDOMNodeListPtr ranges;
  const HRESULT hr = root->raw_selectNodes(L"ConstructionAxes/LetterRanges/LetterRange", &ranges);
  if (FAILED(hr) || !ranges) return FAILED(hr) ? hr : E_FAIL;
  for (;;) {
    IXMLDOMNodePtr item;
    const HRESULT next = ranges->raw_nextNode(&item);
    if (FAILED(next)) return next;
    if (!item) return S_FALSE;
    std::wstring value;
    if (attribute(item, L"id", value) == S_OK && value == id) {
      node = item;
      return S_OK;
    }
  }
}

HRESULT nodeText(IXMLDOMNode* node, std::wstring& text) {
  text.clear();
  if (!node) return E_POINTER;
  return node->get_text(&text);
}

HRESULT attribute(IXMLDOMNode* node, const wchar_t* name, std::wstring& value) {
  value.clear();
  IXMLDOMElementPtr element(node);
  if (!element) return S_FALSE;
  const HRESULT hr = element->raw_getAttribute(name, &value);
  if (hr != S_OK) value.clear();
  return hr;
}

void letterRangeIds(IXMLDOMNode* root, std::vector<std::wstring>& ids) {
  IXMLDOMNodeListPtr pSubTypes;
  if (root) root->raw_selectNodes(L"ConstructionAxes/LetterRanges/LetterRange/@id", &pSubTypes);
  RETERRIF3VOID(!pSubTypes, E_FAIL);
  for (;;) {
    IXMLDOMNodePtr item;
    if (FAILED(pSubTypes->raw_nextNode(&item)) || !item) break;
    std::wstring msSubType;
    nodeText(item, msSubType);
    CONTINUEWARNIF(msSubType.empty(), KYR_NO_CODE);
    bool listed = false;
    for (const std::wstring& id : ids) listed = listed || id == msSubType;
    if (!listed) ids.push_back(msSubType);
  }
}

}  // namespace naming_settings
