#include "attributes/Attributes.h"

#include <algorithm>

#include "kytyp/IKyDocument.h"
#include "kyxml/KyXml.h"
#include "manager/QDManager.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IAttributeDefs.h"
#include "qdparams/IQDManager.h"
#include "vocabulary/Vocabulary.h"

namespace {
// Readers match the prefix literally, so the URI only has to be stable.
constexpr const wchar_t* kNamespace = L"http://www.kyr.example/floorplan";
constexpr const wchar_t* kSchemaNamespace = L"http://www.w3.org/2001/XMLSchema-instance";

void escapeInto(std::wstring& out, const wchar_t* text) {
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    switch (*p) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      default: out += *p;
    }
  }
}

void writeAttribute(std::wstring& out, const wchar_t* name, const wchar_t* value) {
  out += name;
  out += L"=\"";
  escapeInto(out, value);
  out += L"\" ";
}

std::wstring attributeText(IXMLDOMNode* node, const wchar_t* name) {
  std::wstring text;
  xmlReadAttribute(node, name, text);
  return text;
}

int32_t flagOf(const std::wstring& text) { return IsTrueText(text.c_str()) ? 1 : 0; }

CAttributes* setOf(IAttributes* attributes) { return dynamic_cast<CAttributes*>(attributes); }
}  // namespace

CAttributes::~CAttributes() { RemoveAll(); }

HRESULT CAttributes::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown)) return E_NOINTERFACE;
  *ppv = static_cast<IAttributes*>(this);
  AddRef();
  return S_OK;
}

ULONG CAttributes::Release() {
  const long left = --m_refs;
  if (left == 0) delete this;
  return ULONG(left);
}

HRESULT CAttributes::getAt(IAttribute** attribute, int32_t index) {
  if (!attribute) return E_POINTER;
  *attribute = GetAt(index);
  return *attribute ? S_OK : E_INVALIDARG;
}

CAttribute* CAttributes::GetAt(int32_t index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  m_entries[size_t(index)]->AddRef();
  return m_entries[size_t(index)];
}

CAttribute* CAttributes::Find(const wchar_t* name) {
  const wchar_t* key = name ? name : L"";
  for (CAttribute* entry : m_entries)
    if (lstrcmpiW(entry->GetName(), key) == 0) return entry;
  for (CAttribute* entry : m_entries)
    if (lstrcmpiW(entry->GetDescription(), key) == 0) return entry;
  return nullptr;
}

int32_t CAttributes::Contains(const wchar_t* name) {
  CAttribute* entry = Find(name);
  return entry && !entry->IsDeleted() ? 1 : 0;
}

int32_t CAttributes::Swap(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) return 0;
  std::swap(m_entries[size_t(a)], m_entries[size_t(b)]);
  m_entries[size_t(a)]->SetModified(1);
  m_entries[size_t(b)]->SetModified(1);
  return 1;
}

CAttribute* CAttributes::revive(const wchar_t* name) {
  CAttribute* entry = Find(name);
  if (entry) entry->SetDeleted(0);
  return entry;
}

CAttribute* CAttributes::AddCopy(CAttribute* source) {
  m_ifcMode = 0, m_ifcKind = 0;
  if (!source) return nullptr;
  if (CAttribute* entry = revive(source->GetName())) return entry;
  CAttribute* entry = new CAttribute();
  entry->CopyFrom(source, 0);
  m_entries.push_back(entry);
  return entry;
}

CAttribute* CAttributes::AddNew(const wchar_t* name, const wchar_t* description, int32_t type) {
  m_ifcMode = 0, m_ifcKind = 0;
  if (CAttribute* entry = revive(name)) return entry;
  CAttribute* entry = new CAttribute();
  entry->SetName(name);
  entry->SetDescription(description);
  entry->SetType(type);
  m_entries.push_back(entry);
  return entry;
}

CAttribute* CAttributes::AddFromDefinitions(const wchar_t* name, int32_t ifcMode, int32_t ifcKind) {
  m_ifcMode = ifcMode, m_ifcKind = ifcKind;
  if (CAttribute* entry = revive(name)) return entry;
  if (!gpQDGlobal) return nullptr;
  IAttributeDefs* defs = nullptr;
  const HRESULT hr = ifcMode ? gpQDGlobal->GetIfcAttributeDefs(&defs, ifcKind) : gpQDGlobal->GetAttributeDefs(&defs, 0);
  if (FAILED(hr) || !defs) return nullptr;
  IAttributeDef* definition = defs->Find(name);
  defs->Release();
  if (!definition) return nullptr;
  CAttribute* entry = new CAttribute();
  entry->UpdateFromDefinition(definition);
  definition->Release();
  m_entries.push_back(entry);
  return entry;
}

