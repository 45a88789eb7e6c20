// IKyScriptObject: a standard part held outside the drawing (a floor-plan opening's or column's part):
// loaded by its library id, given parameters, asked for its geometry and outline, edited, kept in
// its owner's stream. Created through the objects manager by its class id, which is its interface id.
#pragma once

#include <cstdint>

#include "kyrcore/kyrWorkID.h"
#include "kyrparser/NamedParserVal.h"
#include "kytyp/IKyParametricEnt.h"
#include "kytyp/IKyPropertySource.h"
#include "kytyp/KYRGeometry.h"

class IKyrStream;

inline constexpr IID IID_IKyScriptObject = KYR_GUID("00000005-0014-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyScriptObject = IID_IKyScriptObject;
// The property group the script object serves (the part's parameters).
inline constexpr DWORD kKyScriptObjectProps = 0x2000;

class IKyScriptObject : public IKyPropertySource, public IKyParametricEnt {
 public:
  IKyScriptObject() { RegisterInterface(IID_IKyScriptObject, this); }

  // True when the library has the part and the part took it; kind (when given) receives the library
  // element's kind code.
  virtual bool LoadPart(double partId, int32_t* kind = nullptr) = 0;
  virtual double PartId() = 0;
  virtual bool Edit() = 0;
  virtual HRESULT Write(IKyrStream* stream) = 0;
  // 0x8004BA10 for a newer block.
  virtual HRESULT Read(IKyrStream* stream) = 0;
  // Draws the part again when it changed (or always with force); 0x8004BA10 when the library does
  // not know the part.
  virtual HRESULT UpdateGeometry(bool force) = 0;
  virtual kyrGeomEntArray& Geometry() = 0;
  virtual kyrGeomEntArray& CachedGeometry() = 0;
  virtual bool SetOwnerValue(double value) = 0;
  virtual bool SetScale(double scale) = 0;
  virtual HRESULT SetReference(const kyrWorkID& id) = 0;
  virtual HRESULT SetAllViews(bool on) = 0;
  // No part has a 3-D model here: null.
  virtual void Get3dModel(IKyObject** model, int32_t flag) = 0;

  // The names the floor-plan pieces use for the same operations.
  bool initFromPart(double partId, int32_t* kind = nullptr) { return LoadPart(partId, kind); }
  double getPartId() { return PartId(); }
  bool editPart() { return Edit(); }
  bool edit(DWORD = 0x2000) { return Edit(); }
  HRESULT onWriteSO(IKyrStream* stream) { return Write(stream); }
  HRESULT write(IKyrStream* stream) { return Write(stream); }
  HRESULT read(IKyrStream* stream) { return Read(stream); }
  HRESULT regenerate(int flag) { return UpdateGeometry(flag == 1); }
  kyrGeomEntArray& getDrawGeometry() { return Geometry(); }
  kyrGeomEntArray& getOutlineGeometry() { return CachedGeometry(); }
  bool setDrawingScale(double value) { return SetOwnerValue(value); }
  bool setSecondScale(double scale) { return SetScale(scale); }
  HRESULT setOwner(const kyrWorkID& id) { return SetReference(id); }
  HRESULT setOwnerId(const kyrWorkID& id) { return SetReference(id); }
  HRESULT getParamNames(KyrArray<KyrStringW>& names, DWORD group = kKyScriptObjectProps) {
    return getPropertyNames(names, group);
  }
  HRESULT getParam(const wchar_t* name, DWORD group, KYRVariant& value) { return getProperty(name, group, value); }
  HRESULT setParam(const wchar_t* name, DWORD group, const KYRVariant& value) { return setProperty(name, group, value); }
  HRESULT describeParam(const wchar_t* name, KyPropertyInfo& info, DWORD group) { return getPropertyInfo(name, info, group); }
  bool loadFromLibrary(double partId, int32_t* kind = nullptr) { return LoadPart(partId, kind); }
  double getLibraryKey() { return PartId(); }
};
