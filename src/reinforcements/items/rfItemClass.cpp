#include "items/rfItemClass.h"

#include "items/rfItemClassStrings.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"
#include "project/rfProject.h"

using namespace Dererazavizire;

namespace {
typedef SpecificatorStorage::SpecificatorNode Node;
typedef KyrArray<Node*, Node*> NodeArray;

struct BuiltIn {
  UINT name, plural;
  int32_t image;
  bool structural;
  std::initializer_list<int32_t> children;
};
// By kind: the singular and plural names, icon, structural level and the kinds its items hold.
const BuiltIn kBuiltIn[kItemTypeCount] = {
    {IDS_RF_IC_PART, IDS_RF_IC_PARTS, 25, false, {}},
    {IDS_RF_IC_PART_ROD, IDS_RF_IC_PARTS, 558, false, {}},
    {IDS_RF_IC_METAL_ROLLING, IDS_RF_IC_METAL_ROLLING, 600, false, {}},
    {IDS_RF_IC_PRODUCT, IDS_RF_IC_PRODUCTS, 559, false, {0, 1, 2, 9}},
    {IDS_RF_IC_BLOCK, IDS_RF_IC_BLOCKS, 570, true, {3, 0, 1, 2, 8, 9}},
    {IDS_RF_IC_ELEMENT, IDS_RF_IC_ELEMENTS, 569, true, {4, 3, 0, 1, 2, 8, 9}},
    {IDS_RF_IC_VARIANT, IDS_RF_IC_VARIANTS, 568, true, {5, 4, 3, 0, 1, 2, 8, 9}},
    {IDS_RF_IC_CONSTRUCTION, IDS_RF_IC_CONSTRUCTIONS, 567, true, {6, 5, 4, 3, 0, 1, 2, 8, 9}},
    {IDS_RF_IC_GRID, IDS_RF_IC_GRIDS, 565, false, {1}},
    {IDS_RF_IC_MATERIAL, IDS_RF_IC_MATERIALS, 220, false, {}},
};

bool readText(Node& node, const wchar_t* name, KyrStringW& field) {
  KYRVariant value;
  if (FAILED(node.GetAttribute(name, value))) return false;
  field = value.GetAsString();
  return true;
}
void readInt(Node& node, const wchar_t* name, int32_t& field) {
  KYRVariant value;
  if (SUCCEEDED(node.GetAttribute(name, value))) field = value.GetAsInt();
}
// The write rule: an empty value removes the attribute; true when the storage took a change.
bool writeText(Node& node, const wchar_t* name, const KyrStringW& value) {
  const HRESULT hr = value.IsEmpty() ? node.RemoveAttribute(name) : node.SetAttribute(name, KYRVariant(value));
  return hr == S_OK;
}
bool writeImage(Node& node, int32_t image) {
  const HRESULT hr = image == -1 ? node.RemoveAttribute(L"img") : node.SetAttribute(L"img", KYRVariant(image));
  return hr == S_OK;
}
// A changed-only write: compares with what the node holds first, so an unchanged value is no change.
bool update(Node& node, const wchar_t* name, const KyrStringW& value) {
  KyrStringW held;
  const bool present = readText(node, name, held);
  if (value.IsEmpty() ? !present : (present && held == value)) return false;
  return writeText(node, name, value);
}
bool updateImage(Node& node, int32_t image) {
  KYRVariant held;
  const bool present = SUCCEEDED(node.GetAttribute(L"img", held));
  if (image == -1 ? !present : (present && held.GetAsInt() == image)) return false;
  return writeImage(node, image);
}

Node* subTypeNode(Node& typeNode, const KyrStringW& key) {
  NodeArray children;
  typeNode.GetChildren(children);
  for (Node* child : children) {
    KyrStringW id;
    if (child->GetName() == KyrStringW(L"subtype") && readText(*child, L"id", id) && id == key) return child;
  }
  return nullptr;
}
}  // namespace

ItemClass::ItemClass(int32_t kind, SpecificatorStorage* storage, RFProject* project, IRFItemClass* seed)
    : m_pProject(project) {
  fillBuiltIn(kind);
  Node* root = storage ? storage->GetRoot() : nullptr;
  if (!root) return;
  Node* typeinfo = root->FindChild(L"typeinfo");
  if (!typeinfo) typeinfo = root->AddChild(L"typeinfo");
  KYR_ASSERT(typeinfo);
  if (!typeinfo) return;
  NodeArray types;
  typeinfo->GetChildren(types);
  for (Node* type : types) {
    KyrStringW id;
    int32_t stored = -1;
    if (type->GetName() != KyrStringW(L"type") || !readText(*type, L"id", id)) continue;
    if (ItemTypeFromName(id.c_str(), stored) && stored == kind) {
      m_pTypeNode = type;
      break;
    }
  }
  if (!m_pTypeNode) {
    m_pTypeNode = typeinfo->AddChild(L"type");
    if (!m_pTypeNode) return;
    m_pTypeNode->SetAttribute(L"id", KyrStringW(GetItemTypeName(kind)));
    if (seed) {
      seedTypeNode(*seed);
    } else {
      ItemClass builtIn(kind, nullptr, nullptr);
      seedTypeNode(builtIn);
    }
  }
  LOGERR2(Load());
}