int32_t CAttributes::Remove(const wchar_t* name) {
  const KyrStringW key(name ? name : L"");
  for (CAttribute* entry : m_entries)
    if (key == KyrStringW(entry->GetName())) {
      entry->SetDeleted(1);
      entry->SetModified(1);
      return 0;
    }
  return -1;
}

int32_t CAttributes::RemoveAttribute(CAttribute* attribute) {
  for (CAttribute* entry : m_entries)
    if (entry == attribute) {
      entry->SetDeleted(1);
      entry->SetModified(1);
      return 0;
    }
  return -1;
}

int32_t CAttributes::RemoveAll() {
  for (CAttribute* entry : m_entries) entry->Release();
  std::vector<CAttribute*>().swap(m_entries);
  return 0;
}

void CAttributes::purge() {
  std::vector<CAttribute*> kept;
  for (CAttribute* entry : m_entries) {
    if (entry->IsDeleted())
      entry->Release();
    else
      kept.push_back(entry);
  }
  m_entries.swap(kept);
}

int32_t CAttributes::Reload() {
  if (gpQDGlobal && !m_ownerKey.IsEmpty()) {
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
    ITemplate* tmpl = gpQDGlobal->FindTemplateById(m_ownerKey, doc);
    IAttributes* stored = nullptr;
    if (tmpl) stored = m_ifcMode ? gpQDGlobal->ReadTemplateIfcAttributes(tmpl) : gpQDGlobal->ReadTemplateAttributes(tmpl);
    if (CAttributes* source = setOf(stored)) {
      for (CAttribute* s : source->m_entries) {
        if (CAttribute* e = Find(s->GetName())) {
          e->CopyFrom(s, 1);
          continue;
        }
        CAttribute* n = AddFromDefinitions(s->GetName(), m_ifcMode, m_ifcKind);
        if (!n) n = AddNew(s->GetName(), s->GetDescription(), s->GetType());
        n->CopyFrom(s, 0);
      }
    }
    if (stored) stored->Release();
  }
  IAttributeDefs* defs = nullptr;
  if (gpQDGlobal && SUCCEEDED(gpQDGlobal->GetAttributeDefs(&defs, 0)) && defs) {
    for (CAttribute* entry : m_entries)
      if (IAttributeDef* definition = defs->Find(entry->GetName())) {
        entry->UpdateFromDefinition(definition);
        definition->Release();
      }
    defs->Release();
  }
  purge();
  return 0;
}

int32_t CAttributes::Merge(CAttributes* other, int32_t /*unused*/) {
  if (!other) return 0;
  for (CAttribute* a : std::vector<CAttribute*>(other->m_entries)) {
    if (CAttribute* e = Find(a->GetName())) {
      if (a->IsModified() || a->IsDeleted()) e->CopyFrom(a, 0);
    } else if (!a->GetSystem()) {
      AddCopy(a);
    }
  }
  return 0;
}

int32_t CAttributes::IsModified() {
  return std::any_of(m_entries.begin(), m_entries.end(), [](CAttribute* e) { return e->IsModified() != 0; }) ? 1 : 0;
}

int32_t CAttributes::SetModified(int32_t flag) {
  for (CAttribute* entry : m_entries) entry->SetModified(flag);
  return 0;
}

int32_t CAttributes::Intersect(CAttributes* other) {
  if (!other) return -1;
  for (CAttribute* e : m_entries) {
    if (CAttribute* f = other->Find(e->GetName()))
      e->ClearIfDifferent(f);
    else
      e->SetDeleted(1);
  }
  purge();
  return 0;
}

int32_t CAttributes::Append(CAttributes* other, int32_t skipPresent) {
  if (!other) return -1;
  for (CAttribute* a : std::vector<CAttribute*>(other->m_entries)) {
    if (skipPresent && Contains(a->GetName())) continue;
    if (CAttribute* r = AddCopy(a)) r->CopyFrom(a, 0);
  }
  return 0;
}

