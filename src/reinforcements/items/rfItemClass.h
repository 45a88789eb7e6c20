// The class of an item kind: names, icon, position prefix, the defaults of new items, the kinds its
// items may hold and the named subtypes; kept in a specification storage under "typeinfo".
#pragma once

#include <map>
#include <string>

#include "items/rfItemTypes.h"
#include "kyrcore/kyrmapex.h"
#include "specifications/rfSpecificatorStorage.h"

class RFProject;

class IRFItemClass {
 public:
  virtual KyrStringW GetItemName() = 0;
  virtual HRESULT SetItemName(const wchar_t* name) = 0;
  virtual KyrStringW GetPluralName() = 0;
  virtual HRESULT SetPluralName(const wchar_t* name) = 0;
  virtual int32_t GetImage() = 0;
  virtual HRESULT SetImage(int32_t image) = 0;
  virtual KyrStringW GetPrefix() = 0;
  virtual HRESULT SetPrefix(const wchar_t* prefix) = 0;
  virtual KyrStringW GetComment() = 0;
  virtual HRESULT SetComment(const wchar_t* comment) = 0;
  virtual void GetSubTypes(KyrArray<KyrStringW>& subTypes) = 0;
  virtual HRESULT AddSubType(const wchar_t* subType) = 0;
  virtual HRESULT RemoveSubType(const wchar_t* subType) = 0;
  virtual KyrStringW GetSubTypeName(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypeName(const wchar_t* subType, const wchar_t* name) = 0;
  virtual KyrStringW GetSubTypePluralName(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypePluralName(const wchar_t* subType, const wchar_t* name) = 0;
  virtual KyrStringW GetSubTypePrefix(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypePrefix(const wchar_t* subType, const wchar_t* prefix) = 0;
  virtual int32_t GetSubTypeImage(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypeImage(const wchar_t* subType, int32_t image) = 0;
  virtual KyrStringW GetSubTypeDefaultName(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypeDefaultName(const wchar_t* subType, const wchar_t* name) = 0;
  virtual KyrStringW GetSubTypeDesignation(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypeDesignation(const wchar_t* subType, const wchar_t* designation) = 0;
  virtual KyrStringW GetSubTypeNote(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypeNote(const wchar_t* subType, const wchar_t* note) = 0;
  virtual KyrStringW GetSubTypeComment(const wchar_t* subType) = 0;
  virtual HRESULT SetSubTypeComment(const wchar_t* subType, const wchar_t* comment) = 0;
  virtual const KyrArray<int32_t, int32_t>& GetChildTypes() = 0;
  virtual bool IsStructural() = 0;
  virtual KyrStringW GetDefaultSubType() = 0;
  virtual HRESULT SetDefaultSubType(const wchar_t* subType) = 0;
  virtual KyrStringW GetDefaultName() = 0;
  virtual HRESULT SetDefaultName(const wchar_t* name) = 0;
  virtual KyrStringW GetDesignation() = 0;
  virtual HRESULT SetDesignation(const wchar_t* designation) = 0;
  virtual KyrStringW GetNote() = 0;
  virtual HRESULT SetNote(const wchar_t* note) = 0;
  virtual HRESULT Load() = 0;
  virtual HRESULT Save() = 0;

  // Names other parts of the system use.
  KyrStringW GetSubTypeDefaultNote(const wchar_t* subType) { return GetSubTypeNote(subType); }
  KyrStringW GetSubTypeDefaultDesignation(const wchar_t* subType) { return GetSubTypeDesignation(subType); }
  KyrStringW GetDefaultDesignation() { return GetDesignation(); }
  KyrStringW GetDefaultNote() { return GetNote(); }

 protected:
  ~IRFItemClass() = default;
};

class ItemClass : public IRFItemClass {
 public:
  struct TypeInfo {
    KyrStringW Name, PluralName, Prefix, DefaultName, Designation, Note, Comment;
    int32_t Image = -1;
    bool IsRemoved = false;
  };

  // The class of the kind kept in the storage (built-in values when it has no root); a kind the
  // storage lacks is added and seeded from seed, or from the built-in values without one.
  ItemClass(int32_t kind, SpecificatorStorage* storage, RFProject* project, IRFItemClass* seed = nullptr);
  ItemClass(const ItemClass&) = delete;
  ItemClass& operator=(const ItemClass&) = delete;
  virtual ~ItemClass() = default;

  KyrStringW GetItemName() override { return m_itemName; }
  HRESULT SetItemName(const wchar_t* name) override { return set(m_itemName, name, E_INVALIDARG); }
  KyrStringW GetPluralName() override { return m_pluralName; }
  HRESULT SetPluralName(const wchar_t* name) override { return set(m_pluralName, name, E_INVALIDARG); }
  int32_t GetImage() override { return m_image; }
  HRESULT SetImage(int32_t image) override;
  KyrStringW GetPrefix() override { return m_prefix; }
  HRESULT SetPrefix(const wchar_t* prefix) override { return set(m_prefix, prefix, E_INVALIDARG); }
  KyrStringW GetComment() override { return m_comment; }
  HRESULT SetComment(const wchar_t* comment) override { return set(m_comment, comment, E_FAIL); }
  void GetSubTypes(KyrArray<KyrStringW>& subTypes) override;
  HRESULT AddSubType(const wchar_t* subType) override;
  HRESULT RemoveSubType(const wchar_t* subType) override;
  KyrStringW GetSubTypeName(const wchar_t* subType) override;
  HRESULT SetSubTypeName(const wchar_t* subType, const wchar_t* v) override { return setSub(subType, &TypeInfo::Name, v); }
  KyrStringW GetSubTypePluralName(const wchar_t* subType) override;
  HRESULT SetSubTypePluralName(const wchar_t* subType, const wchar_t* v) override {
    return setSub(subType, &TypeInfo::PluralName, v);
  }
  KyrStringW GetSubTypePrefix(const wchar_t* subType) override { return getSub(subType, &TypeInfo::Prefix); }
  HRESULT SetSubTypePrefix(const wchar_t* subType, const wchar_t* v) override { return setSub(subType, &TypeInfo::Prefix, v); }
  int32_t GetSubTypeImage(const wchar_t* subType) override;
  HRESULT SetSubTypeImage(const wchar_t* subType, int32_t image) override;
  KyrStringW GetSubTypeDefaultName(const wchar_t* subType) override { return getSub(subType, &TypeInfo::DefaultName); }
  HRESULT SetSubTypeDefaultName(const wchar_t* subType, const wchar_t* v) override {
    return setSub(subType, &TypeInfo::DefaultName, v);
  }
  KyrStringW GetSubTypeDesignation(const wchar_t* subType) override { return getSub(subType, &TypeInfo::Designation); }
  HRESULT SetSubTypeDesignation(const wchar_t* subType, const wchar_t* v) override {
    return setSub(subType, &TypeInfo::Designation, v);
  }
  KyrStringW GetSubTypeNote(const wchar_t* subType) override { return getSub(subType, &TypeInfo::Note); }
  HRESULT SetSubTypeNote(const wchar_t* subType, const wchar_t* v) override { return setSub(subType, &TypeInfo::Note, v); }
  KyrStringW GetSubTypeComment(const wchar_t* subType) override { return getSub(subType, &TypeInfo::Comment); }
  HRESULT SetSubTypeComment(const wchar_t* subType, const wchar_t* v) override {
    return setSub(subType, &TypeInfo::Comment, v);
  }
  const KyrArray<int32_t, int32_t>& GetChildTypes() override { return m_childTypes; }
  bool IsStructural() override { return m_isStructural; }
  KyrStringW GetDefaultSubType() override { return m_defaultSubType; }
  HRESULT SetDefaultSubType(const wchar_t* subType) override;
  KyrStringW GetDefaultName() override { return m_defaultName; }
  HRESULT SetDefaultName(const wchar_t* name) override { return set(m_defaultName, name, E_INVALIDARG); }
  KyrStringW GetDesignation() override { return m_designation; }
  HRESULT SetDesignation(const wchar_t* designation) override { return set(m_designation, designation, E_INVALIDARG); }
  KyrStringW GetNote() override { return m_note; }
  HRESULT SetNote(const wchar_t* note) override { return set(m_note, note, E_FAIL); }
  HRESULT Load() override;
  HRESULT Save() override;

  int32_t GetKind() const { return m_kind; }

 private:
  void fillBuiltIn(int32_t kind);
  void seedTypeNode(IRFItemClass& from);
  void checkDefaultSubType();
  TypeInfo* find(const wchar_t* subType);
  HRESULT set(KyrStringW& field, const wchar_t* value, HRESULT onNull);
  KyrStringW getSub(const wchar_t* subType, KyrStringW TypeInfo::*field);
  HRESULT setSub(const wchar_t* subType, KyrStringW TypeInfo::*field, const wchar_t* value);

  KyrStringW m_itemName, m_defaultName, m_pluralName, m_defaultSubType, m_designation, m_note, m_prefix, m_comment;
  int32_t m_kind = Dererazavizire::kItemProduct;
  bool m_isStructural = false;
  int32_t m_image = -1;
  KyrArray<int32_t, int32_t> m_childTypes;
  // Subtype keys in their order, and the records by key.
  KyrArray<KyrStringW> m_subTypeOrder;
  std::map<std::wstring, TypeInfo> m_subTypes;
  SpecificatorStorage::SpecificatorNode* m_pTypeNode = nullptr;
  RFProject* m_pProject = nullptr;
};
