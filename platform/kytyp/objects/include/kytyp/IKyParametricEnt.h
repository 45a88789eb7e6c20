// Extension interfaces an entity may add to its platform object: its parameters as named values,
// the objects it refers to, and its part in the 3-D history. Each registers its id when built.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"

struct NamedParserVal;
class NamedParserValArray;

inline constexpr IID IID_IKyParametricEnt = KYR_GUID("0000000F-0001-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyReferenceExtension = KYR_GUID("00000028-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKy3dHistoryItemExt = KYR_GUID("00000023-3D3D-AAAA-AAAA-050B00000000");

// Slots: 0 GetParameters, 1 SetParameters, 2 GetParameterCaption.
class IKyParametricEnt : public virtual IKyObject {
 public:
  IKyParametricEnt() { RegisterInterface(IID_IKyParametricEnt, this); }
  IKyParametricEnt(const IKyParametricEnt& src) : IKyObject(src) { RegisterInterface(IID_IKyParametricEnt, this); }
  IKyParametricEnt& operator=(const IKyParametricEnt&) = delete;

  // 1 when the list stays empty, else 0.
  virtual HRESULT GetParameters(NamedParserValArray& out, DWORD flags) = 0;
  virtual HRESULT SetParameters(const NamedParserValArray& values, DWORD flags) = 0;
  virtual KyrStringW GetParameterCaption(const wchar_t* name) { return KyrStringW(name ? name : L""); }
};

class IKyReferenceExtension : public virtual IKyObject {
 public:
  IKyReferenceExtension() { RegisterInterface(IID_IKyReferenceExtension, this); }
  IKyReferenceExtension(const IKyReferenceExtension& src) : IKyObject(src) {
    RegisterInterface(IID_IKyReferenceExtension, this);
  }
  IKyReferenceExtension& operator=(const IKyReferenceExtension&) = delete;

  // Appends the ids of the objects the entity refers to.
  virtual HRESULT getReferences(kyrWorkIDArray& ids) = 0;
};

// Seven operations: four of two arguments, three of one; none is served by default.
class IKy3dHistoryItemExt : public virtual IKyObject {
 public:
  IKy3dHistoryItemExt() { RegisterInterface(IID_IKy3dHistoryItemExt, this); }
  IKy3dHistoryItemExt(const IKy3dHistoryItemExt& src) : IKyObject(src) { RegisterInterface(IID_IKy3dHistoryItemExt, this); }
  IKy3dHistoryItemExt& operator=(const IKy3dHistoryItemExt&) = delete;

  virtual HRESULT HistoryOp1(INT_PTR, INT_PTR) { return E_NOTIMPL; }
  virtual HRESULT HistoryOp2(INT_PTR, INT_PTR) { return E_NOTIMPL; }
  virtual HRESULT HistoryOp3(INT_PTR, INT_PTR) { return E_NOTIMPL; }
  virtual HRESULT HistoryOp4(INT_PTR, INT_PTR) { return E_NOTIMPL; }
  virtual HRESULT HistoryOp5(INT_PTR) { return E_NOTIMPL; }
  virtual HRESULT HistoryOp6(INT_PTR) { return E_NOTIMPL; }
  virtual HRESULT HistoryOp7(INT_PTR) { return E_NOTIMPL; }
};