void CAttributes::readEntry(IXMLDOMNode* element, const wchar_t* valuePath) {
  const std::wstring id = attributeText(element, L"id");
  const std::wstring description = attributeText(element, L"description");
  const std::wstring type = attributeText(element, L"type");
  CAttribute* entry = AddNew(id.c_str(), description.c_str(), ValueTypeCode(type.c_str()));
  entry->SetReadOnly(flagOf(attributeText(element, L"readonly")));
  entry->SetHidden(flagOf(attributeText(element, L"hidden")));
  entry->SetUnique(flagOf(attributeText(element, L"unique")));
  entry->SetSystem(flagOf(attributeText(element, L"system")));
  if (IXMLDOMNodePtr value = element->selectSingleNode(valuePath)) entry->SetValueText(value->text().c_str());
}

int32_t CAttributes::ReadXml(const wchar_t* text) {
  m_text = text ? text : L"";
  try {
    IXMLDOMDocumentPtr doc;
    if (FAILED(doc.CreateInstance(CLSID_DOMDocument))) return 0;
    if (!doc->loadXML(m_text.str())) return 0;
    IXMLDOMElementPtr root = doc->documentElement();
    if (!root) return 0;
    const std::wstring rootName = root->nodeName();
    const bool current = rootName == L"qd:Attributes";
    if (!current && rootName != L"Attributes") return 0;
    const wchar_t* entries = current ? L".//qd:Attribute" : L".//Attribute";
    const wchar_t* value = current ? L".//qd:Value" : L".//Value";
    if (!root) return 0;
    IXMLDOMNodeListPtr list = root->selectNodes(entries);
    for (long i = 0; list && i < list->length(); ++i) {
      IXMLDOMNodePtr node = list->item(i);
      if (node && node->nodeType() == NODE_ELEMENT) readEntry(node, value);
    }
  } catch (const _com_error&) {
    // What was read before the failure stays.
  }
  return 0;
}

const wchar_t* CAttributes::WriteXml() {
  std::wstring out = L"<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  out += L"<qd:Attributes xmlns:qd=\"";
  out += kNamespace;
  out += L"\" xmlns:xs=\"";
  out += kSchemaNamespace;
  out += L"\" xs:schemaLocation=\"";
  out += kNamespace;
  out += L" AttributeDefs.xsd\" version=\"2.0\">\n";
  const auto flag = [&](const wchar_t* name, int32_t value) {
    if (value) writeAttribute(out, name, value == 1 ? L"true" : L"false");
  };
  for (CAttribute* entry : m_entries) {
    if (entry->IsDeleted()) continue;
    out += L"<qd:Attribute ";
    writeAttribute(out, L"id", entry->GetName());
    if (*entry->GetDescription()) writeAttribute(out, L"description", entry->GetDescription());
    if (entry->GetType() != 0) writeAttribute(out, L"type", ValueTypeName(entry->GetType()));
    flag(L"hidden", entry->GetHidden());
    flag(L"readonly", entry->GetReadOnly());
    flag(L"unique", entry->GetUnique());
    flag(L"system", entry->GetSystem());
    out += L">\n";
    if (const wchar_t* text = entry->GetValueText(); *text) {
      out += L"<qd:Value>";
      escapeInto(out, text);
      out += L"</qd:Value>\n";
    }
    out += L"</qd:Attribute>\n";
  }
  out += L"</qd:Attributes>\n";
  m_text = out.c_str();
  return m_text.c_str();
}

int32_t CAttributes::ReadXmlNode(IXMLDOMNode* node) {
  if (!node) return 0;
  IXMLDOMNodeListPtr list = node->selectNodes(L".//qd:Attribute");
  for (long i = 0; list && i < list->length(); ++i) {
    IXMLDOMNodePtr item = list->item(i);
    if (item && item->nodeType() == NODE_ELEMENT) readEntry(item, L".//qd:Value");
  }
  return 0;
}

int32_t CAttributes::WriteXmlNode(IXMLDOMNode* parent) {
  IXMLDOMDocumentPtr doc = parent->ownerDocument();
  if (!doc) throw _com_error(E_INVALIDARG);
  IXMLDOMElementPtr root = doc->createElement(L"qd:Attributes");
  parent->appendChild(root);
  for (CAttribute* entry : m_entries) entry->WriteXmlElement(root);
  return 0;
}

KyrStringW CAttributes::GetValueText(const wchar_t* name) {
  CAttribute* entry = Find(name);
  return entry ? KyrStringW(entry->GetValueText()) : KyrStringW();
}

int32_t CAttributes::SetValueText(const wchar_t* name, const wchar_t* text, int32_t create) {
  CAttribute* entry = Find(name);
  if (!entry && create) entry = Add(name);
  return entry ? entry->SetValueText(text) : -1;
}

// 30
IAttributes* QDManager::CreateAttributes() { return new CAttributes(); }
