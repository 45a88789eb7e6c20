// The bar table: the uncached table over the bar rows, its cache node and the cached table that
// the objects manager hands out.
#pragma once

#include "kyTableCache.h"
#include "reinforcement/rfStandardTables.h"

inline constexpr uint64_t kRodTableId = 0x4846EAFE0CFBC009ULL;
inline constexpr IID IID_VeskRodTableCache = KYR_GUID("2B2ECA34-AB64-44E2-93AE-73DA17F36A7E");

// Field numbers of the bar table.
enum RodTableField : int32_t {
  kRodDiameter = 0,
  kRodStandard = 1,
  kRodBarDesignation = 2,
  kRodUnitMass = 3,
  kRodClass = 4,
  kRodHorizontalBarDesignation = 5,
  kRodRadius = 6,
  kRodRecommended = 7,
};
extern const DBFieldName g_rodTableFields[];

class VeskRodTable : public DBFilteredTable, public IVeskRodTable {
 public:
  VeskRodTable();
  VeskRodTable(const VeskRodTable& src);

  // A table holding the recommended diameters of the active rebar standard (the cache root).
  static HRESULT Create(VeskRodTable** table);
  HRESULT Init(DBTableWrapper* wrapper);
  // The wrapper every bar table shares, made by the first Create; released at module end.
  static DBTableWrapper* SharedWrapper() { return m_spDbWrapper; }
  static void ReleaseSharedWrapper();

  HRESULT Clone(IVeskRodTable** copy) override;
  int32_t GetCount() override { return DBFilteredTable::GetCount(); }
  HRESULT FilterByStandard(const wchar_t* standard) override;
  HRESULT FilterByStandards(const KyrStringArray& standards) override;
  HRESULT FilterByClass(const wchar_t* rodClass) override;
  HRESULT FilterByClasses(const KyrStringArray& classes) override;
  HRESULT FilterByDiameter(double diameter) override;
  HRESULT FilterByMinDiameter(double diameter) override;
  HRESULT FilterByMaxDiameter(double diameter) override;
  int32_t FindNearestDiameter(double diameter) override;
  double GetDiameter(int32_t position) override { return GetNumber(position, kRodDiameter); }
  double GetUnitMass(int32_t position) override { return GetNumber(position, kRodUnitMass); }
  double GetRadiusFactor(int32_t position) override;
  KyrStringW GetBarDesignation(int32_t position) override { return GetText(position, kRodHorizontalBarDesignation); }
  KyrStringW GetClass(int32_t position) override { return GetText(position, kRodClass); }
  KyrStringW GetStandard(int32_t position) override { return GetText(position, kRodStandard); }
  HRESULT GetDiameters(KyrRealArray& diameters) override;
  HRESULT GetStandards(KyrStringArray& standards) override;
  HRESULT GetClasses(KyrStringArray& classes) override;
  HRESULT GetMinDiameter(double& diameter) override;
  HRESULT GetMaxDiameter(double& diameter) override;

 private:
  static DBTableWrapper* m_spDbWrapper;
};

class VeskRodTableCache : public DBTableCacheNode<VeskRodTableCache, VeskRodTable> {
 public:
  explicit VeskRodTableCache(VeskRodTable* table);

  DBMemo<VeskRodTableCache, KyrStringW, const KyrStringW&> m_byStandard;
  DBMemo<VeskRodTableCache, DBTextListKey, const DBTextListKey&> m_byStandards;
  DBMemo<VeskRodTableCache, KyrStringW, const KyrStringW&> m_byClass;
  DBMemo<VeskRodTableCache, DBTextListKey, const DBTextListKey&> m_byClasses;
  DBMemo<VeskRodTableCache, double, double> m_byDiameter;
  DBMemo<VeskRodTableCache, double, double> m_byMinDiameter;
  DBMemo<VeskRodTableCache, double, double> m_byMaxDiameter;
};
typedef TableCacheContainer<VeskRodTableCache, VeskRodTable> VeskRodCacheContainer;

// The class the objects manager makes: filters move it through the cache tree.
class VeskRodCachedTable : public IVeskRodTable {
 public:
  explicit VeskRodCachedTable(VeskRodTableCache* node);
  static HRESULT Create(IKyObject** object);
  VeskRodTableCache* GetNode() const { return m_spNode.p; }

  HRESULT Clone(IVeskRodTable** copy) override;
  int32_t GetCount() override { return Table()->GetCount(); }
  HRESULT FilterByStandard(const wchar_t* standard) override;
  HRESULT FilterByStandards(const KyrStringArray& standards) override;
  HRESULT FilterByClass(const wchar_t* rodClass) override;
  HRESULT FilterByClasses(const KyrStringArray& classes) override;
  HRESULT FilterByDiameter(double diameter) override;
  HRESULT FilterByMinDiameter(double diameter) override;
  HRESULT FilterByMaxDiameter(double diameter) override;
  int32_t FindNearestDiameter(double diameter) override { return Table()->FindNearestDiameter(diameter); }
  double GetDiameter(int32_t position) override { return Table()->GetDiameter(position); }
  double GetUnitMass(int32_t position) override { return Table()->GetUnitMass(position); }
  double GetRadiusFactor(int32_t position) override { return Table()->GetRadiusFactor(position); }
  KyrStringW GetBarDesignation(int32_t position) override { return Table()->GetBarDesignation(position); }
  KyrStringW GetClass(int32_t position) override { return Table()->GetClass(position); }
  KyrStringW GetStandard(int32_t position) override { return Table()->GetStandard(position); }
  HRESULT GetDiameters(KyrRealArray& diameters) override { return Table()->GetDiameters(diameters); }
  HRESULT GetStandards(KyrStringArray& standards) override { return Table()->GetStandards(standards); }
  HRESULT GetClasses(KyrStringArray& classes) override { return Table()->GetClasses(classes); }
  HRESULT GetMinDiameter(double& diameter) override { return Table()->GetMinDiameter(diameter); }
  HRESULT GetMaxDiameter(double& diameter) override { return Table()->GetMaxDiameter(diameter); }

 private:
  VeskRodTable* Table() const { return m_spNode->GetTable(); }
  void MoveTo(VeskRodTableCache* node) { m_spNode = node; }

  MObjPtr<VeskRodTableCache> m_spNode;
};

// Registration with the objects manager at module start and end.
HRESULT RegisterRodTableClass();
HRESULT UnregisterRodTableClass();
