// Opening and indexing a standards-database table, the row tests and the filtered selection.
#include "kyDBTableWrapper.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "kytyp/IKyContext.h"
#include "kytyp/kyrDBId.h"

bool kyrTextIsNumber(const wchar_t* text, double* value) {
  if (!text) return false;
  while (std::iswspace(*text)) ++text;
  if (!*text) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text, &end);
  if (end == text) return false;
  while (std::iswspace(*end)) ++end;
  if (*end || !std::isfinite(v)) return false;
  if (value) *value = v;
  return true;
}

namespace {
// Traces print an id's bits as a signed decimal.
KyrStringW idText(const wchar_t* before, uint64_t id, const wchar_t* after) {
  KyrStringW text;
  text.Format(L"%s%I64i%s", before, static_cast<long long>(id), after);
  return text;
}
}  // namespace

// ---- DBTableWrapper ----

DBTableWrapper::DBTableWrapper(uint64_t id, const DBFieldName* fields, const KyrStringArray& extraColumns)
    : m_id(id), m_pFields(fields), m_extraColumns(extraColumns) {}

DBTableWrapper::~DBTableWrapper() {
  if (m_bAttached && gpKyContext) gpKyContext->DetachEventsSink(this);
  DropTable();
}

void DBTableWrapper::DropTable() {
  if (m_pTable) m_pTable->Release();
  m_pTable = nullptr;
}

DBTableWrapper* DBTableWrapper::Create(uint64_t id, const DBFieldName* fields, const KyrStringArray& extraColumns) {
  DBTableWrapper* wrapper = nullptr;
  try {
    wrapper = new DBTableWrapper(id, fields, extraColumns);
  } catch (const std::bad_alloc&) {
    wrapper = nullptr;
  }
  if (wrapper && !wrapper->Load()) {
    wrapper->Release();
    return nullptr;
  }
  if (wrapper && gpKyContext) wrapper->m_bAttached = SUCCEEDED(gpKyContext->AttachEventsSink(wrapper));
  kyrDebugReport(idText(L"DBTable wrapper created for table ", id, L""), kyrFlagsReport, kyrColourPlain, __FILE__,
                 __LINE__);
  return wrapper;
}

bool DBTableWrapper::Load() {
  if (m_pTable) return true;
  DBRef<IDBBrowser> browser(gpKyContext ? gpKyContext->getStandardsDatabase() : nullptr);
  IDBBrowser* pdBrowser = browser.get();
  if (!KYR_ASSERT(pdBrowser != 0)) return false;
  if (!pdBrowser->Open()) {
    KYR_TRACE_W(KYR_NO_CODE, L"Can't open database browser");
    return false;
  }
  DBRef<IDBElement> element(pdBrowser->GetElement(0, kyrDbIdToDouble(m_id), 4096));
  if (!element) {
    KYR_TRACE_W(KYR_NO_CODE, idText(L"Can't get table ", m_id, L" from database").c_str());
    return false;
  }
  DBRef<IDBTableCollection> tables(element->GetTables(1));
  IDBTableCollection* pdTables = tables.get();
  if (!KYR_ASSERT(pdTables != 0)) return false;
  DBRef<IDBTable> table(pdTables->GetTable(0, 0));
  IDBTable* pdTable = table.get();
  if (!KYR_ASSERT(pdTable != 0)) return false;

  KyrArray<const wchar_t*, const wchar_t*> names;
  for (const DBFieldName* f = m_pFields; f && f->iField != -1; ++f) names.Add(f->szColumn);
  for (const KyrStringW& extra : m_extraColumns) names.Add(extra.c_str());
  const bool f = pdTable->SelectColumns(names.GetData(), names.GetCount());
  if (!KYR_ASSERT(f)) return false;

  m_pTable = table.Detach();
  for (const DBFieldName* field = m_pFields; field && field->iField != -1; ++field) {
    if (field->iField >= m_icIndex.GetCount()) {
      const int32_t from = m_icIndex.GetCount();
      m_icIndex.SetSize(int64_t(field->iField) + 1);
      for (int32_t i = from; i < m_icIndex.GetCount(); ++i) m_icIndex[i] = -1;
    }
    m_icIndex[field->iField] = m_pTable->GetColumnIndex(field->szColumn);
  }
  kyrDebugReport(idText(L"DBTable wrapper successfully loaded table ", m_id, L""), kyrFlagsReport, kyrColourPlain,
                 __FILE__, __LINE__);
  return true;
}

IDBTable* DBTableWrapper::GetTable() {
  if (m_pTable) m_pTable->AddRef();
  return m_pTable;
}

int32_t DBTableWrapper::GetColumnIndex(int32_t field) const {
  const int32_t iColumn = field;
  if (!KYR_ASSERT(iColumn >= 0 && iColumn < m_icIndex.GetCount())) return -1;
  return m_icIndex[iColumn];
}

void DBTableWrapper::OnDatabaseChanged(int code) {
  if (code != kyNotifyStandardsChanged) return;
  DropTable();
  if (!Load()) KYR_TRACE_E(KYR_NO_CODE, idText(L"Failed reloading table ", m_id, L" on database change").c_str());
}

