// The plan-object interface every floor-plan object answers, the two wall-family interfaces whose
// defaults live here, and the small records and plane helpers that go with them. Other modules call
// plan objects through these interfaces without linking the plan-object module.
//
// Operation order follows the interface's contract; the numbers in the comments count from 1.
#pragma once

#include <cmath>

#include "kygel/KyGePoint3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrPline3d.h"

struct ITemplate;
struct IAttributes;
struct IVectorStorage;
struct IXMLDOMNode;
struct QD_HatchParams;
struct QD_TagParams;
struct QD_DrawTraits;
struct QD_FileLink;
class MLine;
class IKyrStream;
struct IMOutlineWalker;

inline constexpr IID IID_IKyQDObject = KYR_GUID("00000009-0016-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyQDBaseWall = KYR_GUID("00000011-0016-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyQDBorder = KYR_GUID("00000017-0016-AAAA-AAAA-050B00000000");

// Plan object type codes (getObjectType; the key of related-object lookups and per-type settings).
enum QDObjectType : int32_t {
  kQDTypeWall = 1,
  kQDTypeStair = 5,
  kQDTypeRoom = 6,
  kQDTypeColumn = 7,
  kQDTypeFlat = 22,
  kQDTypeFloor = 27,
  kQDTypePolyWall = 28,
  kQDTypeLand = 30,
  kQDTypeLandPart = 31,
  kQDTypeBuildingPart = 33,
  kQDTypeBorder = 34,
  kQDTypeInfoPoint = 35,
  kQDTypeLineObject = 38,
  kQDTypePointObject = 39,
  kQDTypeFlatPart = 44,
  kQDTypeRightObject = 47,
  kQDTypeRightObjectSecondary = 48,
};

typedef KyrArray<QD_TagParams, const QD_TagParams&> QD_TagParamsArray;
typedef KyrArray<QD_FileLink, const QD_FileLink&> QD_FileLinkArray;

class IKyQDObject : public IKyCdEntity {
 public:
  /* 1 */ virtual int32_t getObjectType() = 0;
  /* 2 */ virtual HRESULT takeOutline(IMOutlineWalker* outline) = 0;
  /* 3 */ virtual int32_t putVectors(IVectorStorage* storage) = 0;
  // 4: hands the host entity's properties over from the object with that id (mask 0xD001FFFF).
  /* 4 */ virtual bool copyPropertiesFrom(const kyrWorkID& objectId);
  /* 5 */ virtual IAttributes* getAttributeSet() = 0;
  /* 6 */ virtual int32_t applyTemplateByName(const wchar_t* name, DWORD flags) = 0;
  /* 7 */ virtual KyrStringW getAppliedTemplateName() = 0;
  /* 8 */ virtual int32_t applyTemplateByKey(const wchar_t* key, DWORD flags) = 0;
  /* 9 */ virtual KyrStringW getAppliedTemplateKey() = 0;
  /* 10 */ virtual int32_t applyTemplate(ITemplate* tmpl, DWORD flags) = 0;
  /* 11 */ virtual HRESULT insertInVectors(int32_t /*kind*/, IVectorStorage* /*storage*/, const KyGePoint3d& /*point*/,
                                           const kyrWorkID& /*host*/) {
    return E_NOTIMPL;
  }
  /* 12 */ virtual HRESULT createTemplate(ITemplate** tmpl, DWORD flags) = 0;
  /* 13 */ virtual HRESULT storeToTemplate(ITemplate* tmpl, DWORD flags) = 0;
  /* 14 */ virtual HRESULT setHeight(double /*height*/, bool /*flag*/) { return E_FAIL; }
  /* 15 */ virtual double getHeight() { return 0.0; }
  /* 16 */ virtual HRESULT getSystemAttributes(IAttributes** attributes, int32_t mode) = 0;
  /* 17 */ virtual bool setSystemAttributes(IAttributes* attributes) = 0;
  /* 18 */ virtual KyrStringW getTemplateName() = 0;
  /* 19 */ virtual HRESULT setDrawTraits(const QD_DrawTraits& traits) = 0;
  /* 20 */ virtual HRESULT getDrawTraits(QD_DrawTraits& traits) = 0;
  /* 21 */ virtual HRESULT writePropStream(IKyrStream* /*stream*/, int32_t /*mode*/) { return E_NOTIMPL; }
  /* 22 */ virtual HRESULT readPropStream(IKyrStream* /*stream*/, int32_t /*mode*/) { return E_NOTIMPL; }
  /* 23 */ virtual int32_t getTagCount() = 0;
  /* 24 */ virtual HRESULT getTag(int32_t index, QD_TagParams& tag) = 0;
  /* 25 */ virtual HRESULT setTag(int32_t index, const QD_TagParams& tag) = 0;
  /* 26 */ virtual int32_t addTag(const QD_TagParams& tag, bool separate) = 0;
  /* 27 */ virtual HRESULT removeTag(int32_t index) = 0;
  /* 28 */ virtual HRESULT removeTags(const KyrArray<int32_t, int32_t>& indices) = 0;
  /* 29 */ virtual HRESULT removeAllTags() = 0;
  /* 30 */ virtual HRESULT setTagPosition(int32_t index, const KyGePoint3d& point) = 0;
  /* 31 */ virtual HRESULT addDefaultTag() = 0;
  /* 32 */ virtual bool reservedQuery() = 0;
  /* 33 */ virtual kyrWorkID getTagObjectId(int32_t index) = 0;
  /* 34 */ virtual HRESULT placeAnnotation(INT_PTR data) = 0;
  /* 35 */ virtual HRESULT AttachTagObject(const kyrWorkID& id) = 0;
  /* 36 */ virtual HRESULT DetachTagObject(const kyrWorkID& id) = 0;
  /* 37 */ virtual HRESULT applyTypeDefaults(INT_PTR data) = 0;
  /* 38 */ virtual HRESULT storeTypeDefaults(INT_PTR data) = 0;
  /* 39 */ virtual HRESULT setHatchParams(const QD_HatchParams& params) = 0;
  /* 40 */ virtual HRESULT getHatchParams(QD_HatchParams& params) = 0;
  /* 41 */ virtual HRESULT getBaseLine(MLine& line) = 0;
  /* 42 */ virtual HRESULT setRelationFlag(const kyrWorkID& id, DWORD flag) = 0;
  /* 43 */ virtual DWORD getRelationFlag(const kyrWorkID& id) = 0;
  /* 44 */ virtual HRESULT getRelatedObjectsOfType(kyrWorkIDArray& ids, int32_t type) = 0;
  /* 45 */ virtual const kyrWorkIDArray& relatedObjects() = 0;
  /* 46 */ virtual HRESULT addRelatedObject(const kyrWorkID& id) = 0;
  /* 47 */ virtual HRESULT removeRelatedObject(const kyrWorkID& id) = 0;
  /* 48 */ virtual HRESULT removeRelatedObjectsOfType(int32_t type) = 0;
  /* 49 */ virtual kyrWorkID findRelatedObjectOfType(int32_t type) = 0;
  /* 50 */ virtual const QD_FileLinkArray& getFileLinks() = 0;
  /* 51 */ virtual HRESULT setFileLinks(const QD_FileLinkArray& links) = 0;
  /* 52 */ virtual HRESULT exportToXml(IXMLDOMNode** /*node*/) { return E_NOTIMPL; }
  /* 53 */ virtual double getElevation() = 0;
  /* 54 */ virtual HRESULT setElevation(double value) = 0;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyQDObject)) {
      *ppv = static_cast<IKyQDObject*>(this);
      AddRef();
      return S_OK;
    }
    return IKyCdEntity::QueryInterface(iid, ppv);
  }

 protected:
  IKyQDObject() { RegisterInterface(IID_IKyQDObject, this); }
};

