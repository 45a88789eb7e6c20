// The welded mesh table: the uncached table over the mesh rows, its cache node and the cached
// table that the objects manager hands out.
#pragma once

#include "kyTableCache.h"
#include "reinforcement/rfStandardTables.h"

inline constexpr uint64_t kGridTableId = 0x49519532711484B5ULL;
inline constexpr IID IID_VeskGridTableCache = KYR_GUID("50AB1C50-4FA5-4A8C-9A5A-32F143575ED7");

enum GridTableField : int32_t {
  kGridStandard = 0,
  kGridReinforcement = 1,
  kGridGroup = 2,
  kGridType = 3,
  kGridClass = 4,
  kGridMinDiameter = 5,
  kGridMaxDiameter = 6,
};
extern const DBFieldName g_gridTableFields[];

class VeskGridTable : public DBFilteredTable, public IVeskGridTable {
 public:
  VeskGridTable();
  VeskGridTable(const VeskGridTable& src);

  // A table holding every mesh row (the cache root).
  static HRESULT Create(VeskGridTable** table);
  static DBTableWrapper* SharedWrapper() { return m_spDbWrapper; }
  static void ReleaseSharedWrapper();

  HRESULT Clone(IVeskGridTable** copy) override;
  int32_t GetCount() override { return DBFilteredTable::GetCount(); }
  HRESULT FilterByStandard(const wchar_t* standard) override;
  HRESULT FilterByReinforcementKind(int32_t kind) override;
  HRESULT FilterByGroupKind(int32_t kind) override;
  HRESULT FilterByType(int32_t type) override;
  HRESULT FilterByClass(const wchar_t* rodClass) override;
  HRESULT FilterByMinDiameter(double diameter) override;
  HRESULT FilterByMaxDiameter(double diameter) override;
  HRESULT GetStandards(KyrStringArray& standards) override;
  HRESULT GetClasses(KyrStringArray& classes) override;
  HRESULT GetGroups(KyrStringArray& groups) override;
  HRESULT GetMinDiameter(double& diameter) override { return ExtremeNumber(kGridMinDiameter, true, diameter); }
  HRESULT GetMaxDiameter(double& diameter) override { return ExtremeNumber(kGridMaxDiameter, false, diameter); }

 private:
  static DBTableWrapper* m_spDbWrapper;
};

class VeskGridTableCache : public DBTableCacheNode<VeskGridTableCache, VeskGridTable> {
 public:
  explicit VeskGridTableCache(VeskGridTable* table);

  DBMemo<VeskGridTableCache, KyrStringW, const KyrStringW&> m_byStandard;
  DBMemo<VeskGridTableCache, int32_t, int32_t> m_byReinforcementKind;
  DBMemo<VeskGridTableCache, int32_t, int32_t> m_byGroupKind;
  DBMemo<VeskGridTableCache, int32_t, int32_t> m_byType;
  DBMemo<VeskGridTableCache, KyrStringW, const KyrStringW&> m_byClass;
  DBMemo<VeskGridTableCache, double, double> m_byMinDiameter;
  DBMemo<VeskGridTableCache, double, double> m_byMaxDiameter;
};
typedef TableCacheContainer<VeskGridTableCache, VeskGridTable> VeskGridCacheContainer;

class VeskGridCachedTable : public IVeskGridTable {
 public:
  explicit VeskGridCachedTable(VeskGridTableCache* node);
  static HRESULT Create(IKyObject** object);
  VeskGridTableCache* GetNode() const { return m_spNode.p; }

  HRESULT Clone(IVeskGridTable** copy) override;
  int32_t GetCount() override { return Table()->GetCount(); }
  HRESULT FilterByStandard(const wchar_t* standard) override;
  HRESULT FilterByReinforcementKind(int32_t kind) override;
  HRESULT FilterByGroupKind(int32_t kind) override;
  HRESULT FilterByType(int32_t type) override;
  HRESULT FilterByClass(const wchar_t* rodClass) override;
  HRESULT FilterByMinDiameter(double diameter) override;
  HRESULT FilterByMaxDiameter(double diameter) override;
  HRESULT GetStandards(KyrStringArray& standards) override { return Table()->GetStandards(standards); }
  HRESULT GetClasses(KyrStringArray& classes) override { return Table()->GetClasses(classes); }
  HRESULT GetGroups(KyrStringArray& groups) override { return Table()->GetGroups(groups); }
  HRESULT GetMinDiameter(double& diameter) override { return Table()->GetMinDiameter(diameter); }
  HRESULT GetMaxDiameter(double& diameter) override { return Table()->GetMaxDiameter(diameter); }

 private:
  VeskGridTable* Table() const { return m_spNode->GetTable(); }
  void MoveTo(VeskGridTableCache* node) { m_spNode = node; }

  MObjPtr<VeskGridTableCache> m_spNode;
};

HRESULT RegisterGridTableClass();
HRESULT UnregisterGridTableClass();
