// Access to one standards-database table: the shared wrapper that opens and indexes it, the row
// tests of the filters, and the filtered selection every table object is built on.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrDBBrowser.h"
#include "kyrcore/kyrtempl.h"
#include "reinforcement/rfStandardTables.h"

// Numbers in the tables are compared within this.
inline constexpr double kDBTableTolerance = 1e-5;

// One entry of a table kind's field list; the list ends with {-1, L""}.
struct DBFieldName {
  int32_t iField;
  const wchar_t* szColumn;
};

// A reference to a database interface, taken over from whoever handed it out. (Database objects
// are not platform objects: the probing smart pointers do not take them.)
template <class T>
class DBRef {
 public:
  DBRef() = default;
  explicit DBRef(T* attached) : m_p(attached) {}
  DBRef(const DBRef&) = delete;
  DBRef& operator=(const DBRef&) = delete;
  ~DBRef() {
    if (m_p) m_p->Release();
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  T* m_p = nullptr;
};

// A new counted object, or null when memory is short (the objects' allocators throw).
template <class T, class... ARGS>
T* DBNewObject(ARGS&&... args) {
  try {
    return new T(std::forward<ARGS>(args)...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Reads a whole text as a decimal number (blanks around it allowed); false for anything else.
bool kyrTextIsNumber(const wchar_t* text, double* value = nullptr);

// One database table opened by element id, with the column of every field the module reads. It is
// shared by every table object of its kind and reloads its table when the database changes.
class DBTableWrapper : public IMObject, public IKyEventsSink {
 public:
  // A loaded wrapper, attached to the context's events; null when the table cannot be loaded.
  static DBTableWrapper* Create(uint64_t id, const DBFieldName* fields, const KyrStringArray& extraColumns);

  // True when a table is held afterwards; a held table is kept.
  bool Load();
  // A new reference to the loaded table, or null.
  IDBTable* GetTable();
  // -1 for a field number outside the index.
  int32_t GetColumnIndex(int32_t field) const;
  uint64_t GetId() const { return m_id; }
  bool IsLoaded() const { return m_pTable != nullptr; }

  void OnDatabaseChanged(int code);
  int priority() override { return 1; }
  HRESULT onNotify(int code, INT_PTR /*value1*/, INT_PTR /*value2*/) override {
    OnDatabaseChanged(code);
    return 0;
  }

 private:
  DBTableWrapper(uint64_t id, const DBFieldName* fields, const KyrStringArray& extraColumns);
  ~DBTableWrapper() override;
  void DropTable();

  uint64_t m_id;
  const DBFieldName* m_pFields;
  KyrStringArray m_extraColumns;
  IDBTable* m_pTable = nullptr;
  KyrArray<int32_t, int32_t> m_icIndex;
  bool m_bAttached = false;
};
typedef MObjPtr<DBTableWrapper> DBTableWrapperPtr;

// A test of one database row. The test keeps its own reference to the table it reads; with no table
// every cell reads 0 or "".
class DBRowTest {
 public:
  virtual ~DBRowTest();
  virtual bool Test(int32_t row) const = 0;

 protected:
  DBRowTest() = default;
  DBRowTest(DBTableWrapper* wrapper, int32_t column);
  DBRowTest(const DBRowTest&) = delete;
  DBRowTest& operator=(const DBRowTest&) = delete;
  double Number(int32_t row) const;
  const wchar_t* Text(int32_t row) const;  // never null

  IDBTable* m_pTable = nullptr;
  int32_t m_iColumn = -1;
};

class TextEqualsTest : public DBRowTest {
 public:
  TextEqualsTest(DBTableWrapper* wrapper, int32_t field, const wchar_t* text);
  bool Test(int32_t row) const override;

 private:
  KyrStringW m_text;
};

class TextInListTest : public DBRowTest {
 public:
  TextInListTest(DBTableWrapper* wrapper, int32_t field, const KyrStringArray& texts);
  bool Test(int32_t row) const override;

 private:
  const KyrStringArray& m_texts;  // the caller's list outlives the test
};

class NumberEqualsTest : public DBRowTest {
 public:
  NumberEqualsTest(DBTableWrapper* wrapper, int32_t field, double value);
  bool Test(int32_t row) const override;

 private:
  double m_value;
};

class NumberAtLeastTest : public DBRowTest {
 public:
  NumberAtLeastTest(DBTableWrapper* wrapper, int32_t field, double value);
  bool Test(int32_t row) const override;

 private:
  double m_value;
};

class NumberAtMostTest : public DBRowTest {
 public:
  NumberAtMostTest(DBTableWrapper* wrapper, int32_t field, double value);
  bool Test(int32_t row) const override;

 private:
  double m_value;
};

// A type 0 on either side stands for every type.
class WholeNumberTest : public DBRowTest {
 public:
  WholeNumberTest(DBTableWrapper* wrapper, int32_t field, int32_t value);
  bool Test(int32_t row) const override;

 private:
  int32_t m_value;
};

// "*" on either side matches.
class WildcardTextTest : public DBRowTest {
 public:
  WildcardTextTest(DBTableWrapper* wrapper, int32_t field, const wchar_t* text);
  bool Test(int32_t row) const override;

 private:
  KyrStringW m_text;
};

class NonZeroTest : public DBRowTest {
 public:
  NonZeroTest(DBTableWrapper* wrapper, int32_t field);
  bool Test(int32_t row) const override;
};

// By raw column index; column -1 (not found) passes every row.
class ColumnNonZeroTest : public DBRowTest {
 public:
  ColumnNonZeroTest(DBTableWrapper* wrapper, int32_t column);
  bool Test(int32_t row) const override;
};

class BothTest : public DBRowTest {
 public:
  BothTest(const DBRowTest& first, const DBRowTest& second) : m_first(first), m_second(second) {}
  bool Test(int32_t row) const override { return m_first.Test(row) && m_second.Test(row); }

 private:
  const DBRowTest& m_first;
  const DBRowTest& m_second;
};

// Names other parts of the system use.
typedef NumberAtLeastTest DBMinValueFilter;
typedef NumberAtMostTest DBMaxValueFilter;
typedef BothTest DBFilterPair;

// A shared wrapper plus the ordered selection of its rows that the filters left.
class DBFilteredTable {
 public:
  DBFilteredTable() = default;
  DBFilteredTable(const DBFilteredTable& src) : m_spWrapper(src.m_spWrapper), m_iiFilter(src.m_iiFilter) {}
  DBFilteredTable& operator=(const DBFilteredTable& src);
  virtual ~DBFilteredTable() = default;

  // Selects every row of the wrapper's table (that passes the test), in row order.
  HRESULT Reset(DBTableWrapper* wrapper, const DBRowTest* test = nullptr);
  // Removes every selected row that fails the test; the others keep their order. Always S_OK.
  HRESULT Refine(const DBRowTest& test);
  HRESULT ApplyFilter(const DBRowTest& test) { return Refine(test); }
  int32_t GetCount() const { return m_iiFilter.GetCount(); }
  // The database row at a position; -1 when there is none.
  int32_t RowAt(int32_t position);
  double GetNumber(int32_t position, int32_t field);
  KyrStringW GetText(int32_t position, int32_t field);
  // Distinct cells of the selection in order of first occurrence.
  void CollectNumbers(int32_t field, KyrRealArray& out);
  void CollectTexts(int32_t field, KyrStringArray& out);
  // The position of the first row with the smallest sum of |cell - value| over the fields; -1 when
  // nothing is selected or the lists are empty or of different lengths.
  int32_t FindNearest(const KyrArray<int32_t, int32_t>& fields, const KyrRealArray& values);
  // The smallest (or largest) distinct number of the field; E_FAIL, out untouched, when none.
  HRESULT ExtremeNumber(int32_t field, bool smallest, double& out);
  DBTableWrapper* GetWrapper() const { return m_spWrapper.p; }

 protected:
  DBTableWrapperPtr m_spWrapper;
  KyrHashsetEx<int32_t, int32_t> m_iiFilter;
};
