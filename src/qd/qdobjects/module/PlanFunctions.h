// Free functions the plan classes of the module share.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kyrrt/KyrStringW.h"

class IKyQDObject;
class IKyEntity;
class IKyGeometryBuilder;

// Replaces every "{name}" field of the text by the attribute value it names; fields without a value
// go. The object's system attributes are the default source; "GUID.name" names another object.
void substituteAttributeFields(KyrStringW& text, IKyQDObject* object);
// Linetype scale 0, lineweight -4, colour 0xFC000000, linetype 0, in this order.
void resetBuilderTraits(IKyGeometryBuilder* builder);
// The document's plan switch (of its outermost owner) that has the plan objects draw their special line
// types at line-type scale 1; false without a document or a plan manager.
bool docPlanFlag(IKyEntity* entity);
KyGePoint3d& midPoint(KyGePoint3d& out, const KyGePoint3d& a, const KyGePoint3d& b);
KyrStringW& bracedText(KyrStringW& out, const wchar_t* text);
