// Bars made through the objects manager, outside any document, with the shipped rebar tables.
#pragma once

#include <string>
#include <vector>

#include "kyRod.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"
#include "rod_records_fixture.h"
#include "tables_fixture.h"

namespace rodtest {

class BarTest : public tabletest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    tabletest::useDatabase(tabletest::shippedDatabase());
    ASSERT_EQ(RegisterRodClasses(), S_OK);
    ASSERT_EQ(RegisterClampClass(), S_OK);
    ASSERT_EQ(RegisterDotClass(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    m_keep.clear();
    if (m_doc) {
      m_doc->close();
      m_doc->Release();
      m_doc = nullptr;
    }
    UnregisterDotClass();
    UnregisterClampClass();
    UnregisterRodClasses();
    tabletest::useDatabase(tabletest::sampleDatabase());
    TablesTest::TearDown();
  }

 public:
  // A straight bar of two knots, or of the class given.
  VeskRod* bar(double diameter, REFIID cls = CLSID_ReinforcementBar) {
    m_keep.emplace_back(gpKyObjManager->createObject(cls, 0), false);
    VeskRod* rod = VeskRod::FromObject(m_keep.back());
    EXPECT_TRUE(rod);
    rod->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, diameter);
    rod->addKnot(KyGePoint3d(0, 0, 0));
    rod->addKnot(KyGePoint3d(1000, 0, 0));
    return rod;
  }
  // The same in the document, from one knot to the other.
  VeskRod* placedBar(double diameter, const KyGePoint3d& from, const KyGePoint3d& to) {
    VeskRod* rod = bar(diameter);
    rod->setKnot(0, from);
    rod->setKnot(1, to);
    EXPECT_GE(gpKyObjManager->addToDocument(m_keep.back(), m_doc), 0);
    // Entering the document gave it the standard's defaults.
    rod->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, diameter);
    gpKyObjManager->updateAll();
    return rod;
  }
  static IKyObject* object(VeskRod* rod) { return static_cast<IKyObject*>(static_cast<IVeskRod*>(rod)); }

  IKyDocument* m_doc = nullptr;
  std::vector<MObjPtr<IKyObject>> m_keep;
};

// Collects the names of the changed properties it is told.
struct Heard : IKyPropertyObserver {
  void OnPropertyChanged(const wchar_t* name, DWORD) override { names.push_back(name); }
  std::vector<std::wstring> names;
};
}  // namespace rodtest