void ItemClass::fillBuiltIn(int32_t kind) {
  RegisterItemClassStrings();
  if (kind < 0 || kind >= kItemTypeCount) {
    m_kind = kItemProduct;
    return;
  }
  const BuiltIn& b = kBuiltIn[kind];
  m_kind = kind;
  m_itemName = RFItemClassString(b.name);
  m_pluralName = RFItemClassString(b.plural);
  m_image = b.image;
  m_isStructural = b.structural;
  for (int32_t child : b.children) m_childTypes.Add(child);
}

void ItemClass::seedTypeNode(IRFItemClass& from) {
  Node& node = *m_pTypeNode;
  writeText(node, L"local", from.GetItemName());
  writeText(node, L"note", from.GetNote());
  if (from.GetImage() != -1) writeImage(node, from.GetImage());
  writeText(node, L"designation", from.GetDesignation());
  writeText(node, L"name", from.GetDefaultName());
  writeText(node, L"defsubtype", from.GetDefaultSubType());
  writeText(node, L"plural", from.GetPluralName());
  writeText(node, L"prefix", from.GetPrefix());
  writeText(node, L"comment", from.GetComment());
  KyrArray<KyrStringW> keys;
  from.GetSubTypes(keys);
  for (const KyrStringW& key : keys) {
    Node* sub = node.AddChild(L"subtype");
    if (!sub) continue;
    const wchar_t* k = key.c_str();
    sub->SetAttribute(L"id", KYRVariant(key));
    writeText(*sub, L"local", from.GetSubTypeName(k));
    if (from.GetSubTypeImage(k) != -1) writeImage(*sub, from.GetSubTypeImage(k));
    writeText(*sub, L"plural", from.GetSubTypePluralName(k));
    writeText(*sub, L"prefix", from.GetSubTypePrefix(k));
    writeText(*sub, L"designation", from.GetSubTypeDesignation(k));
    writeText(*sub, L"name", from.GetSubTypeDefaultName(k));
    writeText(*sub, L"note", from.GetSubTypeNote(k));
    writeText(*sub, L"comment", from.GetSubTypeComment(k));
  }
}

HRESULT ItemClass::Load() {
  RETERRIF(!m_pTypeNode, E_FAIL);
  Node& node = *m_pTypeNode;
  readText(node, L"local", m_itemName);
  readText(node, L"plural", m_pluralName);
  readInt(node, L"img", m_image);
  readText(node, L"name", m_defaultName);
  readText(node, L"designation", m_designation);
  readText(node, L"note", m_note);
  readText(node, L"defsubtype", m_defaultSubType);
  readText(node, L"prefix", m_prefix);
  readText(node, L"comment", m_comment);
  m_subTypes.clear();
  m_subTypeOrder.RemoveAll();
  NodeArray children;
  node.GetChildren(children);
  for (Node* child : children) {
    KyrStringW key;
    if (child->GetName() != KyrStringW(L"subtype") || !readText(*child, L"id", key)) continue;
    auto [it, added] = m_subTypes.try_emplace(key.c_str());
    if (added) m_subTypeOrder.Add(key);
    TypeInfo& info = it->second;
    readText(*child, L"local", info.Name);
    readText(*child, L"plural", info.PluralName);
    readText(*child, L"prefix", info.Prefix);
    readInt(*child, L"img", info.Image);
    readText(*child, L"designation", info.Designation);
    readText(*child, L"name", info.DefaultName);
    readText(*child, L"note", info.Note);
    readText(*child, L"comment", info.Comment);
  }
  checkDefaultSubType();
  return S_OK;
}

HRESULT ItemClass::Save() {
  RETERRIF(!m_pTypeNode, E_FAIL);
  Node& node = *m_pTypeNode;
  bool changed = false;
  changed |= update(node, L"local", m_itemName);
  changed |= update(node, L"plural", m_pluralName);
  changed |= update(node, L"name", m_defaultName);
  changed |= update(node, L"designation", m_designation);
  changed |= update(node, L"note", m_note);
  changed |= update(node, L"defsubtype", m_defaultSubType);
  changed |= update(node, L"prefix", m_prefix);
  changed |= update(node, L"comment", m_comment);
  changed |= updateImage(node, m_image);
  for (int32_t i = m_subTypeOrder.GetSize() - 1; i >= 0; --i) {
    const KyrStringW key = m_subTypeOrder[i];
    TypeInfo& info = m_subTypes[key.c_str()];
    Node* sub = subTypeNode(node, key);
    if (info.IsRemoved) {
      if (sub) {
        node.RemoveChild(sub);
        changed = true;
      }
      m_subTypes.erase(key.c_str());
      m_subTypeOrder.RemoveAt(i);
      continue;
    }
    if (!sub) {
      sub = node.AddChild(L"subtype");
      if (!sub) continue;
      sub->SetAttribute(L"id", KYRVariant(key));
      changed = true;
    }
    changed |= update(*sub, L"local", info.Name);
    changed |= update(*sub, L"plural", info.PluralName);
    changed |= update(*sub, L"prefix", info.Prefix);
    changed |= update(*sub, L"designation", info.Designation);
    changed |= update(*sub, L"name", info.DefaultName);
    changed |= update(*sub, L"note", info.Note);
    changed |= update(*sub, L"comment", info.Comment);
    changed |= updateImage(*sub, info.Image);
  }
  return changed ? S_OK : S_FALSE;
}

