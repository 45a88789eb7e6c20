// The sample standards database of the browser tests.
#include "db_fixture.h"

namespace dbtest {

const char* const kSampleDatabase = R"SQL(
CREATE TABLE sample (d REAL, name TEXT, n INTEGER, note TEXT);
INSERT INTO sample VALUES
  (16, 'b', 3, NULL),
  (6, 'A', 1, '2.5d'),
  (NULL, 'a', 2, ' 12.5 '),
  (32, 'Б', 2, 'x');
INSERT INTO db_elements (id, kind, name, folder_id, comment, stamp) VALUES
  (0x4846EAFE0CFBC009, 0, 'Sample', 11, 'a comment', 42),
  (0x7FF8000000000001, 0, 'NaN bits', 12, NULL, 1),
  (0xBFBF9A6B50B0F27C, 0, 'Unknown bits', 12, NULL, 1),
  (0xAB, 601, 'Template B', 12, NULL, 1),
  (0xAC, 601, 'Template a', 11, NULL, 1),
  (0xAAA, 0, 'Broken', 12, NULL, 1);
INSERT INTO db_element_tables (element_id, number, sql_table, name) VALUES
  (0x4846EAFE0CFBC009, 0, 'sample', 'Parameters'),
  (0x4846EAFE0CFBC009, 1, 'sample', 'Sample'),
  (0xAAA, 1, 'no_such_table', 'Broken');
INSERT INTO db_documents (element_id, number, name, text, kind_flags) VALUES
  (0x4846EAFE0CFBC009, 1, 'Model', 'Version = 2', 67108864);
)SQL";

}  // namespace dbtest
