// Standards databases for the table tests, written with SQLite directly, and the fixture that
// registers the table classes with a running objects manager.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kytyp/IKyObjectsManager.h"
#include "reinforcement/rfStandardTables.h"
#include "testsupport/KyTestFiles.h"

namespace tabletest {

// A database file in the test's scratch folder: the shipped schema followed by the given SQL.
std::string makeDatabase(const std::string& name, const std::string& sql);
using kyrtest::writeFile;
// The small database most tests read (bars, meshes, plates and inserts of known rows).
const std::string& sampleDatabase();
// The database built from the shipped SQL.
std::string shippedDatabase();
// Points the platform at another database file and announces the change.
void useDatabase(const std::string& path, bool announce = true);

// The table classes registered for the test; everything the module made is gone afterwards.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new table through the objects manager, as callers make it; null when the creation failed.
  template <class I, const IID* piid>
  MComQIPtr<I, piid> create() {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(*piid, 0), false);
    return MComQIPtr<I, piid>(object.p);
  }
  IVeskRodTablePtr rods() { return create<IVeskRodTable, &IID_IVeskRodTable>(); }
  IVeskGridTablePtr grids() { return create<IVeskGridTable, &IID_IVeskGridTable>(); }
  IVeskPlateTablePtr plates() { return create<IVeskPlateTable, &IID_IVeskPlateTable>(); }
  IRFInsertsTablePtr inserts() { return create<IRFInsertsTable, &IID_IRFInsertsTable>(); }
  // Makes the "[All]" entry (index 1 of the shipped list, where the default standard left it) the active rebar standard.
  static void activateAllStandards(bool all);
};

}  // namespace tabletest
