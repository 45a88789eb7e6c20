// Golden drawing: a checked-in drawing file holding objects of the platform's entity classes. Opened
// and saved again, every object must come back through its own reader and write the same class id,
// work id and stream bytes as stored.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "kyrnctl/IKyCombChainNotes.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrnctl/IKyMarks.h"
#include "kyrnctl/IKyNotes.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/IKyTable.h"
#include "kytyp/IKyDocument.h"
#include "golden_files.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using namespace streamtest;

constexpr const char* kDrawing = "drawing.kyd";

// class id, work id, stream bytes
using ObjectRow = std::tuple<std::string, std::string, std::string>;

std::string blob(sqlite3_stmt* st, int column) {
  const void* data = sqlite3_column_blob(st, column);
  return data ? std::string(static_cast<const char*>(data), size_t(sqlite3_column_bytes(st, column))) : std::string();
}

std::vector<ObjectRow> objectRows(const std::string& path) {
  std::vector<ObjectRow> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT class_id, work_id, data FROM objects ORDER BY seq", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(blob(st, 0), blob(st, 1), blob(st, 2));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

class GoldenDrawing : public KyDocumentTest {
 protected:
  void SetUp() override {
    // Naming a function of each area keeps the linker from dropping its registration.
    volatile auto keepDims = &kyrRegisterDimensions;
    volatile auto keepNotes = &kyrRegisterNotes;
    volatile auto keepComb = &kyrRegisterCombNote;
    volatile auto keepMarks = &kyrRegisterMarks;
    volatile auto keepTable = &kyrRegisterTable;
    (void)keepDims, (void)keepNotes, (void)keepComb, (void)keepMarks, (void)keepTable;
    KyDocumentTest::SetUp();
    std::string dir = ::testing::TempDir() + "kyrgoldenXXXXXX";
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    m_dir = dir;
  }
  void TearDown() override {
    KyDocumentTest::TearDown();
    std::filesystem::remove_all(m_dir);
  }

  template <class I>
  I* add(REFIID cls) {
    return face<I>(make(cls), cls);
  }

  // A few objects of each area, with values off their defaults.
  void fill() {
    IKyObject* lineObject = make(IID_IKyLine);
    face<IKyLine>(lineObject, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0));
    kyrPline3d pl;
    pl.addVertex(KyGePoint3d(0, 10, 0), 0.5, 1.0, 2.0);
    pl.addVertex(KyGePoint3d(50, 10, 0));
    pl.addVertex(KyGePoint3d(50, 40, 0));
    pl.setClosed(true);
    add<IKyPolyline>(IID_IKyPolyline)->set(pl);
    add<IKyCircle>(IID_IKyCircle)->set(KyGePoint3d(70, 30, 0), 8.0);
    add<IKyArc>(IID_IKyArc)->set(KyGePoint3d(80, 0, 0), KyGePoint3d(90, 10, 0), KyGePoint3d(100, 0, 0));
    add<IKyText>(IID_IKyText)->set(kyrText(L"Plan \u00DF", KyGePoint3d(0, -10, 0), 3.5));
    add<IKyPointMarker>(IID_IKyPointMarker)->setPoint(KyGePoint3d(5, 5, 0));

    IKyObject* dimObject = make(IID_IKyLinearDimension);
    IKyLinearDimension* dim = face<IKyLinearDimension>(dimObject, IID_IKyLinearDimension);
    dim->setDefPoint(0, KyGePoint3d(0, 0, 0));
    dim->setDefPoint(1, KyGePoint3d(100, 0, 0));
    dim->setDirection(KyGeVector3d::kXAxis);
    dim->setDimLinePoint(KyGePoint3d(50, -20, 0));
    KyrArray<KyGeometryParam> refs;
    KyGeometryParam ref;
    face<IKyDbEntity>(lineObject, IID_IKyDbEntity)->getGeometryParamAtPoint(ref, KyGePoint3d(100, 0, 0));
    refs.Add(ref);
    dim->attach(refs, true);
    face<IKyDimension>(dimObject, IID_IKyDimension)->setSuffix(L" mm");
    IKyRadialDimension* radial = add<IKyRadialDimension>(IID_IKyRadialDimension);
    radial->setCenter(KyGePoint3d(70, 30, 0));
    radial->setArcPoint(KyGePoint3d(78, 30, 0));
    IKyAngularDimension* angular = add<IKyAngularDimension>(IID_IKyAngularDimension);
    angular->setCenter(KyGePoint3d(0, 0, 0));
    angular->setDefPoint(0, KyGePoint3d(10, 0, 0));
    angular->setDefPoint(1, KyGePoint3d(0, 10, 0));
    angular->setArcPoint(KyGePoint3d(7, 7, 0));

    IKyBaseLeader* leader = add<IKyBaseLeader>(IID_IKyLeader);
    leader->addSegment(KyGePoint3d(20, 20, 0), KyGePoint3d(30, 30, 0), -1, 0, 2.5, -1.0, KyGeometryParam());
    IKyObject* noteObject = make(IID_IKyLeaderNote);
    IKyLeaderNote* note = face<IKyLeaderNote>(noteObject, IID_IKyLeaderNote);
    note->setTextPosition(KyGePoint3d(60, 60, 0));
    note->setText(0, L"Pos. 1");
    note->setText(1, L"2 pcs");
    note->addLeader(KyGePoint3d(50, 40, 0), KyGePoint3d(60, 60, 0), -1, 0, 2.5, -1.0, KyGeometryParam());
    IKyObject* combObject = make(IID_IKyCombNote);
    IKyBaseLeader* teeth = face<IKyBaseLeader>(combObject, IID_IKyBaseLeader);
    for (double x : {0.0, 20.0}) teeth->addSegment(KyGePoint3d(x, 0, 0), KyGePoint3d(x + 10, 15, 0), -1, 0, 0.0, 0.0, KyGeometryParam());
    IKyCombNote* comb = face<IKyCombNote>(combObject, IID_IKyCombNote);
    comb->setFirstPoint(KyGePoint3d(10, 15, 0));
    comb->setLastPoint(KyGePoint3d(40, 15, 0));
    comb->setText(0, L"3");

    IKyLinearNote* linear = add<IKyLinearNote>(IID_IKyLinearNote);
    linear->setLinePoints(KyGePoint3d(0, 50, 0), KyGePoint3d(40, 50, 0));
    linear->setText(0, L"above");
    linear->setText(1, L"below");
    IKyLayersNote* layers = add<IKyLayersNote>(IID_IKyLayersNote);
    layers->setFirstPoint(KyGePoint3d(10, 60, 0));
    layers->setSecondPoint(KyGePoint3d(20, 80, 0));
    layers->setText(L"screed 50\ninsulation 100");
    IKySectionMark* section = add<IKySectionMark>(IID_IKySectionMark);
    kyrPoint3dArray cut;
    cut.Add(KyGePoint3d(-10, 25, 0));
    cut.Add(KyGePoint3d(110, 25, 0));
    section->setPoints(cut);
    section->setText(L"1");
    add<IKyCaption>(IID_IKyCaption)->setText(L"Plan of level 1");
    IKyTable* table = add<IKyTable>(IID_IKyTable);
    table->setColCount(2);
    table->setRowCount(2);
    table->setCellText(0, 0, L"Mark");
    table->setCellText(1, 1, L"12.5");
  }

  std::string m_dir;
};

