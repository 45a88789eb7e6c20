#include "attributes/Equipment.h"

#include <string>

#include "attributes/Attributes.h"
#include "module/Held.h"

KyrStringW EquipmentCaption(const QD_Equipment& entry) {
  std::wstring caption = entry.m_description.c_str();
  CoreRef<CAttributes> set(new CAttributes());
  set->ReadXml(entry.m_attributesXml.c_str());
  std::wstring first, second;
  for (int32_t i = 0; i < set->GetCount(); ++i) {
    CoreRef<CAttribute> attribute(set->GetAt(i));
    const std::wstring description = attribute->GetDescription();
    bool named = false;
    for (const wchar_t* word : {L"Обозначение", L"Вид", L"Тип", L"Материал"})
      named = named || description.find(word) != std::wstring::npos;
    if (!named) continue;
    const std::wstring value = attribute->GetValueText();
    if (first.empty())
      first = value;
    else if (second.empty())
      second = value;
  }
  if (!first.empty()) caption += L", " + first;
  if (!second.empty()) caption += L", " + second;
  return KyrStringW(caption.c_str());
}
