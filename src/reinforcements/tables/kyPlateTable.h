// The plate (metal-rolling) table: a new table per request, holding every row.
#pragma once

#include "kyDBTableWrapper.h"
#include "reinforcement/rfStandardTables.h"

inline constexpr uint64_t kPlateTableId = 0x50E40BB9BE8300CFULL;

enum PlateTableField : int32_t {
  kPlateMaterial = 0,
  kPlateStandard = 1,
  kPlateDesignation = 2,
  kPlateWidth = 3,
  kPlateThickness = 4,
  kPlateDensity = 5,
};
extern const DBFieldName g_plateTableFields[];

class VeskPlateTable : public DBFilteredTable, public IVeskPlateTable {
 public:
  VeskPlateTable();
  static HRESULT Create(IKyObject** object);
  static DBTableWrapper* SharedWrapper() { return m_spDbWrapper; }
  static void ReleaseSharedWrapper();

  int32_t GetCount() override { return DBFilteredTable::GetCount(); }
  HRESULT FilterByStandard(const wchar_t* standard) override;
  HRESULT FilterByMaterial(const wchar_t* material) override;
  HRESULT FilterByDesignation(const wchar_t* designation) override;
  HRESULT FilterByWidth(double width) override;
  HRESULT FilterByThickness(double thickness) override;
  int32_t FindNearest(double width, double thickness) override;
  double GetDensity(int32_t position) override { return GetNumber(position, kPlateDensity); }
  double GetWidth(int32_t position) override { return GetNumber(position, kPlateWidth); }
  double GetThickness(int32_t position) override { return GetNumber(position, kPlateThickness); }
  KyrStringW GetDesignation(int32_t position) override { return GetText(position, kPlateDesignation); }
  KyrStringW GetMaterial(int32_t position) override { return GetText(position, kPlateMaterial); }
  KyrStringW GetStandard(int32_t position) override { return GetText(position, kPlateStandard); }
  HRESULT GetWidths(KyrRealArray& widths) override;
  HRESULT GetThicknesses(KyrRealArray& thicknesses) override;
  HRESULT GetStandards(KyrStringArray& standards) override;
  HRESULT GetMaterials(KyrStringArray& materials) override;
  HRESULT GetDesignations(KyrStringArray& designations) override;

 private:
  static DBTableWrapper* m_spDbWrapper;
};

HRESULT RegisterPlateTableClass();
HRESULT UnregisterPlateTableClass();
