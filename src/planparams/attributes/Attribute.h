// The attribute value object: a named, typed value of a plan object with its text form and flags.
// While the attribute is empty every value getter answers the neutral value, the date excepted.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "kyxml/KyXmlDom.h"
#include "qdparams/IAttributeDef.h"
#include "qdparams/IAttributes.h"
#include "wincompat/wincompat.h"

enum QDAttributeType : int32_t {
  kQDTypeString = 0,
  kQDTypeInt = 1,
  kQDTypeReal = 2,
  kQDTypeBool = 3,
  kQDTypeDate = 4,
  kQDTypeList = 5,
  kQDTypeListOpen = 6,
};

class CAttribute : public IAttribute {
 public:
  CAttribute() = default;
  virtual ~CAttribute() = default;
  CAttribute(const CAttribute&) = delete;
  CAttribute& operator=(const CAttribute&) = delete;

  // IUnknown
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  ULONG AddRef() override { return ULONG(++m_refs); }
  ULONG Release() override;

  // The reading face of plan objects' attribute sets.
  KyrStringW getName() override { return m_name; }
  KyrStringW getCaption() override { return m_description; }
  int32_t getKind() override { return m_type; }
  KyrStringW getText() override { return KyrStringW(GetValueText()); }
  HRESULT setText(const wchar_t* text) override { return SetValueText(text); }
  bool isReadOnly() override { return IsReadOnly() != 0; }
  bool isHidden() override { return IsHidden() != 0; }

  int32_t CopyFrom(CAttribute* source, int32_t updateOnly);
  // The general definition of this name, with a reference for the caller; null without one.
  IAttributeDef* GetDefinition();
  // The same in the IFC definitions of an object kind.
  IAttributeDef* GetIfcDefinition(int32_t kind);
  int32_t UpdateFromDefinition(IAttributeDef* definition);
  const wchar_t* GetName() { return m_name.c_str(); }
  int32_t SetName(const wchar_t* name) { return m_name = name ? name : L"", 0; }
  const wchar_t* GetDescription() { return m_description.c_str(); }
  int32_t SetDescription(const wchar_t* text) { return m_description = text ? text : L"", 0; }
  int32_t GetType() { return m_type; }
  int32_t SetType(int32_t type) { return m_type = type, 0; }
  const wchar_t* GetValueText();
  int32_t SetValueText(const wchar_t* text);
  int32_t GetInt();
  int32_t SetInt(int32_t value);
  double GetReal();
  int32_t SetReal(double value);
  int32_t GetBool() { return m_empty ? 0 : m_bool; }
  int32_t SetBool(int32_t value);
  SYSTEMTIME GetDate() { return m_date; }
  int32_t SetDate(const SYSTEMTIME& date);
  int32_t GetReservedValue(void* /*out*/) { return 0; }
  int32_t SetReservedValue(const void* /*in*/) { return m_modified = 1, 0; }
  int32_t IsEmpty() { return m_empty; }
  int32_t SetEmpty(int32_t flag);
  int32_t IsModified() { return m_modified; }
  int32_t SetModified(int32_t flag) { return m_modified = flag, 0; }
  int32_t IsDeleted() { return m_deleted; }
  int32_t SetDeleted(int32_t flag) { return m_deleted = flag, 0; }
  int32_t GetHidden() { return m_hidden; }
  int32_t SetHidden(int32_t flag) { return m_hidden = flag, 0; }
  int32_t IsHidden();
  int32_t GetReadOnly() { return m_readOnly; }
  int32_t SetReadOnly(int32_t flag) { return m_readOnly = flag, 0; }
  int32_t IsReadOnly();
  int32_t GetUnique() { return m_unique; }
  int32_t SetUnique(int32_t flag) { return m_unique = flag, 0; }
  int32_t GetSystem() { return m_system; }
  int32_t SetSystem(int32_t flag) { return m_system = flag, 0; }
  int32_t ClearIfDifferent(CAttribute* other);
  int32_t IsEqual(CAttribute* other);
  int32_t ReadXmlElement(IXMLDOMElement* element);
  int32_t WriteXmlElement(IXMLDOMNode* parent);

 private:
  // Name, description, type and the four flags of a source, each marking modified when it changes.
  template <class Source>
  void updateIdentity(Source* source);

  long m_refs = 1;
  int32_t m_type = 0;
  KyrStringW m_name, m_description, m_valueText;
  int32_t m_bool = 0;
  int32_t m_int = 0;
  double m_real = 0.0;
  SYSTEMTIME m_date{};
  int32_t m_modified = 0, m_deleted = 0, m_hidden = 0, m_readOnly = 0, m_unique = 0, m_system = 0;
  int32_t m_empty = 1;
};
