// The reference record: one object's reference to another (the source, the referring object, a
// kind and a text saying what is referred to), and the extension by which an entity lists the
// references it holds. Records are made by the objects manager under CLSID_KyReference.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyrcore/KyObject.h"
#include "kyrrt/KyrStringW.h"

inline constexpr IID IID_IKyReference = KYR_GUID("57CB55F8-A02F-42CB-9B6F-F3DC325FE52D");
inline constexpr CLSID CLSID_KyReference = IID_IKyReference;
inline constexpr IID IID_IKyReferenceExtension = KYR_GUID("00000028-0004-AAAA-AAAA-050B00000000");

// The four settings, in the order callers make them.
class IKyReference : public virtual IKyObject {
 public:
  virtual HRESULT setSource(const kyrWorkID& id) = 0;
  virtual HRESULT setReferrer(const kyrWorkID& id) = 0;
  virtual HRESULT setKind(int32_t kind) = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;
  virtual kyrWorkID getSource() = 0;
  virtual kyrWorkID getReferrer() = 0;
  virtual int32_t getKind() = 0;
  virtual KyrStringW getText() = 0;
};

class IKyReferenceExtension {
 public:
  // Empties the list, then appends one record (with a reference for the caller) per reference;
  // S_FALSE when the entity refers to nothing.
  virtual HRESULT getReferences(KyrArray<IKyReference*>& references) = 0;

 protected:
  ~IKyReferenceExtension() = default;
};

// A new record (one reference for the caller).
HRESULT kyrCreateReferenceObject(IKyObject** object);
