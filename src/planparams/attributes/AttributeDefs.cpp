#include "attributes/AttributeDefs.h"

#include <algorithm>
#include <string>

#include "attributes/AttributeDef.h"
#include "dictionaries/XmlFiles.h"
#include "kyxml/KyXml.h"
#include "manager/QDManager.h"
#include "module/QDParamsResources.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/QDClassifier.h"
#include "vocabulary/Vocabulary.h"

namespace {
std::wstring attributeText(IXMLDOMNode* node, const wchar_t* name) {
  std::wstring text;
  xmlReadAttribute(node, name, text);
  return text;
}

int32_t flagOf(const std::wstring& text) { return IsTrueText(text.c_str()) ? 1 : 0; }

// The child elements of a node with the given name, in document order.
template <class Visit>
void forChildren(IXMLDOMNode* node, const wchar_t* name, Visit visit) {
  IXMLDOMNodeListPtr children = node->childNodes();
  for (long i = 0; children && i < children->length(); ++i) {
    IXMLDOMNodePtr child = children->item(i);
    if (child && child->nodeType() == NODE_ELEMENT && child->nodeName() == name) visit(child.GetInterfacePtr());
  }
}

template <class Visit>
void forSelected(IXMLDOMNode* node, const wchar_t* path, Visit visit) {
  IXMLDOMNodeListPtr list = node->selectNodes(path);
  for (long i = 0; list && i < list->length(); ++i)
    if (IXMLDOMNodePtr item = list->item(i)) visit(item.GetInterfacePtr());
}

std::wstring joinedTexts(IXMLDOMNode* node, const wchar_t* path) {
  std::wstring joined;
  forSelected(node, path, [&](IXMLDOMNode* item) {
    if (!joined.empty()) joined += L",";
    joined += item->text();
  });
  return joined;
}

int32_t attributesRoot() {
  QDClassifierNode root;
  return gpQDGlobal && gpQDGlobal->FindNodeByName(root, L"", QD_NODE_ATTRIBUTES, -1) ? root.id : -1;
}

constexpr const wchar_t* kEmptyDocument =
    L"<qd:AttributeDefs xmlns:qd=\"http://www.kyr.example/floorplan\" version=\"1.0\" "
    L"xmlns:xs=\"http://www.w3.org/2001/XMLSchema-instance\" "
    L"xs:schemaLocation=\"http://www.kyr.example/floorplan AttributeDefs.xsd\"/>";
}  // namespace

int32_t CAttributeDefs::CopyFrom(IAttributeDefs* source) {
  RemoveAll();
  if (!source) return 0;
  for (int32_t i = 0; i < source->GetCount(); ++i)
    if (IAttributeDef* from = source->GetAt(i)) {
      IAttributeDef* copy = new CAttributeDef();
      copy->CopyFrom(from);
      from->Release();
      m_defs.push_back(copy);
    }
  return 0;
}

IAttributeDef* CAttributeDefs::GetAt(int32_t index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  m_defs[size_t(index)]->AddRef();
  return m_defs[size_t(index)];
}

int32_t CAttributeDefs::IndexOf(const wchar_t* text) {
  const wchar_t* key = text ? text : L"";
  for (size_t i = 0; i < m_defs.size(); ++i)
    if (lstrcmpiW(m_defs[i]->GetName(), key) == 0) return int32_t(i);
  for (size_t i = 0; i < m_defs.size(); ++i)
    if (lstrcmpiW(m_defs[i]->GetDescription(), key) == 0) return int32_t(i);
  return -1;
}

IAttributeDef* CAttributeDefs::Find(const wchar_t* text) { return GetAt(IndexOf(text)); }

int32_t CAttributeDefs::Swap(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) return 0;
  std::swap(m_defs[size_t(a)], m_defs[size_t(b)]);
  return 1;
}

IAttributeDef* CAttributeDefs::FindOrAdd(const wchar_t* name) {
  if (IAttributeDef* found = Find(name)) return found;
  IAttributeDef* added = new CAttributeDef();
  added->SetName(name);
  m_defs.push_back(added);
  added->AddRef();
  return added;
}

int32_t CAttributeDefs::Remove(IAttributeDef* definition) {
  const auto it = std::find(m_defs.begin(), m_defs.end(), definition);
  if (it == m_defs.end()) return -1;
  (*it)->Release();
  m_defs.erase(it);
  return 0;
}

int32_t CAttributeDefs::RemoveAll() {
  for (IAttributeDef* definition : m_defs) definition->Release();
  m_defs.clear();
  return 0;
}

