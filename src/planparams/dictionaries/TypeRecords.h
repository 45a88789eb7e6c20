// The "qd:Linetype" and hatch elements of the classifier dictionaries. The readers never fail on
// content; a failing document call throws the XML layer's COM error, which the callers turn into E_FAIL.
#pragma once

#include "kyxml/KyXmlDom.h"
#include "qdparams/QDClassifier.h"

int ReadLinetypeParams(IXMLDOMElement* element, QD_LinetypeParams& params);
int WriteLinetypeParams(IXMLDOMNode* parent, const QD_LinetypeParams& params);
// Resets the record and reads the attributes the element has.
int ReadHatchParams(IXMLDOMElement* element, QD_HatchParams& hatch);
// "qd:Hatch" in the floor-plan products, "Hatch" in the others.
int WriteHatchParams(IXMLDOMNode* parent, const QD_HatchParams& hatch);
