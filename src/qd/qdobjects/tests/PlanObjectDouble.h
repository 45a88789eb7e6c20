// A plan object that answers only its system attributes (a made-up set), for the helpers' tests.
#pragma once

#include <string>
#include <vector>

#include "qdobjects/IKyQDObject.h"
#include "qdparams/IAttributes.h"

struct AttributeDouble : IAttribute {
  std::wstring name, caption, value;
  long refs = 1;
  AttributeDouble(std::wstring n, std::wstring c, std::wstring v) : name(std::move(n)), caption(std::move(c)), value(std::move(v)) {}
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return ULONG(--refs); }
  KyrStringW getName() override { return KyrStringW(name.c_str()); }
  KyrStringW getCaption() override { return KyrStringW(caption.c_str()); }
  int32_t getKind() override { return kQDAttrText; }
  KyrStringW getText() override { return KyrStringW(value.c_str()); }
  HRESULT setText(const wchar_t* text) override {
    value = text ? text : L"";
    return S_OK;
  }
  bool isReadOnly() override { return false; }
  bool isHidden() override { return false; }
};

struct AttributesDouble : IAttributes {
  std::vector<AttributeDouble> items;
  long refs = 1;
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return ULONG(--refs); }
  int32_t getCount() override { return int32_t(items.size()); }
  HRESULT getAt(IAttribute** attribute, int32_t index) override {
    *attribute = nullptr;
    if (index < 0 || index >= getCount()) return E_INVALIDARG;
    items[size_t(index)].AddRef();
    *attribute = &items[size_t(index)];
    return S_OK;
  }
};

template <class Base = IKyQDObject>
class PlanObjectDoubleT : public Base {
 public:
  struct Row {
    const wchar_t* name;
    const wchar_t* caption;
    const wchar_t* value;
  };
  explicit PlanObjectDoubleT(std::initializer_list<Row> rows = {}) {
    for (const Row& r : rows) m_attributes.items.emplace_back(r.name, r.caption, r.value);
  }
  HRESULT getSystemAttributes(IAttributes** attributes, int32_t /*mode*/) override {
    m_attributes.AddRef();
    *attributes = &m_attributes;
    return S_OK;
  }
  AttributesDouble m_attributes;

  int32_t getObjectType() override { return 0; }
  HRESULT takeOutline(IMOutlineWalker*) override { return E_NOTIMPL; }
  int32_t putVectors(IVectorStorage*) override { return 0; }
  IAttributes* getAttributeSet() override { return nullptr; }
  int32_t applyTemplateByName(const wchar_t*, DWORD) override { return 0; }
  KyrStringW getAppliedTemplateName() override { return {}; }
  int32_t applyTemplateByKey(const wchar_t*, DWORD) override { return 0; }
  KyrStringW getAppliedTemplateKey() override { return {}; }
  int32_t applyTemplate(ITemplate*, DWORD) override { return 0; }
  HRESULT createTemplate(ITemplate** t, DWORD) override {
    *t = nullptr;
    return E_NOTIMPL;
  }
  HRESULT storeToTemplate(ITemplate*, DWORD) override { return E_NOTIMPL; }
  bool setSystemAttributes(IAttributes*) override { return false; }
  KyrStringW getTemplateName() override { return {}; }
  HRESULT setDrawTraits(const QD_DrawTraits&) override { return E_NOTIMPL; }
  HRESULT getDrawTraits(QD_DrawTraits&) override { return E_NOTIMPL; }
  int32_t getTagCount() override { return 0; }
  HRESULT getTag(int32_t, QD_TagParams&) override { return E_NOTIMPL; }
  HRESULT setTag(int32_t, const QD_TagParams&) override { return E_NOTIMPL; }
  int32_t addTag(const QD_TagParams&, bool) override { return -1; }
  HRESULT removeTag(int32_t) override { return E_NOTIMPL; }
  HRESULT removeTags(const KyrArray<int32_t, int32_t>&) override { return E_NOTIMPL; }
  HRESULT removeAllTags() override { return E_NOTIMPL; }
  HRESULT setTagPosition(int32_t, const KyGePoint3d&) override { return E_NOTIMPL; }
  HRESULT addDefaultTag() override { return E_NOTIMPL; }
  bool reservedQuery() override { return false; }
  kyrWorkID getTagObjectId(int32_t) override { return {}; }
  HRESULT placeAnnotation(INT_PTR) override { return E_NOTIMPL; }
  HRESULT AttachTagObject(const kyrWorkID&) override { return E_NOTIMPL; }
  HRESULT DetachTagObject(const kyrWorkID&) override { return E_NOTIMPL; }
  HRESULT applyTypeDefaults(INT_PTR) override { return E_NOTIMPL; }
  HRESULT storeTypeDefaults(INT_PTR) override { return E_NOTIMPL; }
  HRESULT setHatchParams(const QD_HatchParams&) override { return E_NOTIMPL; }
  HRESULT getHatchParams(QD_HatchParams&) override { return E_NOTIMPL; }
  HRESULT getBaseLine(MLine&) override { return E_NOTIMPL; }
  HRESULT setRelationFlag(const kyrWorkID&, DWORD) override { return E_NOTIMPL; }
  DWORD getRelationFlag(const kyrWorkID&) override { return 0; }
  HRESULT getRelatedObjectsOfType(kyrWorkIDArray&, int32_t) override { return E_NOTIMPL; }
  const kyrWorkIDArray& relatedObjects() override { return m_related; }
  HRESULT addRelatedObject(const kyrWorkID&) override { return E_NOTIMPL; }
  HRESULT removeRelatedObject(const kyrWorkID&) override { return E_NOTIMPL; }
  HRESULT removeRelatedObjectsOfType(int32_t) override { return E_NOTIMPL; }
  kyrWorkID findRelatedObjectOfType(int32_t) override { return {}; }
  const QD_FileLinkArray& getFileLinks() override { return *m_links; }
  HRESULT setFileLinks(const QD_FileLinkArray&) override { return E_NOTIMPL; }
  double getElevation() override { return 0.0; }
  HRESULT setElevation(double) override { return E_NOTIMPL; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }

 private:
  kyrWorkIDArray m_related;
  const QD_FileLinkArray* m_links = nullptr;
};
using PlanObjectDouble = PlanObjectDoubleT<>;