// ---- row tests ----

DBRowTest::DBRowTest(DBTableWrapper* wrapper, int32_t column) : m_pTable(wrapper ? wrapper->GetTable() : nullptr), m_iColumn(column) {}

DBRowTest::~DBRowTest() {
  if (m_pTable) m_pTable->Release();
}

double DBRowTest::Number(int32_t row) const { return m_pTable ? m_pTable->GetNumber(row, m_iColumn) : 0.0; }

const wchar_t* DBRowTest::Text(int32_t row) const {
  const wchar_t* text = m_pTable ? m_pTable->GetText(row, m_iColumn) : nullptr;
  return text ? text : L"";
}

namespace {
int32_t columnOf(DBTableWrapper* wrapper, int32_t field) { return wrapper ? wrapper->GetColumnIndex(field) : -1; }
bool isZero(double v) { return std::fabs(v) <= kDBTableTolerance; }
}  // namespace

TextEqualsTest::TextEqualsTest(DBTableWrapper* wrapper, int32_t field, const wchar_t* text)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_text(text) {}
bool TextEqualsTest::Test(int32_t row) const { return lstrcmpW(Text(row), m_text.c_str()) == 0; }

TextInListTest::TextInListTest(DBTableWrapper* wrapper, int32_t field, const KyrStringArray& texts)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_texts(texts) {}
bool TextInListTest::Test(int32_t row) const {
  const wchar_t* cell = Text(row);
  for (const KyrStringW& text : m_texts)
    if (lstrcmpW(cell, text.c_str()) == 0) return true;
  return false;
}

NumberEqualsTest::NumberEqualsTest(DBTableWrapper* wrapper, int32_t field, double value)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_value(value) {}
bool NumberEqualsTest::Test(int32_t row) const {
  const double cell = Number(row);
  return m_value - kDBTableTolerance <= cell && cell <= m_value + kDBTableTolerance;
}

NumberAtLeastTest::NumberAtLeastTest(DBTableWrapper* wrapper, int32_t field, double value)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_value(value) {}
bool NumberAtLeastTest::Test(int32_t row) const { return Number(row) >= m_value - kDBTableTolerance; }

NumberAtMostTest::NumberAtMostTest(DBTableWrapper* wrapper, int32_t field, double value)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_value(value) {}
bool NumberAtMostTest::Test(int32_t row) const { return Number(row) - kDBTableTolerance <= m_value; }

WholeNumberTest::WholeNumberTest(DBTableWrapper* wrapper, int32_t field, int32_t value)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_value(value) {}
bool WholeNumberTest::Test(int32_t row) const {
  if (m_value == 0) return true;
  // Truncation of a cell outside the integer range is undefined: such a cell is no type.
  const double cell = std::trunc(Number(row));
  if (!(cell > -2147483649.0 && cell < 2147483648.0)) return false;
  const int32_t n = int32_t(cell);
  return n == 0 || n == m_value;
}

WildcardTextTest::WildcardTextTest(DBTableWrapper* wrapper, int32_t field, const wchar_t* text)
    : DBRowTest(wrapper, columnOf(wrapper, field)), m_text(text) {}
bool WildcardTextTest::Test(int32_t row) const {
  const wchar_t* cell = Text(row);
  return lstrcmpW(cell, L"*") == 0 || m_text == L"*" || lstrcmpW(cell, m_text.c_str()) == 0;
}

NonZeroTest::NonZeroTest(DBTableWrapper* wrapper, int32_t field) : DBRowTest(wrapper, columnOf(wrapper, field)) {}
bool NonZeroTest::Test(int32_t row) const { return !isZero(Number(row)); }

ColumnNonZeroTest::ColumnNonZeroTest(DBTableWrapper* wrapper, int32_t column) : DBRowTest(wrapper, column) {}
bool ColumnNonZeroTest::Test(int32_t row) const { return m_iColumn == -1 || !isZero(Number(row)); }

// ---- DBFilteredTable ----

DBFilteredTable& DBFilteredTable::operator=(const DBFilteredTable& src) {
  if (this == &src) return *this;
  m_spWrapper = src.m_spWrapper;
  m_iiFilter = src.m_iiFilter;
  return *this;
}

HRESULT DBFilteredTable::Reset(DBTableWrapper* wrapper, const DBRowTest* test) {
  m_iiFilter.RemoveAll();
  if (!wrapper) return E_INVALIDARG;
  m_spWrapper = wrapper;
  DBRef<IDBTable> table(wrapper->GetTable());
  IDBTable* pDBTable = table.get();
  RETERRIF(!pDBTable, E_FAIL);
  const int32_t rows = pDBTable->GetRowCount();
  m_iiFilter.InitHashTable(uint64_t(rows > 0 ? rows : 1), true);
  for (int32_t row = 0; row < rows; ++row)
    if (!test || test->Test(row)) m_iiFilter.Add(row);
  return S_OK;
}

