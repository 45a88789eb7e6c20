// The ordered attribute set of one plan object or classifier entry: lookups by name or caption,
// removal by marking, merging and intersecting sets, and the text and DOM forms.
#pragma once

#include <vector>

#include "attributes/Attribute.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrrt/KyrStringW.h"
#include "kyxml/KyXmlDom.h"
#include "qdparams/IAttributes.h"

class CAttributes : public IAttributes {
 public:
  CAttributes() = default;
  virtual ~CAttributes();
  CAttributes(const CAttributes&) = delete;
  CAttributes& operator=(const CAttributes&) = delete;

  // IUnknown
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  ULONG AddRef() override { return ULONG(++m_refs); }
  ULONG Release() override;

  // The reading face of plan objects' attribute sets.
  int32_t getCount() override { return GetCount(); }
  HRESULT getAt(IAttribute** attribute, int32_t index) override;

  int32_t GetCount() { return int32_t(m_entries.size()); }
  // The entry with a reference for the caller; null outside the set.
  CAttribute* GetAt(int32_t index);
  // The first entry named so ignoring case, else the first whose description is; deleted ones take part.
  CAttribute* Find(const wchar_t* name);
  int32_t Contains(const wchar_t* name);
  int32_t Swap(int32_t a, int32_t b);
  CAttribute* Add(const wchar_t* name) { return AddFromDefinitions(name, 0, 0); }
  CAttribute* AddCopy(CAttribute* source);
  CAttribute* AddNew(const wchar_t* name, const wchar_t* description, int32_t type);
  CAttribute* AddFromDefinitions(const wchar_t* name, int32_t ifcMode, int32_t ifcKind);
  int32_t Remove(const wchar_t* name);
  int32_t RemoveAttribute(CAttribute* attribute);
  int32_t RemoveAll();
  kyrWorkID GetObjectId() { return m_objectId; }
  int32_t SetObjectId(const kyrWorkID& id) { return m_objectId = id, 0; }
  const wchar_t* GetOwnerKey() { return m_ownerKey.c_str(); }
  int32_t SetOwnerKey(const wchar_t* key) { return m_ownerKey = key ? key : L"", 0; }
  int32_t Reload();
  int32_t Merge(CAttributes* other, int32_t unused = 0);
  int32_t IsModified();
  int32_t SetModified(int32_t flag);
  int32_t Intersect(CAttributes* other);
  int32_t Append(CAttributes* other, int32_t skipPresent);
  int32_t ReadXml(const wchar_t* text);
  const wchar_t* WriteXml();
  int32_t ReadXmlNode(IXMLDOMNode* node);
  int32_t WriteXmlNode(IXMLDOMNode* parent);
  KyrStringW GetValueText(const wchar_t* name);
  int32_t SetValueText(const wchar_t* name, const wchar_t* text, int32_t create);
  int32_t GetIfcMode() const { return m_ifcMode; }
  int32_t GetIfcKind() const { return m_ifcKind; }

 private:
  void purge();
  CAttribute* revive(const wchar_t* name);
  // Steps 3.1 to 3.5 of reading one entry element; the value element is named by the form.
  void readEntry(IXMLDOMNode* element, const wchar_t* valuePath);

  long m_refs = 1;
  KyrStringW m_text;
  std::vector<CAttribute*> m_entries;
  kyrWorkID m_objectId;
  KyrStringW m_ownerKey;
  int32_t m_ifcMode = 0;
  int32_t m_ifcKind = 0;
};