TEST_F(GoldenDrawing, EveryObjectIsReadAndWritesItsStoredBytes) {
  const std::string golden = goldenPath(kDrawing), copy = m_dir + "/in.kyd", saved = m_dir + "/out.kyd";
  const std::vector<ObjectRow> stored = objectRows(golden);
  ASSERT_FALSE(stored.empty());
  std::filesystem::copy_file(golden, copy);
  IKyDocument* doc = nullptr;
  ASSERT_EQ(S_OK, gpKyDocManager->openDocument(&doc, kyrUtf8ToWide(copy).c_str(), true, false));
  // An object kept as bytes would write them back unchanged whatever its reader does.
  EXPECT_EQ(0, doc->getUnreadableCount());
  EXPECT_EQ(int32_t(stored.size()), doc->getObjectCount());
  // Saving writes every object through its writer again.
  const HRESULT hr = doc->save(kyrUtf8ToWide(saved).c_str());
  doc->close();
  doc->Release();
  ASSERT_EQ(S_OK, hr);
  const std::vector<ObjectRow> again = objectRows(saved);
  ASSERT_EQ(stored.size(), again.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(std::get<0>(stored[i]), std::get<0>(again[i])) << "class id of object " << i;
    EXPECT_EQ(std::get<1>(stored[i]), std::get<1>(again[i])) << "work id of object " << i;
    EXPECT_EQ(hexOf(std::get<2>(stored[i])), hexOf(std::get<2>(again[i]))) << "bytes of object " << i;
  }
}

// Regenerates the drawing: run with --gtest_also_run_disabled_tests and a filter, only when the
// format is meant to change.
TEST_F(GoldenDrawing, DISABLED_Regenerate) {
  fill();
  gpKyObjManager->updateAll();
  ASSERT_EQ(0, m_doc->getUnreadableCount());
  const std::string saved = m_dir + "/drawing.kyd";
  ASSERT_EQ(S_OK, m_doc->save(kyrUtf8ToWide(saved).c_str()));
  ASSERT_TRUE(writeFileBytes(goldenPath(kDrawing), readFileBytes(saved)));
}
}  // namespace
