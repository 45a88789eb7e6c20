// CKyScriptObject: the script object, a standard part held outside the drawing; nearly every request
// goes to the inner part it owns.
#pragma once

#include "CKYRObject.h"
#include "kyrparser/IKyScriptObject.h"

class CKyScriptObject : public IKyScriptObject {
 public:
  CKyScriptObject();
  ~CKyScriptObject() override;
  CKyScriptObject(const CKyScriptObject&) = delete;
  CKyScriptObject& operator=(const CKyScriptObject&) = delete;
  const IID& getClassID() override { return IID_IKyScriptObject; }
  static HRESULT Create(IKyObject** object);

  // ---- properties (group 0x2000 only) ----
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD group) override;
  HRESULT getProperty(const wchar_t* name, DWORD group, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD group, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD group) override;

  bool LoadPart(double partId, int32_t* kind) override;
  double PartId() override;
  bool Edit() override;
  HRESULT Write(IKyrStream* stream) override;
  HRESULT Read(IKyrStream* stream) override;
  HRESULT UpdateGeometry(bool force) override;
  kyrGeomEntArray& Geometry() override;
  kyrGeomEntArray& CachedGeometry() override;
  bool SetOwnerValue(double value) override;
  bool SetScale(double scale) override;
  HRESULT SetReference(const kyrWorkID& id) override;
  HRESULT SetAllViews(bool on) override;
  void Get3dModel(IKyObject** model, int32_t flag) override;

  HRESULT GetParameters(NamedParserValArray& out, DWORD flags) override;
  HRESULT SetParameters(const NamedParserValArray& values, DWORD flags) override;

  CKYRObject* Part() const { return m_part; }

 private:
  IKyObject* m_object = nullptr;
  CKYRObject* m_part = nullptr;
  // What the inner part drew last (its entity's geometry).
  kyrGeomEntArray m_geometry;
  kyrGeomEntArray m_empty;
};
