// IKyEntity: the entity interface of every custom drawing object, with the platform's defaults.
//
// The entity reaches its database object (identity, document, drawing properties) through the
// plain link m_pSink, which the document sets when it adds the entity; the link is not counted
// (the database object owns the entity) and is probed before every use.
//
// Slots, 0-based (1-based positions in brackets):
//   0 [1] getDbInterfaceId       1 [2] writeEnabled          2 [3] onDraw
//   3 [4] _slot3                 4 [5] onWrite               5 [6] onRead
//   6 [7] onTransform            7 [8] copyFrom              8 [9] onEdit
//   9 [10] placeObject          10 [11] onErase             11 [12] onExplode
//  12 [13] onModified           13 [14] onUpdate            14 [15] onReactor
//  15 [16] onNotify             16 [17] getPlacementMatrix  17 [18] getBoundBlock
//  18 [19] getGrips             19 [20] getGripPoints       20 [21] moveGrips
//  21 [22] moveGripPointsAt     22 [23] getOsnapPoints      23 [24] getContextMenu
//  24 [25] getPropertyNames     25 [26] getProperty         26 [27] setProperty
//  27 [28] getPropertyInfo      28 [29] getParameterSource  29 [30] getParameterIds
//  30 [31] getStandard          31 [32] getTextProperty     32 [33] isIndependentOf
//  33 [34] _slot33              34 [35] setScale            35 [36] getScale
//  36 [37] setUnitScale         37 [38] getUnitScale        38 [39] getCurveGeometry
//  39 [40] setCurveGeometry     40 [41] _slot40             41 [42] getHighlightContour
//  42 [43] getGeometryParamAtPoint  43 [44] getPointAtGeometryParam
//  44 [45] getEntityMode        45 [46] isKindOfEntity
#pragma once

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyPropertySource.h"
#include "kyrcore/KYRTypes.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/KyGripData.h"

class IKyGeometryBuilder;
class KyrEntityGeometry;
struct NamedParserVal;

inline constexpr IID IID_IKyEntity = KYR_GUID("00000005-0001-AAAA-AAAA-050B00000000");

// The per-object parameter set: own values by parameter id, falling back to the registered defaults.
struct IKyEntityParams {
  virtual int32_t GetInt(int32_t id) = 0;
  virtual double GetReal(int32_t id) = 0;
  virtual bool GetBool(int32_t id) = 0;
  virtual KyrStringW GetString(int32_t id) = 0;
  virtual HRESULT SetInt(int32_t id, int32_t value) = 0;
  virtual HRESULT SetReal(int32_t id, double value) = 0;
  virtual HRESULT SetString(int32_t id, const wchar_t* value) = 0;
  virtual HRESULT Reset(int32_t id) = 0;
  virtual HRESULT ListOwnIds(kyrIntArray& ids) = 0;
  virtual HRESULT CopyAll(IKyEntityParams* from, int32_t flags) = 0;

 protected:
  ~IKyEntityParams() = default;
};

// Flag word bits the platform reads.
constexpr DWORD kKyEntityFlag_Custom = 0x1;
constexpr DWORD kKyEntityFlag_Overlap = 0x8;
constexpr DWORD kKyEntityFlag_Mode513 = 0x200;

// Placement flags of placeObject.
constexpr DWORD kKyPlace_NoInteraction = 1;
constexpr DWORD kKyPlace_Silent = 2;

// Every entity is a property source: slots 24 to 27 are its operations.
class IKyEntity : public virtual IKyObject, public IKyPropertySource {
 public:
  IKyEntity();
  IKyEntity(const IKyEntity& src);
  IKyEntity& operator=(const IKyEntity&) { return *this; }
  ~IKyEntity() override;

