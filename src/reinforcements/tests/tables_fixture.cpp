// Test databases and the registration fixture of the table tests.
#include "tables_fixture.h"

#include <cstdlib>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyDocument.h"
#include "kyEmbeddedTable.h"
#include "kyGridTable.h"
#include "kyPlateTable.h"
#include "kyRodTable.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "testsupport/KyTestFiles.h"

namespace tabletest {

namespace {
// The settings document (the rebar standards list) comes from the build's data folder.
void useBuildData() {
  static const bool once = (::setenv("KYR_DATA_DIR", KYR_TEST_BINARY_DIR "/data", 1), true);
  (void)once;
}

// Rows in database order. Rows 4 is not recommended; rows 5 to 7 belong to the second standard.
const char* const kSampleSql = R"SQL(
CREATE TABLE bars (dHorizontalBar REAL, strStandard TEXT, strBarDesignation TEXT, mas1 REAL,
  strGostDesignation TEXT, strHorizontalBarDesignation TEXT, strRad TEXT, bDiameterIsRecomended INTEGER,
  bGost5781 INTEGER, bGostR52544 INTEGER);
INSERT INTO bars VALUES
  (10, 'S1', 'b10', 0.617, 'A', '10 A', '2.5d', 1, 1, 0),
  (12, 'S1', 'b12', 0.888, 'A', '12 A', '2.5dd', 1, 1, 0),
  (6,  'S1', 'b6',  0.222, 'B', '6 B',  '4',    1, 1, 0),
  (40, 'S1', 'b40', 9.87,  'B', '40 B', NULL,   1, 1, 0),
  (14, 'S1', 'b14', 1.21,  'A', '14 A', '2d',   0, 1, 0),
  (12, 'S2', 'c12', 0.888, 'a', '12 a', 'xd',   1, 0, 1),
  (9.999995, 'S2', 'c10', 0.617, 'C', '10 C', '1d', 1, 0, 1),
  (10.000005, 'S2', 'c10', 0.617, 'C', '10 C', '1d', 1, 0, 1);
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x4846EAFE0CFBC009, 0, 'bars', 11);
INSERT INTO db_element_tables (element_id, number, sql_table) VALUES (0x4846EAFE0CFBC009, 1, 'bars');

CREATE TABLE meshes (standard TEXT, reinforcement TEXT, "group" TEXT, type REAL, class TEXT, minD REAL, maxD REAL);
INSERT INTO meshes VALUES
  ('M2', 'work',    'hard',  0,   'A', 6,  40),
  ('M2', 'distrib', 'light', 3.7, 'B', 8,  20),
  ('M1', '*',       '*',     2,   'C', 10, 16),
  ('M2', 'work',    'light', 0,   'A', 4,  10);
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x49519532711484B5, 0, 'meshes', 11);
INSERT INTO db_element_tables (element_id, number, sql_table) VALUES (0x49519532711484B5, 1, 'meshes');

CREATE TABLE plates (material TEXT, standard TEXT, Designation TEXT, B REAL, t REAL, Density REAL);
INSERT INTO plates VALUES
  ('St3', 'P1', '100x8',  100.000004, 8, 7850),
  ('St3', 'P1', '100x10', 100.00002, 10, 7850),
  ('St3', 'P2', '90x9',   90, 9, 7850),
  ('St3', 'P2', '110x9',  110, 9, 7850);
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x50E40BB9BE8300CF, 0, 'plates', 12);
INSERT INTO db_element_tables (element_id, number, sql_table) VALUES (0x50E40BB9BE8300CF, 1, 'plates');

CREATE TABLE channel (UID TEXT, Mark TEXT, Type TEXT, Designation TEXT, Category TEXT, d TEXT, l TEXT,
  Standard TEXT, Material TEXT, Amount REAL, Item_Mass REAL);
INSERT INTO channel VALUES
  ('AB', 'K1', 'Loop',  'L-1', 'cat', '40x4', '120', 'ST', 'St3', 2, 0.5),
  ('1F', 'K1', 'Bar',   'B-1', 'cat', '40-4', 'x',   'ST', 'St3', 4, 1.5),
  ('AB', 'K2', 'Plate', 'P-1', 'cat', '40X4', '80',  'ST', 'St3', 1, 2.5),
  ('zz', 'K2', 'Bar',   'B-2', 'cat', '12',   '300', 'ST', 'St3', 3, 3.5);
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x4C8210989519D18F, 0, 'channel', 13);
INSERT INTO db_element_tables (element_id, number, sql_table) VALUES (0x4C8210989519D18F, 1, 'channel');
)SQL";
}  // namespace

std::string makeDatabase(const std::string& name, const std::string& sql) {
  useBuildData();
  return kyrtest::makeDatabase(name, kyrtest::shippedSchema() + sql);
}

const std::string& sampleDatabase() {
  static const std::string path = makeDatabase("sample.db", kSampleSql);
  return path;
}

std::string shippedDatabase() { return KYR_TEST_BINARY_DIR "/data/standards.db"; }

void useDatabase(const std::string& path, bool announce) {
  ::setenv("KYR_STANDARDS_DB", path.c_str(), 1);
  if (announce) kyrStandardsDatabaseChanged();
}

void TablesTest::SetUp() {
  useBuildData();
  useDatabase(sampleDatabase(), false);
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  RegisterRodTableClass();
  RegisterGridTableClass();
  ASSERT_EQ(RegisterPlateTableClass(), S_OK);
  ASSERT_EQ(RegisterInsertsTableClass(), S_OK);
}

void TablesTest::TearDown() {
  UnregisterRodTableClass();
  UnregisterGridTableClass();
  UnregisterPlateTableClass();
  UnregisterInsertsTableClass();
  activateAllStandards(false);
  kyrStopObjectManagers();
}

void TablesTest::activateAllStandards(bool all) { KySetParam(23001, KYRVariant(int32_t(all ? 1 : 0))); }

}  // namespace tabletest
