#include "specifications/rfElementsSpecificationStructure.h"

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"

using namespace Dererazavizire;

namespace {
typedef SpecificatorStorage::SpecificatorNode Node;
typedef KyrArray<Node*, Node*> NodeArray;

void readOrder(Node& node, int32_t& order) {
  KYRVariant value;
  if (SUCCEEDED(node.GetAttribute(L"order", value))) order = value.GetAsInt();
}
}  // namespace

RFElementsSpecificationStructure::RFElementsSpecificationStructure(SpecificatorStorage* storage,
                                                                   IRFElementsSpecificationStructure* fileLayout)
    : m_pStorage(storage), m_pFileLayout(fileLayout) {
  Load();
}

HRESULT RFElementsSpecificationStructure::Load() {
  RETERRIF(!m_pStorage, E_FAIL);
  m_nodes.clear();
  m_sections.clear();
  Node* root = m_pStorage->GetRoot();
  KYR_ASSERT(root);
  RETERRIF(!root, E_FAIL);
  Node* layout = root->FindChild(L"elements_specification");
  NodeArray children;
  if (!layout) {
    layout = root->AddChild(L"elements_specification");
    KYR_ASSERT(layout);
    RETERRIF(!layout, E_FAIL);
    fill(*layout);
  }
  m_nodes[this] = layout;
  layout->GetChildren(children);
  for (Node* sectionNode : children) {
    auto section = std::make_unique<ElementsSection>();
    m_nodes[section.get()] = sectionNode;
    sectionNode->GetText(L"name", section->name);
    readOrder(*sectionNode, section->order);
    NodeArray types;
    sectionNode->GetChildren(types);
    for (Node* typeNode : types) {
      auto type = std::make_unique<ElementsSectionType>();
      m_nodes[type.get()] = typeNode;
      KyrStringW text;
      if (typeNode->GetText(L"id", text)) {
        int32_t code = 0;
        if (ItemTypeFromName(text.c_str(), code)) type->type = code;
        type->hasType = true;
      }
      if (typeNode->GetText(L"subtype", type->subType)) type->hasSubType = true;
      readOrder(*typeNode, type->order);
      section->types.push_back(std::move(type));
    }
    m_sections.push_back(std::move(section));
  }
  return S_OK;
}

void RFElementsSpecificationStructure::fill(Node& layout) {
  if (!m_pFileLayout) return;
  for (const auto& section : m_pFileLayout->GetSections()) {
    Node* sectionNode = layout.AddChild(L"section");
    if (!sectionNode) continue;
    sectionNode->SetAttribute(L"name", KYRVariant(section->name));
    sectionNode->SetAttribute(L"order", KYRVariant(section->order));
    for (const auto& type : section->types) {
      Node* typeNode = sectionNode->AddChild(L"type");
      if (!typeNode) continue;
      if (type->hasType) typeNode->SetAttribute(L"id", KYRVariant(GetItemTypeName(type->type)));
      if (type->hasSubType) typeNode->SetAttribute(L"subtype", KYRVariant(type->subType));
      typeNode->SetAttribute(L"order", KYRVariant(type->order));
    }
  }
}

HRESULT RFElementsSpecificationStructure::Save() {
  auto found = m_nodes.find(this);
  RETERRIF(found == m_nodes.end() || !found->second, E_FAIL);
  Node& layout = *found->second;
  for (size_t s = m_sections.size(); s-- > 0;) {
    ElementsSection* section = m_sections[s].get();
    auto node = m_nodes.find(section);
    if (section->removed) {
      if (node != m_nodes.end()) {
        layout.RemoveChild(node->second);
        m_nodes.erase(node);
      }
      for (const auto& type : section->types) m_nodes.erase(type.get());
      m_sections.erase(m_sections.begin() + std::ptrdiff_t(s));
      continue;
    }
    Node* sectionNode = node != m_nodes.end() ? node->second : layout.AddChild(L"section");
    if (!sectionNode) continue;
    m_nodes[section] = sectionNode;
    sectionNode->SetAttribute(L"name", KYRVariant(section->name));
    sectionNode->SetAttribute(L"order", KYRVariant(section->order));
    for (size_t t = section->types.size(); t-- > 0;) {
      ElementsSectionType* type = section->types[t].get();
      auto typeFound = m_nodes.find(type);
      if (type->removed) {
        if (typeFound != m_nodes.end()) {
          sectionNode->RemoveChild(typeFound->second);
          m_nodes.erase(typeFound);
        }
        section->types.erase(section->types.begin() + std::ptrdiff_t(t));
        continue;
      }
      Node* typeNode = typeFound != m_nodes.end() ? typeFound->second : sectionNode->AddChild(L"type");
      if (!typeNode) continue;
      m_nodes[type] = typeNode;
      if (type->hasType)
        typeNode->SetAttribute(L"id", KYRVariant(GetItemTypeName(type->type)));
      else
        typeNode->RemoveAttribute(L"id");
      if (type->hasSubType)
        typeNode->SetAttribute(L"subtype", KYRVariant(type->subType));
      else
        typeNode->RemoveAttribute(L"subtype");
      typeNode->SetAttribute(L"order", KYRVariant(type->order));
    }
  }
  return S_OK;
}
