// The classifier node table: one flat list of typed nodes linked by parent ids, children inherited
// from the parent and the grandparent, hidden and ordered by the parent's name lists.
#include <algorithm>

#include "manager/QDManager.h"
#include "module/QDParamsResources.h"

namespace {
struct NodeCaption {
  int32_t type;
  UINT caption;
};
constexpr NodeCaption kNodeCaptions[] = {
    {0, 10377},  {1, 10378},  {2, 10363},  {3, 10365},  {4, 10369},  {5, 10372},  {6, 10374},
    {7, 10270},  {8, 10271},  {9, 10433},  {10, 10431}, {11, 10432}, {12, 10434}, {15, 10447},
    {16, 10448}, {17, 10450}, {22, 10484}, {24, 10014}, {25, 10015}, {26, 10099}, {28, 10101},
    {31, 10016}, {38, 10016}, {39, 10029}, {40, 10272}, {42, 10109}, {44, 10111}, {50, 5005}};

// The roots every classifier has, in the order they are made.
constexpr int32_t kSystemRoots[] = {5, 6, 8, 7, 16, 24, 38, 40, 42, 44, 0};
// The literation type of the borders root.
constexpr int32_t kBordersLiteration = 7;
}  // namespace

const QDClassifierNode* QDManager::nodeById(int32_t id) const {
  for (const QDClassifierNode& node : m_nodes)
    if (node.id == id) return &node;
  return nullptr;
}

KyrStringW QDManager::GetNodeTypeCaption(int32_t type) {
  for (const NodeCaption& entry : kNodeCaptions)
    if (entry.type == type) return LoadResString(entry.caption);
  return KyrStringW();
}

int QDManager::GetChildNodes(QDClassifierNodeList& nodes, int32_t parentId, int32_t typeFilter, int noInheritance) {
  QDClassifierNodeList list;
  std::vector<int32_t> sources;
  // A node inherits from its parent and grandparent, never further; a top-level node inherits nothing.
  if (!noInheritance && parentId != -1) {
    const QDClassifierNode* parent = nodeById(parentId);
    if (parent && parent->parentId != -1) {
      sources.push_back(parent->parentId);
      const QDClassifierNode* grand = nodeById(parent->parentId);
      if (grand && grand->parentId != -1) sources.push_back(grand->parentId);
    }
  }
  const auto passes = [&](const QDClassifierNode& node) { return typeFilter == -1 || node.type == typeFilter; };
  for (const QDClassifierNode& node : m_nodes)
    if ((parentId == -1 || node.parentId == parentId) && passes(node)) list.push_back(node);
  for (int32_t source : sources)
    for (const QDClassifierNode& node : m_nodes)
      if (node.parentId == source && passes(node) && FindNodeIdByName(list, node.name) == -1) list.push_back(node);

  const QDClassifierNode* parent = nodeById(parentId);
  if (parent) {
    for (const KyrStringW& removed : parent->removedNames) {
      const auto it = std::find_if(list.begin(), list.end(), [&](const QDClassifierNode& n) { return n.name == removed; });
      if (it != list.end()) list.erase(it);
    }
    size_t j = 0;
    for (const KyrStringW& ordered : parent->orderNames) {
      if (j >= list.size()) break;
      const auto it = std::find_if(list.begin(), list.end(), [&](const QDClassifierNode& n) { return n.name == ordered; });
      if (it == list.end()) continue;
      std::swap(*it, list[j]);
      ++j;
    }
  }
  nodes.insert(nodes.end(), list.begin(), list.end());
  return 1;
}

int QDManager::GetNodesOfType(QDClassifierNodeList& nodes, int32_t type) {
  for (const QDClassifierNode& node : m_nodes)
    if (type == -1 || node.type == type) nodes.push_back(node);
  return 1;
}

int QDManager::FindNodeByType(QDClassifierNode& node, int32_t parentId, int32_t type) {
  for (const QDClassifierNode& candidate : m_nodes)
    if (candidate.type == type && (parentId == -1 || candidate.parentId == parentId)) {
      node = candidate;
      return 1;
    }
  return 0;
}

int QDManager::FindNodeByName(QDClassifierNode& node, const wchar_t* name, int32_t type, int32_t parentId) {
  const bool byType = !name || !*name;
  for (const QDClassifierNode& candidate : m_nodes) {
    const bool named = candidate.name.CompareNoCase(name) == 0 || (byType && candidate.type == type);
    if (named && (parentId == -1 || candidate.parentId == parentId)) {
      node = candidate;
      return 1;
    }
  }
  return 0;
}

int QDManager::FindNode(QDClassifierNode& node, int32_t id) {
  const QDClassifierNode* found = nodeById(id);
  if (!found) return 0;
  node = *found;
  return 1;
}

int QDManager::UpdateNode(const QDClassifierNode& node) {
  for (QDClassifierNode& candidate : m_nodes)
    if (candidate.id == node.id) {
      candidate = node;
      return 1;
    }
  return 0;
}

int QDManager::AddNode(QDClassifierNode& node) {
  node.id = m_nextNodeId++;
  m_nodes.push_back(node);
  return 1;
}

// A node that still has children is kept: removing it would leave them under a parent that no
// longer exists.
int QDManager::RemoveNode(int32_t id) {
  const auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const QDClassifierNode& n) { return n.id == id; });
  if (it == m_nodes.end()) return 0;
  if (std::any_of(m_nodes.begin(), m_nodes.end(), [&](const QDClassifierNode& n) { return n.parentId == id; }))
    return 0;
  m_nodes.erase(it);
  return 1;
}

int32_t QDManager::FindNodeIdByName(const QDClassifierNodeList& nodes, const wchar_t* name) {
  for (const QDClassifierNode& node : nodes)
    if (node.name.CompareNoCase(name) == 0) return node.id;
  return -1;
}

int32_t QDManager::GetDefaultNodeId(int32_t parentId, int32_t type) {
  KyrStringW wanted;
  if (const QDClassifierNode* parent = nodeById(parentId))
    wanted = type == 1 ? parent->defaultRoom : type == 0 ? parent->defaultApartment : KyrStringW();
  QDClassifierNodeList children;
  GetChildNodes(children, parentId, type, 0);
  if (children.empty()) return -1;
  // Without a mark the first visible child is the default, even when another child has no name.
  const int32_t named = wanted.IsEmpty() ? -1 : FindNodeIdByName(children, wanted);
  return named != -1 ? named : children.front().id;
}

int QDManager::SwapNodes(int32_t id1, int32_t id2) {
  if (id1 == id2) return 0;
  auto find = [&](int32_t id) {
    return std::find_if(m_nodes.begin(), m_nodes.end(), [&](const QDClassifierNode& n) { return n.id == id; });
  };
  const auto a = find(id1), b = find(id2);
  if (a == m_nodes.end() || b == m_nodes.end()) return 0;
  std::iter_swap(a, b);
  return 1;
}

int QDManager::EnsureSystemNodes() {
  for (int32_t type : kSystemRoots) {
    QDClassifierNode found;
    if (FindNodeByName(found, L"", type, -1)) continue;
    QDClassifierNode root;
    root.type = type;
    root.name = GetNodeTypeCaption(type);
    if (type == QD_NODE_BORDERS) root.literationType = kBordersLiteration;
    AddNode(root);
  }
  return 1;
}
