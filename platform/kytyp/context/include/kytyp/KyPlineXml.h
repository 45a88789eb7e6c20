// The platform polyline as XML: the element gets the attribute "closed" and one "vertex" child per
// vertex with "x", "y", "z" and "bulge" (shortest texts that read back to the same numbers).
#pragma once

#include "wincompat/wincompat.h"

class kyrPline3d;
struct IXMLDOMElement;

HRESULT kyrPlineSaveToXml(const kyrPline3d& pline, IXMLDOMElement* element);