  // Object-part operations the entity base answers.
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyEntity; }
  HRESULT _onResetGrpPtrs() override;
  HRESULT _onAppendGrpObjPtrs(KyrObjPtrMap& map, bool flag) override;
  // The identity of the database object when there is one.
  const kyrWorkID& ID() override;
  // The interface list, then the database object's kinds.
  bool isKindOf(REFIID iid) override;

  virtual const IID& getDbInterfaceId() { return IID_IKyDbEntity; }
  // Called before every change: asks the database object for an update pass (S_OK without one).
  virtual HRESULT writeEnabled();
  virtual HRESULT onDraw(IKyGeometryBuilder* /*builder*/) { return E_NOTIMPL; }
  virtual HRESULT _slot3() { return E_NOTIMPL; }
  virtual HRESULT onWrite(IKyrStream* stream) = 0;
  virtual HRESULT onRead(IKyrStream* stream) = 0;
  virtual HRESULT onTransform(const KyGeMatrix3d& /*matrix*/) { return E_NOTIMPL; }
  virtual HRESULT copyFrom(IKyEntity* /*other*/, DWORD /*mask*/) { return E_NOTIMPL; }
  // S_OK edited, S_FALSE cancelled. The base has no editor of its own and cancels.
  virtual HRESULT onEdit(const KyGePoint3d& point, DWORD flags);
  virtual HRESULT placeObject(DWORD /*flags*/, KyrArray<NamedParserVal>* /*values*/) { return E_NOTIMPL; }
  virtual HRESULT onErase(bool /*erasing*/) { return E_NOTIMPL; }
  virtual HRESULT onExplode(kyrGeomEntArray& parts);
  virtual HRESULT onModified(INT_PTR /*reason*/) { return E_NOTIMPL; }
  virtual HRESULT onUpdate() { return E_NOTIMPL; }
  // reason: 0 other, 1 modified, 2 erased.
  virtual HRESULT onReactor(IKyObject* /*source*/, int32_t /*reason*/) { return E_NOTIMPL; }
  virtual HRESULT onNotify(int32_t /*code*/, const KyrArray<INT_PTR, INT_PTR>* /*values*/) { return E_NOTIMPL; }
  virtual HRESULT getPlacementMatrix(KyGeMatrix3d& /*matrix*/) { return E_NOTIMPL; }
  virtual HRESULT getBoundBlock(_kyrBoundBlock& /*box*/) { return E_NOTIMPL; }
  virtual HRESULT getGrips(KyGripDataArray& /*grips*/, double /*viewUnitSize*/, int32_t /*gripSize*/,
                           const KyGeVector3d& /*viewDir*/, DWORD /*flags*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT getGripPoints(KyrArray<KyGePoint3d>& /*points*/) { return E_NOTIMPL; }
  virtual HRESULT moveGrips(KyGripDataArray& /*grips*/, const KyGeVector3d& /*offset*/, DWORD /*flags*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT moveGripPointsAt(const kyrIntArray& /*indices*/, const KyGeVector3d& /*offset*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT getOsnapPoints(int32_t /*mode*/, const KyGePoint3d& /*pick*/, const KyGePoint3d& /*last*/,
                                 KyrArray<KyGePoint3d>& /*points*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT getContextMenu(KyContextMenuItemArray& /*items*/) { return E_NOTIMPL; }
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* /*name*/, DWORD /*kind*/, const KYRVariant& /*value*/) override {
    return E_NOTIMPL;
  }
  HRESULT getPropertyInfo(const wchar_t* /*name*/, KyPropertyInfo& /*info*/, DWORD /*kind*/) override {
    return E_NOTIMPL;
  }
  // The database object's parameter set, else none.
  virtual IKyEntityParams* getParameterSource();
  virtual HRESULT getParameterIds(kyrIntArray& /*ids*/) { return E_NOTIMPL; }
  // The database object's standard bits, else 1.
  virtual DWORD getStandard();
  virtual HRESULT getTextProperty(int32_t id, int32_t& out);
  virtual bool isIndependentOf() { return false; }
  virtual HRESULT _slot33() { return E_NOTIMPL; }
  // Scales live with the drawing side of the entity; without it setters do nothing, getters say 1.
  virtual void setScale(double scale);
  virtual double getScale();
  virtual void setUnitScale(double scale);
  virtual double getUnitScale();
  virtual HRESULT getCurveGeometry(KyrEntityGeometry& /*geometry*/) { return E_NOTIMPL; }
  virtual HRESULT setCurveGeometry(const KyrEntityGeometry& /*geometry*/) { return E_NOTIMPL; }
  virtual int32_t _slot40() { return 0; }
  virtual HRESULT getHighlightContour(kyrGeomEntArray& /*contour*/) { return E_NOTIMPL; }
  virtual HRESULT getGeometryParamAtPoint(KyGeometryParam& /*param*/, const KyGePoint3d& /*point*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT getPointAtGeometryParam(KyGePoint3d& /*point*/, const KyGeometryParam& /*param*/) {
    return E_NOTIMPL;
  }
  // 513 while flag bit 0x200 is set.
  virtual int32_t getEntityMode();
  virtual bool isKindOfEntity() { return true; }

  // The database-object link and the flag word.
  IKyDbObject* getDbObject() const;
  void setDbObject(IKyDbObject* sink) { m_pSink = sink; }
  DWORD& entityFlags() { return m_dwFlags; }
  IKyEntityParams* PR() { return getParameterSource(); }

  // Names other parts of the system use.
  HRESULT transformBy(const KyGeMatrix3d& m) { return onTransform(m); }
  HRESULT explode(kyrGeomEntArray& parts) { return onExplode(parts); }
  HRESULT onGetGripPoints(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                          DWORD flags) {
    return getGrips(grips, viewUnitSize, gripSize, viewDir, flags);
  }
  HRESULT onMoveGripPointsAt(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) {
    return moveGrips(grips, offset, flags);
  }
  DWORD GetStandard() { return getStandard(); }
  double GetScale() { return getScale(); }
  void SetDrawingScale(double s) { setScale(s); }
  double getLengthFactor() { return getUnitScale(); }
  void SetLengthFactor(double f) { setUnitScale(f); }

 protected:
  // The drawing side of the database object, counted; null without one.
  IKyDbEntity* queryDbEntity() const;

  IKyDbObject* m_pSink = nullptr;
  DWORD m_dwFlags = 0;
};
