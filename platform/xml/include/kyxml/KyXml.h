// The XML layer of the platform: DOM documents with XPath and XSLT, and the helpers built on them.
#pragma once

#include <string>

#include "kyxml/KyXmlBase.h"
#include "kyxml/KyXmlDom.h"

// Result codes of the parse errors the layer reports itself (the parser's own codes for the rest).
#define KYR_E_XML_SYNTAX MAKE_HRESULT_CODE(0xC00CE501u)         // not well-formed
#define KYR_E_XML_NOT_FOUND MAKE_HRESULT_CODE(0x800C0006u)      // the file cannot be opened
#define KYR_E_XML_DTD_PROHIBITED MAKE_HRESULT_CODE(0xC00CE5A0u)  // a document type declaration
#define KYR_E_XML_TOO_LARGE MAKE_HRESULT_CODE(0xC00CE5A1u)       // over the size limit
#define KYR_E_XML_TOO_DEEP MAKE_HRESULT_CODE(0xC00CE5A2u)        // elements nested too deep
#define KYR_E_XML_TOO_MANY_ATTRIBUTES MAKE_HRESULT_CODE(0xC00CE5A3u)  // an element over the attribute limit

// Limits every load keeps: documents up to this many bytes, elements nested this deep, and no
// element with more attributes than this (the parser's work on one element grows with the square
// of its attribute count; namespace declarations count as attributes).
inline constexpr size_t kKyXmlMaxSize = size_t(256) << 20;
inline constexpr int kKyXmlMaxDepth = 256;
inline constexpr size_t kKyXmlMaxAttributes = 2000;

// A quoted XPath string literal of the value, for pasting data into an expression:
// 'a' or "it's", and concat('a', "'", 'b"c') when the value holds both kinds of quote.
std::wstring kyrXPathLiteral(const std::wstring& value);

// Reads an attribute of an element node: S_OK with its text, S_FALSE with the default when the
// attribute is absent, E_POINTER for a null node or name, E_INVALIDARG when the node is not an
// element (out then holds the default as well).
HRESULT xmlReadAttribute(IXMLDOMNode* node, const wchar_t* name, std::wstring& out, const wchar_t* def = L"");

// Where the layer's traces go until the platform's tracing takes them: a failed load traces
// "XMLDOM_ERROR : <reason>; SOURCE = <source line>." through this hook. No hook, no trace.
typedef void (*KyXmlTraceHook)(const wchar_t* text);
KyXmlTraceHook KyXmlSetTraceHook(KyXmlTraceHook hook);  // returns the previous hook
// The trace text of a document's parse error, "XMLDOM_ERRRET : " when it offers none.
std::wstring KyXmlParseErrorText(IXMLDOMDocument* doc);
