// The pavement of a road, crossing, widening or layout area: its layers (the first always the
// layer of road plates), building stage, turnover percents, plate layout scheme and the plates
// placed by hand for it. Each owner derives from the pavement data and supplies its contours.
#pragma once

#include <cstdint>

#include "kygel/KyGe.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeomContours.h"
#include "shared/RoadRecords.h"

inline constexpr IID IID_IKyRoadPavementData = KYR_GUID("ABB06173-772B-4AE9-BAAC-F34283FE3921");
inline constexpr IID IID_IKyAreaEntity = KYR_GUID("00000051-0001-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPPRGeneralRoad = KYR_GUID("00000017-0021-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPPRRoadSection = KYR_GUID("00000018-0021-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPPRUniLayoutArea = KYR_GUID("0CF7F756-1048-4D0A-A224-DF88975D81A7");

typedef KyrArray<PlineRegion, const PlineRegion&> PlineRegionArray;
typedef KyrArray<kyrWorkID, const kyrWorkID&> kyrWorkIDList;

// The area part of areas, buildings, storages, zones, roads and crossings.
class IKyAreaEntity : public virtual IKyObject {
 public:
  virtual HRESULT getAreaContours(PlineRegionArray& /*regions*/) { return E_NOTIMPL; }
  virtual HRESULT getAreaPolylines(kyrPline3dArray& /*plines*/) { return E_NOTIMPL; }
  virtual bool checkArea(void* /*arg*/) { return false; }
};

// The pavement part; the answers here are those of an object that does not carry a pavement.
class IKyRoadPavementData : public virtual IKyObject {
 public:
  virtual MObjPtr<IKyEntity> GetOwner() { return MObjPtr<IKyEntity>(); }
  virtual HRESULT SetLayerCount(int32_t /*count*/) { return E_NOTIMPL; }
  virtual int32_t GetLayerCount() { return 0; }
  virtual HRESULT SetLayer(int32_t /*index*/, const PavementLayer& /*layer*/) { return E_NOTIMPL; }
  virtual HRESULT GetLayer(int32_t /*index*/, PavementLayer& /*layer*/) { return E_NOTIMPL; }
  virtual HRESULT SetLayoutSchemeUID(double /*uid*/) { return E_NOTIMPL; }
  virtual double GetLayoutSchemeUID() { return 0.0; }
  virtual HRESULT SetCustomPlates(const kyrWorkIDList& /*plates*/) { return E_NOTIMPL; }
  virtual HRESULT GetCustomPlates(kyrWorkIDList& /*plates*/) { return E_NOTIMPL; }
  virtual HRESULT SetBuildStage(int32_t /*stage*/) { return E_NOTIMPL; }
  virtual int32_t GetBuildStage() { return 0; }
  virtual HRESULT SetTurnover1Percent(double /*percent*/) { return E_NOTIMPL; }
  virtual double GetTurnover1Percent() { return 0.0; }
  virtual HRESULT SetTurnover2Percent(double /*percent*/) { return E_NOTIMPL; }
  virtual double GetTurnover2Percent() { return 0.0; }
  virtual double GetPavementArea() { return 0.0; }
  virtual HRESULT GetPavementContours(PlineRegionArray& /*regions*/) { return E_NOTIMPL; }
  virtual double CalcCoveredArea() { return 0.0; }
  virtual double GetCoveredArea() { return 0.0; }

  // Names other parts of the system use.
  HRESULT GetPavementRegions(PlineRegionArray& regions) { return GetPavementContours(regions); }
};

class CKyRoadPavementData : public virtual IKyRoadPavementData {
 public:
  static constexpr double kDefaultLayoutScheme = 1321974929821700.0;

  // The owner passes its own base object; it is held without a reference (the owner outlives its
  // pavement, and a counted reference would keep both alive).
  CKyRoadPavementData(IKyObject* owner, const wchar_t* subEditCaption);
  ~CKyRoadPavementData() override;

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyRoadPavementData; }

  // IKyRoadPavementData
  MObjPtr<IKyEntity> GetOwner() override;
  HRESULT SetLayerCount(int32_t count) override;
  int32_t GetLayerCount() override { return m_aLayers.GetSize(); }
  HRESULT SetLayer(int32_t index, const PavementLayer& layer) override;
  HRESULT GetLayer(int32_t index, PavementLayer& layer) override;
  HRESULT SetLayoutSchemeUID(double uid) override;
  double GetLayoutSchemeUID() override { return m_dLayoutSchemeUID; }
  HRESULT SetCustomPlates(const kyrWorkIDList& plates) override;
  HRESULT GetCustomPlates(kyrWorkIDList& plates) override;
  HRESULT SetBuildStage(int32_t stage) override;
  int32_t GetBuildStage() override { return m_nBuildStage; }
  HRESULT SetTurnover1Percent(double percent) override { return setTurnover(m_dTurnover1Percent, percent); }
  double GetTurnover1Percent() override { return m_dTurnover1Percent; }
  HRESULT SetTurnover2Percent(double percent) override { return setTurnover(m_dTurnover2Percent, percent); }
  double GetTurnover2Percent() override { return m_dTurnover2Percent; }
  double GetPavementArea() override;
  double CalcCoveredArea() override;
  double GetCoveredArea() override { return m_dCoveredArea; }

  // Own operations; owners may override them.
  virtual HRESULT Write(IKyrStream* stream);
  virtual HRESULT Read(IKyrStream* stream);
  virtual HRESULT WriteSettings(IKyrStream* stream);
  virtual HRESULT ReadSettings(IKyrStream* stream);
  // Amounts of the automatic material layers from the paved area; the number recomputed.
  virtual int RecalcLayerAmounts();
  virtual bool BindCustomPlates(const kyrWorkIDList& plates);

  // Empties the layers and builds the four defaults; the new count.
  int InitDefaultLayers();
  const KyGeTol& Tol() const { return m_tol; }
  const KyrStringW& SubEditCaption() const { return m_strSubEditCaption; }

  // Names other parts of the system use.
  int RecalcAmounts() { return RecalcLayerAmounts(); }

 protected:
  void writeEnableOwner();
  // Millimetres per drawing unit of the owner; 1 without one.
  double ownerLengthFactor();
  HRESULT readBlock(IKyrStream* stream, bool settings);
  HRESULT writeBlock(IKyrStream* stream, bool settings);

  IKyObject* m_pOwner = nullptr;
  KyrStringW m_strSubEditCaption;
  PavementLayerArray m_aLayers;
  int32_t m_nBuildStage = 1;
  double m_dTurnover1Percent = 30.0;
  double m_dTurnover2Percent = 5.0;
  double m_dLayoutSchemeUID = kDefaultLayoutScheme;
  double m_dCoveredArea = 0.0;
  kyrWorkIDList m_aCustomPlates;
  KyGeTol m_tol;

 private:
  HRESULT setTurnover(double& stored, double percent);
};