void CAttributeDefs::readDefinition(IXMLDOMNode* element, int32_t group, bool current) {
  const std::wstring id = attributeText(element, L"id");
  const int32_t type = ValueTypeCode(attributeText(element, L"type").c_str());
  IAttributeDef* definition = FindOrAdd(id.c_str());
  if (current) definition->SetGroup(group);
  definition->SetType(type);
  definition->SetDescription(attributeText(element, L"description").c_str());
  definition->SetReadOnly(flagOf(attributeText(element, L"readonly")));
  definition->SetHidden(flagOf(attributeText(element, L"hidden")));
  definition->SetUnique(flagOf(attributeText(element, L"unique")));
  definition->SetSystem(flagOf(attributeText(element, L"system")));
  // The older form keeps value lists of list types only.
  if (current || type == 5 || type == 6)
    forSelected(element, current ? L".//qd:Values//qd:Value" : L".//Values//Value",
                [&](IXMLDOMNode* value) { definition->AddValue(value->text().c_str()); });
  definition->SetHiddenInProfile(joinedTexts(element, current ? L".//qd:HiddenInProfile" : L".//HiddenInProfile").c_str());
  definition->SetReadOnlyInProfile(
      joinedTexts(element, current ? L".//qd:ReadOnlyInProfile" : L".//ReadOnlyInProfile").c_str());
  definition->Release();
}

void CAttributeDefs::readGroup(IXMLDOMNode* element, int32_t parentId) {
  if (parentId == -1) parentId = attributesRoot();
  QDClassifierNode node(QD_NODE_ATTRIBUTES_GROUP, attributeText(element, L"description").c_str());
  node.parentId = parentId;
  if (gpQDGlobal) gpQDGlobal->AddNode(node);
  forChildren(element, L"qd:AttributesGroup", [&](IXMLDOMNode* child) { readGroup(child, node.id); });
  forChildren(element, L"qd:AttributeDef", [&](IXMLDOMNode* child) { readDefinition(child, node.id, true); });
}

HRESULT CAttributeDefs::Load(const wchar_t* path) {
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  try {
    if (!doc->load(path ? path : L"")) return E_FAIL;
    IXMLDOMElementPtr root = doc->documentElement();
    if (!root) return E_FAIL;
    const std::wstring name = root->nodeName();
    if (name == L"qd:AttributeDefs") {
      forChildren(root, L"qd:AttributesGroup", [&](IXMLDOMNode* child) { readGroup(child, -1); });
      forChildren(root, L"qd:AttributeDef", [&](IXMLDOMNode* child) { readDefinition(child, -1, true); });
    } else if (name == L"AttributeDefs") {
      forSelected(root, L".//AttributeDef", [&](IXMLDOMNode* child) { readDefinition(child, -1, false); });
    }
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}

void CAttributeDefs::writeDefinitions(IXMLDOMElement* parent, int32_t group) {
  IXMLDOMDocumentPtr doc = parent->ownerDocument();
  for (IAttributeDef* definition : m_defs) {
    if (definition->GetGroup() != group) continue;
    IXMLDOMElementPtr element = doc->createElement(L"qd:AttributeDef");
    parent->appendChild(element);
    element->setAttribute(L"id", definition->GetName());
    if (*definition->GetDescription()) element->setAttribute(L"description", definition->GetDescription());
    if (definition->GetType() != 0) element->setAttribute(L"type", ValueTypeName(definition->GetType()));
    const auto flag = [&](const wchar_t* name, int32_t value) {
      if (value) element->setAttribute(name, value == 1 ? L"true" : L"false");
    };
    flag(L"hidden", definition->GetHidden());
    flag(L"readonly", definition->GetReadOnly());
    flag(L"unique", definition->GetUnique());
    if (definition->GetValueCount() == 0) continue;
    IXMLDOMElementPtr values = doc->createElement(L"qd:Values");
    element->appendChild(values);
    for (int32_t i = 0; i < definition->GetValueCount(); ++i) {
      IXMLDOMElementPtr value = doc->createElement(L"qd:Value");
      values->appendChild(value);
      value->put_text(definition->GetValue(i));
    }
  }
}

void CAttributeDefs::writeGroup(IXMLDOMElement* parent, int32_t nodeId, const wchar_t* caption) {
  IXMLDOMDocumentPtr doc = parent->ownerDocument();
  IXMLDOMElementPtr element = doc->createElement(L"qd:AttributesGroup");
  parent->appendChild(element);
  element->setAttribute(L"description", caption);
  QDClassifierNodeList children;
  gpQDGlobal->GetChildNodes(children, nodeId, QD_NODE_ATTRIBUTES_GROUP, 1);
  for (const QDClassifierNode& child : children) writeGroup(element, child.id, child.name.c_str());
  writeDefinitions(element, nodeId);
}

HRESULT CAttributeDefs::Save(const wchar_t* path) {
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  try {
    if (!doc->loadXML(kEmptyDocument)) return E_FAIL;
    IXMLDOMElementPtr root = doc->documentElement();
    if (const int32_t rootId = attributesRoot(); rootId != -1) {
      QDClassifierNodeList groups;
      gpQDGlobal->GetChildNodes(groups, rootId, QD_NODE_ATTRIBUTES_GROUP, 1);
      for (const QDClassifierNode& group : groups) writeGroup(root, group.id, group.name.c_str());
    }
    writeDefinitions(root, -1);
    if (!SaveLaidOut(doc, path)) return E_FAIL;
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}
