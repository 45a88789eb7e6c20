// The set of attribute definitions, read from and written to its XML file with the attribute groups
// of the plan manager's node list.
#pragma once

#include <vector>

#include "kyxml/KyXmlDom.h"
#include "qdparams/IAttributeDefs.h"

class CAttributeDefs : public IAttributeDefs {
 public:
  CAttributeDefs() = default;
  ~CAttributeDefs() override { RemoveAll(); }

  int32_t CopyFrom(IAttributeDefs* source) override;
  IAttributeDef* GetAt(int32_t index) override;
  IAttributeDef* Find(const wchar_t* text) override;
  int32_t GetCount() override { return int32_t(m_defs.size()); }
  int32_t Swap(int32_t a, int32_t b) override;
  int32_t IndexOf(const wchar_t* text) override;
  IAttributeDef* FindOrAdd(const wchar_t* name) override;
  int32_t Remove(IAttributeDef* definition) override;
  int32_t RemoveAll() override;
  HRESULT Load(const wchar_t* path) override;
  HRESULT Save(const wchar_t* path) override;

 private:
  void readGroup(IXMLDOMNode* element, int32_t parentId);
  void readDefinition(IXMLDOMNode* element, int32_t group, bool current);
  void writeGroup(IXMLDOMElement* parent, int32_t nodeId, const wchar_t* caption);
  void writeDefinitions(IXMLDOMElement* parent, int32_t group);

  std::vector<IAttributeDef*> m_defs;
};