void ItemClass::GetSubTypes(KyrArray<KyrStringW>& subTypes) {
  subTypes.RemoveAll();
  for (const KyrStringW& key : m_subTypeOrder)
    if (!m_subTypes[key.c_str()].IsRemoved) subTypes.Add(key);
}

void ItemClass::checkDefaultSubType() {
  KyrArray<KyrStringW> keys;
  GetSubTypes(keys);
  if (keys.IsEmpty()) {
    m_defaultSubType.Empty();
    return;
  }
  for (const KyrStringW& key : keys)
    if (key == m_defaultSubType) return;
  m_defaultSubType = keys[0];
}

HRESULT ItemClass::AddSubType(const wchar_t* subType) {
  RETERRIF(!subType, E_INVALIDARG);
  auto it = m_subTypes.find(subType);
  if (it != m_subTypes.end()) {
    if (!it->second.IsRemoved) return S_FALSE;
    it->second.IsRemoved = false;
  } else {
    m_subTypes[subType] = TypeInfo();
    m_subTypeOrder.Add(KyrStringW(subType));
  }
  checkDefaultSubType();
  return S_OK;
}

HRESULT ItemClass::RemoveSubType(const wchar_t* subType) {
  RETERRIF(!subType, E_INVALIDARG);
  auto it = m_subTypes.find(subType);
  RETERRIF(it == m_subTypes.end(), E_FAIL);
  if (it->second.IsRemoved) return S_FALSE;
  it->second.IsRemoved = true;
  checkDefaultSubType();
  return S_OK;
}

HRESULT ItemClass::SetDefaultSubType(const wchar_t* subType) {
  RETERRIF(!subType, E_INVALIDARG);
  if (m_defaultSubType == KyrStringW(subType)) return S_FALSE;
  KyrArray<KyrStringW> keys;
  GetSubTypes(keys);
  bool valid = keys.IsEmpty() && !*subType;
  for (const KyrStringW& key : keys) valid = valid || key == KyrStringW(subType);
  RETERRIF(!valid, E_FAIL);
  m_defaultSubType = subType;
  return S_OK;
}

HRESULT ItemClass::SetImage(int32_t image) {
  if (m_image == image) return S_FALSE;
  m_image = image;
  return S_OK;
}

ItemClass::TypeInfo* ItemClass::find(const wchar_t* subType) {
  if (!subType) return nullptr;
  auto it = m_subTypes.find(subType);
  if (it == m_subTypes.end()) {
    KYR_TRACE_E(E_FAIL, (std::wstring(L"No subtype ") + subType).c_str());
    return nullptr;
  }
  return &it->second;
}

HRESULT ItemClass::set(KyrStringW& field, const wchar_t* value, HRESULT onNull) {
  KYR_ASSERT(value);
  if (!value) return onNull;
  if (field == KyrStringW(value)) return S_FALSE;
  field = value;
  return S_OK;
}

KyrStringW ItemClass::GetSubTypeName(const wchar_t* subType) {
  if (TypeInfo* info = subType && m_subTypes.count(subType) ? &m_subTypes[subType] : nullptr) return info->Name;
  KyrStringW text;
  text.Format(L"<%s>", subType ? subType : L"");
  return text;
}

KyrStringW ItemClass::GetSubTypePluralName(const wchar_t* subType) {
  if (TypeInfo* info = subType && m_subTypes.count(subType) ? &m_subTypes[subType] : nullptr) return info->PluralName;
  KyrStringW text;
  text.Format(L"<%s>", subType ? subType : L"");
  return text;
}

KyrStringW ItemClass::getSub(const wchar_t* subType, KyrStringW TypeInfo::*field) {
  TypeInfo* info = find(subType);
  return info ? info->*field : KyrStringW();
}

HRESULT ItemClass::setSub(const wchar_t* subType, KyrStringW TypeInfo::*field, const wchar_t* value) {
  RETERRIF(!subType || !value, E_INVALIDARG);
  TypeInfo* info = find(subType);
  RETERRIF(!info, E_FAIL);
  return set(info->*field, value, E_INVALIDARG);
}

int32_t ItemClass::GetSubTypeImage(const wchar_t* subType) {
  TypeInfo* info = find(subType);
  return info ? info->Image : -1;
}

HRESULT ItemClass::SetSubTypeImage(const wchar_t* subType, int32_t image) {
  RETERRIF(!subType, E_INVALIDARG);
  TypeInfo* info = find(subType);
  RETERRIF(!info, E_FAIL);
  if (info->Image == image) return S_FALSE;
  info->Image = image;
  return S_OK;
}
