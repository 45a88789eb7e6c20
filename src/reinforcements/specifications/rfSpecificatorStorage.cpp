#include "specifications/rfSpecificatorStorage.h"

#include "kyrcore/kyrtrace.h"

SpecificatorStorage::SpecificatorNode::~SpecificatorNode() {
  for (SpecificatorNode* child : m_children) delete child;
}

void SpecificatorStorage::SpecificatorNode::GetChildren(KyrArray<SpecificatorNode*, SpecificatorNode*>& children) const {
  children.RemoveAll();
  for (SpecificatorNode* child : m_children) children.Add(child);
}

SpecificatorStorage::SpecificatorNode* SpecificatorStorage::SpecificatorNode::FindChild(const wchar_t* name) {
  const KyrStringW wanted(name);
  for (SpecificatorNode* child : m_children)
    if (child->GetName() == wanted) return child;
  return nullptr;
}

bool SpecificatorStorage::SpecificatorNode::GetText(const wchar_t* name, KyrStringW& text) {
  KYRVariant value;
  if (FAILED(GetAttribute(name, value))) return false;
  text = value.GetAsString();
  return true;
}

PrjSpecificatorStorage::PrjSpecificatorNode::PrjSpecificatorNode(IKyPrjNode* node) : m_pNode(node) {
  if (!m_pNode) return;
  KyPrjNodeArray nodes;
  LOGERR2(m_pNode->getChilds(nodes, nullptr));
  for (const MObjPtr<IKyPrjNode>& child : nodes) m_children.Add(new PrjSpecificatorNode(child.p));
}

HRESULT PrjSpecificatorStorage::PrjSpecificatorNode::GetAttribute(const wchar_t* name, KYRVariant& value) {
  RETERRIF(!m_pNode, E_FAIL);
  return m_pNode->getProperty(name, kyPropsLayoutData, value);
}

HRESULT PrjSpecificatorStorage::PrjSpecificatorNode::SetAttribute(const wchar_t* name, const KYRVariant& value) {
  RETERRIF(!m_pNode, E_FAIL);
  return m_pNode->setProperty(name, kyPropsLayoutData, value);
}

HRESULT PrjSpecificatorStorage::PrjSpecificatorNode::RemoveAttribute(const wchar_t* name) {
  RETERRIF(!m_pNode, E_FAIL);
  return m_pNode->setProperty(name, kyPropsLayoutData, KYRVariant());
}

KyrStringW PrjSpecificatorStorage::PrjSpecificatorNode::GetName() { return m_pNode ? m_pNode->getType() : KyrStringW(); }

SpecificatorStorage::SpecificatorNode* PrjSpecificatorStorage::PrjSpecificatorNode::AddChild(const wchar_t* name) {
  if (!m_pNode) return nullptr;
  MObjPtr<IKyPrjNode> created;
  if (FAILED(m_pNode->createChild(&created.p, name)) || !created) return nullptr;
  PrjSpecificatorNode* child = new PrjSpecificatorNode(created.p);
  m_children.Add(child);
  return child;
}

void PrjSpecificatorStorage::PrjSpecificatorNode::RemoveChild(SpecificatorNode* node) {
  if (!m_pNode || !node) return;
  for (int32_t i = 0; i < m_children.GetSize(); ++i) {
    if (m_children[i] != node) continue;
    m_children.RemoveAt(i);
    auto* prj = static_cast<PrjSpecificatorNode*>(node);
    if (prj->m_pNode) {
      LOGERR2(prj->m_pNode->erase(false));
    }
    delete prj;
    return;
  }
}

PrjSpecificatorStorage::PrjSpecificatorStorage(IKyPrjNode* root) {
  if (root) m_root = std::make_unique<PrjSpecificatorNode>(root);
}

std::unique_ptr<PrjSpecificatorStorage> PrjSpecificatorStorage::ForProject(IKyPrjProject* project) {
  MObjPtr<IKyPrjNode> cm, spec;
  if (project && SUCCEEDED(project->getRootNode(&cm.p, L"CM", true)) && cm) {
    LOGERR2(cm->getChild(&spec.p, L"Specification", true));
  }
  return std::make_unique<PrjSpecificatorStorage>(spec.p);
}
