// The inserts table: embedded bars, loops and fixtures of standard precast parts, one database table
// per product subtype.
#pragma once

#include "kyDBTableWrapper.h"
#include "reinforcement/rfStandardTables.h"

enum InsertsTableField : int32_t {
  kInsUID = 0,
  kInsMark = 1,
  kInsType = 2,
  kInsDesignation = 3,
  kInsCategory = 4,
  kInsD = 5,
  kInsL = 6,
  kInsStandard = 7,
  kInsMaterial = 8,
  kInsAmount = 9,
  kInsItemMass = 10,
};
extern const DBFieldName g_insertsTableFields[];

// The element id of a subtype's table; 0 for a text that names no subtype (case-sensitive).
uint64_t kyrInsertsTableId(const wchar_t* subtype);

class RFInsertsTable : public DBFilteredTable, public IRFInsertsTable {
 public:
  RFInsertsTable();
  static HRESULT Create(IKyObject** object);
  // The wrapper of a subtype, or null when none was opened yet.
  static DBTableWrapper* FindWrapper(const wchar_t* subtype);
  // Forgets every subtype's wrapper (tables that hold one keep it).
  static void ClearWrappers();

  int32_t GetCount() override { return DBFilteredTable::GetCount(); }
  HRESULT FilterByUID(double uid) override;
  HRESULT FilterByMark(const wchar_t* mark) override;
  HRESULT FilterByTypes(const KyrStringArray& types) override;
  HRESULT Init(const wchar_t* subtype) override;
  double GetAmount(int32_t position) override { return GetNumber(position, kInsAmount); }
  KyrStringW GetStandard(int32_t position) override { return GetText(position, kInsStandard); }
  KyrStringW GetDesignation(int32_t position) override { return GetText(position, kInsDesignation); }
  KyrStringW GetCategory(int32_t position) override { return GetText(position, kInsCategory); }
  double GetDNumber(int32_t position) override;
  double GetLNumber(int32_t position) override;
  double GetDFirst(int32_t position) override;
  double GetDSecond(int32_t position) override;
  KyrStringW GetMaterial(int32_t position) override { return GetText(position, kInsMaterial); }
  double GetItemMass(int32_t position) override { return GetNumber(position, kInsItemMass); }
  KyrStringW GetDText(int32_t position) override { return GetText(position, kInsD); }
  KyrStringW GetType(int32_t position) override { return GetText(position, kInsType); }
  double GetUID(int32_t position) override;
  KyrStringW GetMark(int32_t position) override { return GetText(position, kInsMark); }
};

HRESULT RegisterInsertsTableClass();
HRESULT UnregisterInsertsTableClass();
