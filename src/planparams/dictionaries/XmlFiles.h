// The layout the manager's XML files share: the UTF-8 declaration, then every two adjacent tags on
// lines of their own, without indentation.
#pragma once

#include "kyxml/KyXmlDom.h"

inline constexpr const wchar_t* kQDXmlDeclaration = L"<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// Lays the document out so, parses it again and saves it; the XML layer's error leaves as thrown.
// false when the laid-out text does not parse.
bool SaveLaidOut(IXMLDOMDocument* doc, const wchar_t* path);
