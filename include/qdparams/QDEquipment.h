// Equipment entries taken from the classifier's equipment nodes, each with its own attribute text,
// as floor-plan modules pass them to and from the equipment control.
#pragma once

#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"

struct QD_Equipment {
  KyrStringW m_description;
  KyrStringW m_code;
  // The attribute set in its text form ("qd:Attributes").
  KyrStringW m_attributesXml;
};

typedef KyrArray<QD_Equipment, const QD_Equipment&> QD_EquipmentArray;
