// Reading the "ConstructionAxes" part of the platform's settings document.
#pragma once

#include <string>
#include <vector>

#include "kyxml/KyXmlDom.h"

namespace naming_settings {
// The settings element of the style manager; null when there is none.
IXMLDOMElementPtr settings();
// The first node at path; S_OK found, S_FALSE none, a failure code when the query failed.
HRESULT selectNode(IXMLDOMNode* from, const wchar_t* path, IXMLDOMNodePtr& node);
// The LetterRange element whose id attribute equals id, compared as plain text (the id never
// becomes part of a query).
HRESULT selectLetterRange(IXMLDOMNode* root, const std::wstring& id, IXMLDOMNodePtr& node);
HRESULT nodeText(IXMLDOMNode* node, std::wstring& text);
// S_FALSE and empty when the node has no such attribute.
HRESULT attribute(IXMLDOMNode* node, const wchar_t* name, std::wstring& value);
// The values of the id attributes of the LetterRange elements, in document order.
void letterRangeIds(IXMLDOMNode* root, std::vector<std::wstring>& ids);
}  // namespace naming_settings
