#include "specifications/rfSteelSpecificationStructure.h"

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"

using namespace Dererazavizire;

namespace {
constexpr const wchar_t* kSectionNames[4] = {L"Armature", L"Embedded Armature", L"Embedded Rolling", L"Strain Armature"};
typedef SpecificatorStorage::SpecificatorNode Node;
typedef KyrArray<Node*, Node*> NodeArray;

void put(Node& node, const wchar_t* name, bool present, const KyrStringW& value) {
  if (present)
    node.SetAttribute(name, KYRVariant(value));
  else
    node.RemoveAttribute(name);
}
}  // namespace

KyrStringW SectionName(SteelSectionKind kind) {
  return KyrStringW(kind >= 0 && kind < 4 ? kSectionNames[kind] : kSectionNames[0]);
}

SteelSectionKind SectionKindFromName(const wchar_t* name) {
  for (int32_t i = 0; name && i < 4; ++i)
    if (KyrStringW(name) == KyrStringW(kSectionNames[i])) return SteelSectionKind(i);
  return Armature;
}

RFSteelSpecificationStructure::RFSteelSpecificationStructure(SpecificatorStorage* storage,
                                                             IRFSteelSpecificationStructure* fileLayout)
    : m_pStorage(storage), m_pFileLayout(fileLayout) {
  Load();
}

SteelSectionTypes* RFSteelSpecificationStructure::GetSection(SteelSectionKind kind) {
  auto it = m_sections.find(kind);
  return it == m_sections.end() ? nullptr : &it->second;
}

HRESULT RFSteelSpecificationStructure::Load() {
  RETERRIF(!m_pStorage, E_FAIL);
  m_nodes.clear();
  m_sections.clear();
  m_order.clear();
  m_pNode = nullptr;
  Node* root = m_pStorage->GetRoot();
  KYR_ASSERT(root);
  RETERRIF(!root, E_FAIL);
  NodeArray children;
  m_pNode = root->FindChild(L"steel_specification");
  if (!m_pNode) {
    m_pNode = root->AddChild(L"steel_specification");
    KYR_ASSERT(m_pNode);
    RETERRIF(!m_pNode, E_FAIL);
    fill(*m_pNode);
  }
  m_nodes[this] = m_pNode;
  m_pNode->GetChildren(children);
  for (Node* section : children) {
    KyrStringW name;
    if (!section->GetText(L"name", name)) continue;
    const SteelSectionKind kind = SectionKindFromName(name.c_str());
    auto [it, added] = m_sections.try_emplace(kind);
    if (added) m_order.push_back(kind);
    m_nodes[&it->second] = section;
    readTypes(*section, it->second);
  }
  return S_OK;
}

void RFSteelSpecificationStructure::readTypes(Node& section, SteelSectionTypes& list) {
  NodeArray children;
  section.GetChildren(children);
  for (Node* child : children) {
    auto record = std::make_unique<SteelSectionType>();
    KyrStringW text;
    if (child->GetText(L"id", text)) {
      int32_t type = -1;
      if (!ItemTypeFromName(text.c_str(), type) || type > kItemPartMR) {
        KyrStringW warning;
        warning.Format(L"Type \"%s\" is not allowed! Skiped", text.c_str());
        KYR_TRACE_W(S_FALSE, warning.c_str());
        continue;
      }
      record->type = type;
      record->hasType = true;
    }
    if (child->GetText(L"subtype", record->subType)) record->hasSubType = true;
    if (child->GetText(L"parenttype", text)) {
      int32_t type = 0;
      if (ItemTypeFromName(text.c_str(), type)) record->parentType = type;
      record->hasParentType = true;
    }
    if (child->GetText(L"parentsubtype", record->parentSubType)) record->hasParentSubType = true;
    m_nodes[record.get()] = child;
    list.push_back(std::move(record));
  }
}

void RFSteelSpecificationStructure::fill(Node& layout) {
  if (!m_pFileLayout) return;
  // The fixed order of the kinds, whatever the order of the file.
  for (int32_t k = 0; k < 4; ++k) {
    const SteelSectionTypes* list = m_pFileLayout->GetSection(SteelSectionKind(k));
    if (!list) continue;
    Node* section = layout.AddChild(L"section");
    if (!section) continue;
    section->SetAttribute(L"name", KYRVariant(SectionName(SteelSectionKind(k))));
    for (const auto& record : *list) {
      Node* type = section->AddChild(L"type");
      if (!type) continue;
      if (record->hasType) type->SetAttribute(L"id", KYRVariant(GetItemTypeName(record->type)));
      if (record->hasSubType) type->SetAttribute(L"subtype", KYRVariant(record->subType));
      if (record->hasParentType) type->SetAttribute(L"parenttype", KYRVariant(GetItemTypeName(record->parentType)));
      if (record->hasParentSubType) type->SetAttribute(L"parentsubtype", KYRVariant(record->parentSubType));
    }
  }
}

HRESULT RFSteelSpecificationStructure::Save() {
  auto found = m_nodes.find(this);
  RETERRIF(found == m_nodes.end() || !found->second, E_FAIL);
  Node& layout = *found->second;
  for (auto k = m_order.rbegin(); k != m_order.rend(); ++k) {
    SteelSectionTypes& list = m_sections[*k];
    Node*& section = m_nodes[&list];
    if (!section) section = layout.AddChild(L"section");
    if (!section) continue;
    section->SetAttribute(L"name", KYRVariant(SectionName(*k)));
    for (size_t i = list.size(); i-- > 0;) {
      SteelSectionType* record = list[i].get();
      auto node = m_nodes.find(record);
      if (record->removed) {
        if (node != m_nodes.end()) {
          section->RemoveChild(node->second);
          m_nodes.erase(node);
        }
        list.erase(list.begin() + std::ptrdiff_t(i));
        continue;
      }
      Node* type = node != m_nodes.end() ? node->second : section->AddChild(L"type");
      if (!type) continue;
      m_nodes[record] = type;
      put(*type, L"id", record->hasType, GetItemTypeName(record->type));
      put(*type, L"subtype", record->hasSubType, record->subType);
      put(*type, L"parenttype", record->hasParentType, GetItemTypeName(record->parentType));
      put(*type, L"parentsubtype", record->hasParentSubType, record->parentSubType);
    }
  }
  return S_OK;
}
