// The database side of an object in a document (IKyDbObject) and the drawing side of an entity
// (IKyDbEntity). An entity reaches both through its database-object link; the documents implement
// them.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePoint3d.h"

class IKyrStream;
class KyGeometryParam;
class KYRVariant;
class kyrGeomEntArray;
struct IKyDocument;
struct IKyPrjNode;
struct IKyEntityParams;
struct _kyrBoundBlock;

inline constexpr IID IID_IKyDbObject = KYR_GUID("00000002-0001-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyDbEntity = KYR_GUID("00000003-0001-AAAA-AAAA-050B00000000");

// Property flags of getProperty / setProperty.
constexpr DWORD kyPropsObject = 0x2000;
constexpr DWORD kyPropsEdit = 0x4000;

// ID() and getClassID() are those of the object base.
struct IKyDbObject : virtual IKyObject {
  // Kept across save and reopen; null for the platform's dimension entities.
  virtual GUID getGUID() = 0;
  virtual IKyDocument* getDocument() = 0;
  // Null once the object is erased.
  virtual GUID getDocumentID() = 0;
  virtual kyrWorkID getOwner() = 0;
  virtual HRESULT setOwner(const kyrWorkID& owner) = 0;
  // Redraws the object and its dependents and queues it for the update pass.
  virtual HRESULT update() = 0;
  virtual HRESULT erase() = 0;
  virtual HRESULT unerase() = 0;
  // A new object in no document, with the caller owning its reference.
  virtual HRESULT clone(IKyObject** copy) = 0;
  virtual HRESULT write(IKyrStream* stream) = 0;
  virtual HRESULT read(IKyrStream* stream) = 0;
  virtual HRESULT addDependent(const kyrWorkID& id) = 0;
  virtual HRESULT removeDependent(const kyrWorkID& id) = 0;
  virtual HRESULT getDependents(kyrWorkIDArray& ids) = 0;
  virtual HRESULT dropDependentLink(const kyrWorkID& id) = 0;
  virtual HRESULT getProperty(const wchar_t* name, DWORD flags, KYRVariant& value) = 0;
  virtual HRESULT setProperty(const wchar_t* name, DWORD flags, const KYRVariant& value) = 0;
  // Bit 0 is the changed mark.
  virtual DWORD getState() = 0;
  virtual HRESULT getObjNode(IKyPrjNode** node) = 0;
  // The per-object parameter set; null when the object has none.
  virtual IKyEntityParams* getParameterSource() = 0;
  // KYR_STANDARD bits (1 GOST).
  virtual DWORD getStandard() = 0;

  // Names other parts of the system use.
  HRESULT addReactor(const kyrWorkID& id) { return addDependent(id); }
  HRESULT copy(IKyObject** out) { return clone(out); }
};

struct IKyDbEntity : virtual IKyObject {
  virtual HRESULT getLayer(KyrStringW& name) = 0;
  virtual HRESULT setLayer(const wchar_t* name) = 0;
  virtual DWORD getColor() = 0;
  virtual HRESULT setColor(DWORD color) = 0;
  virtual HRESULT getLineType(KyrStringW& name) = 0;
  virtual HRESULT setLineType(const wchar_t* name) = 0;
  virtual HRESULT setLineTypeScale(double scale) = 0;
  virtual int32_t getLineWeight() = 0;
  virtual HRESULT setLineWeight(int32_t weight) = 0;
  virtual HRESULT getStyleName(KyrStringW& name) = 0;
  virtual double getScale() = 0;
  virtual void setScale(double scale) = 0;
  virtual double getUnitScale() = 0;
  virtual void setUnitScale(double scale) = 0;
  virtual double getVisibility() = 0;
  virtual HRESULT setVisibility(double visible) = 0;
  virtual HRESULT transform(const KyGeMatrix3d& matrix) = 0;
  virtual HRESULT getBoundingBox(_kyrBoundBlock& box) = 0;
  virtual HRESULT getUcsMatrix(KyGeMatrix3d& matrix) = 0;
  virtual HRESULT getGeometry(kyrGeomEntArray& geometry) = 0;
  virtual HRESULT explode(kyrGeomEntArray& parts) = 0;
  // 0 when the reference was made.
  virtual HRESULT getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) = 0;
  virtual HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) = 0;
  virtual HRESULT copyProperties(IKyDbEntity* source, DWORD mask) = 0;
  virtual HRESULT matchProperties(IKyDbEntity* source, DWORD mask) = 0;
  virtual HRESULT highlight(bool on) = 0;
  virtual HRESULT refresh() = 0;
  virtual HRESULT eraseEntity() = 0;
  virtual IKyDocument* getContainer() = 0;
  virtual kyrWorkID getOwnerId() = 0;
  virtual IKyEntityParams* getAttributes() = 0;

  // Names other parts of the system use.
  double getDrawingScale() { return getScale(); }
  void SetDrawingScale(double scale) { setScale(scale); }
  double getLengthFactor() { return getUnitScale(); }
  void SetLengthFactor(double factor) { setUnitScale(factor); }
  HRESULT getParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) {
    return getGeometryParamAtPoint(param, point);
  }
  HRESULT getPointAtParam(KyGePoint3d& point, const KyGeometryParam& param) {
    return getPointAtGeometryParam(point, param);
  }
};
