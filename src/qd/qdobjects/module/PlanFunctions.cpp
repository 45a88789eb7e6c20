// The attribute-field substitution of plan texts and the small shared drawing and text helpers.
#include "module/PlanFunctions.h"

#include <cwchar>
#include <map>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "qdcore/QDGlobal.h"
#include "qdobjects/IKyQDObject.h"
#include "qdparams/IAttributes.h"
#include "qdparams/IQDManager.h"

namespace {
constexpr IID IID_KyBlockReference = KYR_GUID("00000015-0001-AAAA-AAAA-050B00000000");

// The object's system attributes (argument 1), with a reference for the caller; null when none.
IAttributes* systemAttributesOf(IKyQDObject* object) {
  IAttributes* attributes = nullptr;
  if (object && FAILED(object->getSystemAttributes(&attributes, 1))) attributes = nullptr;
  return attributes;
}

// The source named by a GUID prefix: a plan object's system attributes, a block reference's through
// the plan manager, else none.
IAttributes* sourceOfObject(const kyrWorkID& id) {
  if (!gpKyObjManager) return nullptr;
  IKyObject* object = gpKyObjManager->getObject(id);
  if (!object) return nullptr;
  IAttributes* attributes = nullptr;
  IKyQDObject* plan = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyQDObject, reinterpret_cast<void**>(&plan))) && plan) {
    attributes = systemAttributesOf(plan);
    plan->Release();
  } else if (gpKyObjManager->isKindOf(id, IID_KyBlockReference) && gpQDGlobal) {
    if (FAILED(gpQDGlobal->GetBlockRefAttributes(&attributes, object))) attributes = nullptr;
  }
  object->Release();
  return attributes;
}

// The value texts of the attributes whose name or caption is the name, in the set's order.
std::vector<std::wstring> valuesNamed(IAttributes* source, const std::wstring& name) {
  std::vector<std::wstring> out;
  const int32_t count = source->getCount();
  for (int32_t i = 0; i < count; ++i) {
    IAttribute* attribute = nullptr;
    if (FAILED(source->getAt(&attribute, i)) || !attribute) continue;
    const KyrStringW attrName = attribute->getName();
    const bool byName = !attrName.IsEmpty() && name == attrName.c_str();
    if (byName || name == attribute->getCaption().c_str()) out.emplace_back(attribute->getText().c_str());
    attribute->Release();
  }
  return out;
}

std::wstring valueFrom(IAttributes* source, std::wstring name);

std::wstring fieldValue(std::wstring name, IAttributes* defaultSource) {
  IAttributes* source = defaultSource;
  const size_t dot = name.find(L'.');
  if (dot != std::wstring::npos && dot >= 1) {
    KyrStringW braced;
    bracedText(braced, name.substr(0, dot).c_str());
    kyrWorkID id;
    source = nullptr;
    if (id.FromString(braced.c_str()) && !id.IsNull()) source = sourceOfObject(id);
    name.erase(0, dot + 1);
    if (!source) return {};
    std::wstring value = valueFrom(source, name);
    source->Release();
    return value;
  }
  if (dot == 0) name.erase(0, 1);
  return source ? valueFrom(source, name) : std::wstring();
}

std::wstring valueFrom(IAttributes* source, std::wstring name) {
  const size_t plus = name.rfind(L'+');
  if (plus != std::wstring::npos) {
    std::wstring joined;
    for (const std::wstring& value : valuesNamed(source, name.substr(0, plus))) {
      if (!joined.empty()) joined += L'+';
      joined += value;
    }
    return joined;
  }
  long occurrence = 0;
  const size_t comma = name.rfind(L',');
  if (comma != std::wstring::npos) {
    occurrence = std::wcstol(name.c_str() + comma + 1, nullptr, 10);
    name.erase(comma);
  }
  const std::vector<std::wstring> values = valuesNamed(source, name);
  const size_t index = occurrence > 1 ? size_t(occurrence - 1) : 0;
  return index < values.size() ? values[index] : std::wstring();
}

void replaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

void substituteAttributeFields(KyrStringW& text, IKyQDObject* object) {
  std::wstring s(text.c_str());
  std::map<std::wstring, std::wstring> fields;
  for (size_t at = s.find(L'{'); at != std::wstring::npos; at = s.find(L'{', at)) {
    const size_t close = s.find(L'}', at + 1);
    // An unclosed field ends the scan and stays as it is.
    if (close == std::wstring::npos) break;
    const std::wstring name = s.substr(at + 1, close - at - 1);
    if (!name.empty()) fields.emplace(name, std::wstring());
    at = close + 1;
  }
  if (fields.empty()) return;
  IAttributes* defaults = systemAttributesOf(object);
  for (auto& [name, value] : fields) value = fieldValue(name, defaults);
  if (defaults) defaults->Release();
  for (const auto& [name, value] : fields) replaceAll(s, L"{" + name + L"}", value);
  text = s.c_str();
}

bool docPlanFlag(IKyEntity* entity) {
  IKyDocument* doc = nullptr;
  IKyDbObject* db = nullptr;
  if (entity && SUCCEEDED(entity->QueryInterface(IID_IKyDbObject, reinterpret_cast<void**>(&db))) && db) {
    doc = db->getDocument();
    db->Release();
  }
  if (!doc && gpKyDocManager) doc = gpKyDocManager->getActiveDoc();
  RETERRIF3(!doc, E_FAIL, false);
  while (IKyDocument* owner = doc->getOwnerDocument()) doc = owner;
  const QDPlanParams* params = gpQDGlobal ? gpQDGlobal->GetDocumentPlanParams(doc) : nullptr;
  return params && params->extraSwitch;
}

void resetBuilderTraits(IKyGeometryBuilder* builder) {
  builder->setLineTypeScale(0.0);
  builder->setLineWeight(-4);
  builder->setColor(0xFC000000u);
  builder->setLineType(0);
}

KyGePoint3d& midPoint(KyGePoint3d& out, const KyGePoint3d& a, const KyGePoint3d& b) {
  out = KyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  return out;
}

KyrStringW& bracedText(KyrStringW& out, const wchar_t* text) {
  out = (std::wstring(L"{") + (text ? text : L"") + L"}").c_str();
  return out;
}