HRESULT DBFilteredTable::Refine(const DBRowTest& test) {
  if (m_iiFilter.IsEmpty()) return S_OK;
  // Walking from the end keeps the positions still to visit valid while rows go.
  KyrRawPosition pos = m_iiFilter.GetRawEndPosition(true);
  for (; pos.iLogical >= 0; --pos) {
    const int32_t* row = m_iiFilter.K(pos);
    if (!row) break;
    const int32_t value = *row;
    if (!test.Test(value)) m_iiFilter.RemoveKey(value);
  }
  pos.release();
  return S_OK;
}

int32_t DBFilteredTable::RowAt(int32_t position) {
  if (position < 0 || position >= m_iiFilter.GetCount()) return -1;
  // Packed, the insertion-order slots hold no holes: the slot of a position is the position.
  m_iiFilter.Pack(true);
  KyrRawPosition pos(position, position, 1, nullptr);
  const int32_t* row = m_iiFilter.K(pos);
  return row ? *row : -1;
}

double DBFilteredTable::GetNumber(int32_t position, int32_t field) {
  const int32_t idx = position;
  if (!KYR_ASSERT(idx >= 0 && idx < m_iiFilter.GetCount())) return 0.0;
  DBRef<IDBTable> table(m_spWrapper ? m_spWrapper->GetTable() : nullptr);
  if (!table) return 0.0;
  const int32_t row = RowAt(position);
  if (row < 0) {
    KYR_TRACE_W(KYR_NO_CODE, L"Can't get row from database by filter id");
    return 0.0;
  }
  return table->GetNumber(row, m_spWrapper->GetColumnIndex(field));
}

KyrStringW DBFilteredTable::GetText(int32_t position, int32_t field) {
  const int32_t idx = position;
  if (!KYR_ASSERT(idx >= 0 && idx < m_iiFilter.GetCount())) return KyrStringW();
  DBRef<IDBTable> table(m_spWrapper ? m_spWrapper->GetTable() : nullptr);
  if (!table) return KyrStringW();
  const int32_t row = RowAt(position);
  if (row < 0) {
    KYR_TRACE_W(KYR_NO_CODE, L"Can't get row from database by filter id");
    return KyrStringW();
  }
  return KyrStringW(table->GetText(row, m_spWrapper->GetColumnIndex(field)));
}

void DBFilteredTable::CollectNumbers(int32_t field, KyrRealArray& out) {
  out.RemoveAll();
  DBRef<IDBTable> table(m_spWrapper ? m_spWrapper->GetTable() : nullptr);
  if (!table) return;
  const int32_t column = m_spWrapper->GetColumnIndex(field);
  KyrHashsetEx<double, double> seen;
  m_iiFilter.forEachInOrder([&](const int32_t& row, const BYTE*) {
    const double v = table->GetNumber(row, column);
    if (seen.contains(v)) return;
    seen.Add(v);
    out.Add(v);
  });
}

void DBFilteredTable::CollectTexts(int32_t field, KyrStringArray& out) {
  out.RemoveAll();
  DBRef<IDBTable> table(m_spWrapper ? m_spWrapper->GetTable() : nullptr);
  if (!table) return;
  const int32_t column = m_spWrapper->GetColumnIndex(field);
  KyrHashsetEx<KyrStringW, const KyrStringW&> seen;
  m_iiFilter.forEachInOrder([&](const int32_t& row, const BYTE*) {
    const KyrStringW text(table->GetText(row, column));
    if (seen.contains(text)) return;
    seen.Add(text);
    out.Add(text);
  });
}

int32_t DBFilteredTable::FindNearest(const KyrArray<int32_t, int32_t>& fields, const KyrRealArray& values) {
  const int32_t iColumnsCount = fields.GetCount();
  if (!KYR_ASSERT(iColumnsCount >= 1)) return -1;
  const KyrRealArray& rValue = values;
  if (!KYR_ASSERT(rValue.GetCount() == iColumnsCount)) return -1;
  DBRef<IDBTable> table(m_spWrapper ? m_spWrapper->GetTable() : nullptr);
  if (!table) return -1;
  KyrArray<int32_t, int32_t> columns;
  for (int32_t field : fields) columns.Add(m_spWrapper->GetColumnIndex(field));

  int32_t best = -1;
  double bestDistance = 0;
  int32_t position = 0;
  bool done = false;
  m_iiFilter.forEachInOrder([&](const int32_t& row, const BYTE*) {
    if (done) return;
    double distance = 0;
    for (int32_t i = 0; i < iColumnsCount; ++i) distance += std::fabs(table->GetNumber(row, columns[i]) - values[i]);
    if (best < 0 || distance < bestDistance) {
      best = position;
      bestDistance = distance;
      if (distance <= kDBTableTolerance) done = true;
    }
    ++position;
  });
  return best;
}

HRESULT DBFilteredTable::ExtremeNumber(int32_t field, bool smallest, double& out) {
  KyrRealArray numbers;
  CollectNumbers(field, numbers);
  if (numbers.IsEmpty()) return E_FAIL;
  numbers.Sort(smallest);
  out = numbers[0];
  return S_OK;
}