// The common interface of straight and arc walls, polyline walls and borders. The walls supply every
// operation; the ones other parts of the module call come first.
class IKyQDBaseWall : public IKyQDObject {
 public:
  virtual HRESULT getOpeningIds(kyrWorkIDArray& ids) = 0;
  // Re-attaches every listed opening whose host is this wall and drops the others from the list.
  virtual HRESULT rebindOpenings() = 0;
  // position -1: at the end.
  virtual HRESULT addOpening(const kyrWorkID& id, int32_t position) = 0;
  // What the wall joining stored for this wall in the document's clean-up cache.
  virtual HRESULT getCleanupPolylines(kyrPline3dList& polylines) = 0;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyQDBaseWall)) {
      *ppv = static_cast<IKyQDBaseWall*>(this);
      AddRef();
      return S_OK;
    }
    return IKyQDObject::QueryInterface(iid, ppv);
  }

 protected:
  IKyQDBaseWall() { RegisterInterface(IID_IKyQDBaseWall, this); }
};

// Border lines; the border class supplies every operation.
class IKyQDBorder : public IKyQDBaseWall {
 public:
  // Opens the border for writing and sets its rebuild flag.
  virtual HRESULT markForRebuild() = 0;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyQDBorder)) {
      *ppv = static_cast<IKyQDBorder*>(this);
      AddRef();
      return S_OK;
    }
    return IKyQDBaseWall::QueryInterface(iid, ppv);
  }

 protected:
  IKyQDBorder() { RegisterInterface(IID_IKyQDBorder, this); }
};

// Our entities are their own drawing objects, so the entity part itself takes the properties.
inline bool IKyQDObject::copyPropertiesFrom(const kyrWorkID& objectId) {
  if (objectId.IsNull() || !gpKyObjManager) return false;
  IKyObject* opened = gpKyObjManager->getObject(objectId);
  if (!opened) return false;
  IKyEntity* other = nullptr;
  const HRESULT hr = opened->QueryInterface(IID_IKyEntity, reinterpret_cast<void**>(&other));
  opened->Release();
  if (FAILED(hr) || !other) return false;
  const bool copied = SUCCEEDED(static_cast<IKyEntity*>(this)->copyFrom(other, 0xD001FFFF));
  other->Release();
  return copied;
}
