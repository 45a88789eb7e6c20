// The bar entity: length texts, announcements, faces, records of every layout, the sketch mode,
// the double click, mirroring, the path along a bar, the frame's knot distributions and the updater.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kyRod.h"
#include "kyRodResources.h"
#include "kyRodUpdater.h"
#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyEntityHandOver.h"
#include "kyui/kyui_driver.h"
#include "testsupport/KyDrawingRoundTrip.h"
#include "module/rfDeferredEraser.h"
#include "module/rfModuleEntry.h"
#include "module/rfResources.h"
#include "rod_records_fixture.h"
#include "tables_fixture.h"

namespace {

std::wstring str(const KyrStringW& s) { return s.c_str(); }

struct Heard : IKyPropertyObserver {
  void OnPropertyChanged(const wchar_t* name, DWORD) override { names.push_back(name); }
  std::vector<std::wstring> names;
};

TEST(RodLengthText, FormatsAndParsesDiameterMultiples) {
  EXPECT_EQ(str(FormatRodLengthText(0.0, 1.0)), L"d");
  EXPECT_EQ(str(FormatRodLengthText(0.0, 2.5)), L"2.5d");
  EXPECT_EQ(str(FormatRodLengthText(-2.5, 3.0)), L"2.5d");
  EXPECT_EQ(str(FormatRodLengthText(-1.0, 3.0)), L"d");
  EXPECT_EQ(str(FormatRodLengthText(12.34, 3.0)), L"12.34");
  EXPECT_EQ(str(FormatRodLengthText(120.0, 3.0)), L"120");

  const struct {
    const wchar_t* text;
    HRESULT hr;
    double value;
  } cases[] = {{L"5 d", S_OK, -5.0}, {L"D", S_OK, -1.0},      {L"120", S_OK, 120.0}, {L"", S_OK, 1.0},
               {L" 2d\t", S_OK, -2.0}, {L"-5", DISP_E_OVERFLOW, 7.0}, {L"word", DISP_E_TYPEMISMATCH, 7.0},
               {L"5dd", DISP_E_TYPEMISMATCH, 7.0}};
  for (const auto& c : cases) {
    double value = 7.0;  // a failure leaves it alone
    EXPECT_EQ(ParseRodLengthText(c.text, value), c.hr) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

class RodEntityTest : public tabletest::TablesTest {
 protected:
  void SetUp() override {
    volatile auto keepDimensions = &kyrRegisterDimensions;
    (void)keepDimensions;
    TablesTest::SetUp();
    tabletest::useDatabase(tabletest::shippedDatabase());
    kyrRegisterDimensions(gpKyObjManager);
    ASSERT_EQ(RegisterRodClasses(), S_OK);
    ASSERT_EQ(RegisterClampClass(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    KyUiDriver::instance().clear();
    if (DeferredEraser* eraser = PeekDeferredEraser()) eraser->onCommandFinished();
    m_keep.clear();
    if (m_doc) {
      m_doc->close();
      m_doc->Release();
    }
    UnregisterClampClass();
    UnregisterRodClasses();
    tabletest::useDatabase(tabletest::sampleDatabase());
    TablesTest::TearDown();
  }

  // A bar made through the manager, in the document unless asked otherwise.
  VeskRod* make(REFIID cls, std::initializer_list<KyGePoint3d> knots, bool inDocument = true) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    EXPECT_TRUE(object);
    VeskRod* rod = VeskRod::FromObject(object);
    EXPECT_TRUE(rod);
    rod->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, 10.0);
    for (const KyGePoint3d& p : knots) rod->addKnot(p);
    if (inDocument) {
      EXPECT_GE(gpKyObjManager->addToDocument(object, m_doc), 0);
    }
    m_keep.push_back(object);
    gpKyObjManager->updateAll();
    return rod;
  }
  VeskRod* bar(std::initializer_list<KyGePoint3d> knots, bool inDocument = true) {
    return make(CLSID_ReinforcementBar, knots, inDocument);
  }
  static IKyObject* object(VeskRod* rod) { return static_cast<IKyObject*>(static_cast<IVeskRod*>(rod)); }
  // The record as it stands, read back into a new bar (or the object it hands over to).
  MObjPtr<IKyObject> readBack(IKyrStream* s, HRESULT& hr) {
    MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_ReinforcementBar, 0), false);
    VeskRod* rod = VeskRod::FromObject(made);
    s->seek(0, KYRSTREAM_SEEK_BEGIN);
    hr = rod->onRead(s);
    if (IKyObject* standIn = kyrTakeHandOver(static_cast<IKyEntity*>(rod))) return MObjPtr<IKyObject>(standIn, false);
    return made;
  }
  // The same, kept for the test.
  VeskRod* readRod(IKyrStream* s, HRESULT& hr) {
    m_keep.push_back(readBack(s, hr));
    return VeskRod::FromObject(m_keep.back());
  }
  static MObjPtr<IKyrStream> stream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }
  int dimensionsOf(REFIID iid) {
    int n = 0;
    for (int32_t i = 0; i < m_doc->getObjectCount(); ++i) (void)i;
    kyrWorkIDArray ids;
    SelectOptions all;
    gpKyObjManager->getObjectsByFilter(ids, all);
    for (const kyrWorkID& id : ids) n += gpKyObjManager->isKindOf(id, iid) ? 1 : 0;
    return n;
  }

  IKyDocument* m_doc = nullptr;
  std::vector<MObjPtr<IKyObject>> m_keep;
};

TEST_F(RodEntityTest, SettersAnnounceOnlyWhatChanged) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}});
  Heard heard;
  rod->addObserver(&heard);
  EXPECT_EQ(rod->setExtension(1, 50.0), S_OK);
  EXPECT_EQ(rod->setExtension(1, 50.0), S_FALSE);
  EXPECT_EQ(rod->setAnkerRadius(0, 20.0), S_OK);
  EXPECT_EQ(rod->SetBendFactor(0.4), DISP_E_OVERFLOW);
  EXPECT_EQ(rod->SetView(5), E_INVALIDARG);
  EXPECT_EQ(rod->SetView(kRodViewSketch), S_OK);
  EXPECT_TRUE(rod->AreSegmentsOutdated());
  EXPECT_EQ(rod->addKnot({1000, 500, 0}), S_OK);  // an append says nothing
  EXPECT_EQ(rod->addKnot({500, 100, 0}, 1), S_OK);
  EXPECT_EQ(rod->delKnot(5), DISP_E_BADINDEX);
  rod->removeObserver(&heard);
  const std::vector<std::wstring> expected = {L"End release", L"Mass", L"Start anker radius", L"Mass", L"View",
                                              L"Mass", L"Length", L"Designation"};
  EXPECT_EQ(heard.names, expected);
  EXPECT_EQ(rod->getKnotsCount(), 4);
}

TEST_F(RodEntityTest, FacesAndClassIdentities) {
  VeskRod* plain = bar({{0, 0, 0}, {1000, 0, 0}});
  VeskRod* clamp = make(CLSID_ReinforcementClamp, {{0, 0, 0}, {300, 0, 0}, {300, 300, 0}});
  void* part = nullptr;
  EXPECT_EQ(object(plain)->QueryInterface(IID_IVeskClamp, &part), E_NOINTERFACE);
  EXPECT_EQ(object(plain)->QueryInterface(IID_IVeskReFrame, &part), E_NOINTERFACE);
  IVeskRodPtr asRod(object(clamp));
  ASSERT_TRUE(asRod);
  EXPECT_EQ(asRod->getKnotsCount(), 3);
  EXPECT_TRUE(IsEqualIID(object(clamp)->getClassID(), IID_IVeskClamp));
  EXPECT_EQ(clamp->getAxisMethod(), 0);
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(object(plain));
  ASSERT_TRUE(pline);
  EXPECT_EQ(pline->GetPolyline().numVerts(), 2);
  MComQIPtr<IKyGeometry, &IID_IKyGeometry> geometry(object(plain));
  ASSERT_TRUE(geometry);
  KyrEntityGeometry line;
  line = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(geometry->setGeometry(line), E_ACCESSDENIED);
  EXPECT_TRUE(plain->IsStraightBar());
  EXPECT_FALSE(clamp->IsStraightBar());
  // Outside a document a bar in the outline view draws its axis only.
  VeskRod* loose = bar({{0, 0, 0}, {100, 0, 0}}, false);
  EXPECT_FALSE(loose->GetHostObject());
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  ASSERT_EQ(loose->onDraw(builder), S_OK);
  ASSERT_EQ(builder->getGeometry().GetSize(), 1);
  EXPECT_EQ(builder->getGeometry()[0].geometryType(), kKyrPolyline);
  EXPECT_EQ(loose->onDraw(nullptr), E_INVALIDARG);
  ASSERT_EQ(plain->onDraw(builder), S_OK);
  EXPECT_GT(builder->getGeometry().GetSize(), 1);
  KyContextMenuItemArray menu;
  plain->getContextMenu(menu);
  ASSERT_EQ(menu.GetSize(), 2);
  EXPECT_EQ(str(menu[1].m_sCaption), L"Specify sketch view");
  // Properties come only from another bar; the view comes with them, as its property.
  IKyObject* path = nullptr;
  ASSERT_EQ(CreateVeskRodTrajectory(&path), S_OK);
  MObjPtr<IKyObject> noBar(path, false);
  EXPECT_EQ(plain->CopyRodProperties(noBar, 0x1000000), E_NOINTERFACE);
  clamp->SetView(kRodViewFilled);
  EXPECT_EQ(plain->CopyRodProperties(object(clamp), 0), S_OK);
  EXPECT_EQ(plain->GetView(), kRodViewFilled);
  plain->SetView(kRodViewOutline);
  EXPECT_EQ(plain->CopyRodProperties(object(clamp), 0x1000000), S_OK);
  EXPECT_EQ(plain->GetView(), kRodViewFilled);
  kyrIntArray ids;
  ids.Add(7);
  plain->getParameterIds(ids);
  EXPECT_EQ(ids.GetSize(), 5);
  EXPECT_EQ(ids[0], 30021);
}

TEST_F(RodEntityTest, CurrentRecordKeepsTheSketchAndOlderMajorsReadWithout) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 400, 0}});
  rod->SetView(kRodViewFilled);
  rod->setOffset(5.0);
  RodGeometryArray sketch;
  sketch.Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 10, 0))));
  EXPECT_EQ(rod->SetSketchGeometry(sketch), S_OK);
  EXPECT_EQ(rod->SetSketchGeometry(sketch), S_FALSE);
  MObjPtr<IKyrStream> s = stream();
  ASSERT_EQ(rod->onWrite(s), S_OK);
  HRESULT hr = E_FAIL;
  VeskRod* back = readRod(s, hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(back->GetView(), kRodViewFilled);
  EXPECT_EQ(back->GetSketchGeometry().GetSize(), 1);
  EXPECT_DOUBLE_EQ(back->getOffset(), 5.0);
  EXPECT_EQ(back->getKnotsCount(), 3);

  // 4.0 and 3.0 carry no sketch; a stored view outside 0..4 reads as the outline.
  for (WORD major : {WORD(4), WORD(3)}) {
    MObjPtr<IKyrStream> older = stream();
    rodrecords::writeBar4(older, *rod, major, 0, 7);
    back = readRod(older, hr);
    ASSERT_EQ(hr, S_OK) << major;
    EXPECT_TRUE(back->GetSketchGeometry().IsEmpty());
    EXPECT_EQ(back->GetView(), kRodViewOutline);
    EXPECT_EQ(back->getKnotsCount(), 3);
  }
  MObjPtr<IKyrStream> newer = stream();
  rodrecords::writeBar4(newer, *rod, 5, 0, 2);
  readBack(newer, hr);
  EXPECT_EQ(hr, HRESULT(0x8004BA10));
}

TEST_F(RodEntityTest, WriterAnswersAFailedBlock) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}});
  for (int n = 1; n < 12; ++n) {
    MObjPtr<IKyrStream> s = stream();
    s->setFailAfterPuts(n);
    EXPECT_TRUE(FAILED(rod->onWrite(s))) << n;
  }
}

TEST_F(RodEntityTest, FlatRecordsOfMajorsOneAndTwo) {
  HRESULT hr = E_FAIL;
  rodrecords::Flat2 r;
  r.minor = 3;
  r.showsAxis = false;
  r.flags = 0x2000 | 0x20;
  MObjPtr<IKyrStream> s = stream();
  rodrecords::writeFlat2(s, r);
  VeskRod* back = readRod(s, hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(back->GetView(), kRodViewOutlineNoAxis);
  EXPECT_TRUE(back->GetOutlineOption());
  EXPECT_TRUE(back->GetShowBlanket());
  EXPECT_EQ(back->getKnotsCount(), 3);
  EXPECT_DOUBLE_EQ(back->GetDiameter(), 12.0);
  EXPECT_EQ(str(back->GetPosition()), L"P1");

  kyrWorkIDArray segments;
  segments.Add(kyrWorkID(KYR_GUID("11111111-2222-3333-4444-555555555555")));
  MObjPtr<IKyrStream> one = stream();
  rodrecords::writeFlat1(one, 0x20 | (1u << 16), segments);
  back = readRod(one, hr);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(back->GetView(), kRodViewFilled);
  EXPECT_TRUE(back->GetShowBlanket());
  EXPECT_EQ(back->SegmentObjectIds().GetSize(), 1);
  EXPECT_EQ(back->getKnotsCount(), 2);
}

TEST_F(RodEntityTest, FrameRecordTurnsTheBarIntoAFrame) {
  rodrecords::Flat2 r;
  r.flags = 0x1000;
  r.horizontalCount = 3;
  r.knotIds.Add(kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001")));
  r.knotIds.Add(kyrWorkID());
  r.knotIds.Add(kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000003")));
  MObjPtr<IKyrStream> s = stream();
  rodrecords::writeFlat2(s, r);
  HRESULT hr = E_FAIL;
  MObjPtr<IKyObject> read = readBack(s, hr);
  ASSERT_EQ(hr, S_OK);
  auto* frame = dynamic_cast<VeskReFrame*>(VeskRod::FromObject(read));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetHorizontalCount(), 3);
  EXPECT_EQ(frame->GetKnotDistributionId(2), r.knotIds[2]);
  EXPECT_TRUE(frame->GetKnotDistributionId(1).IsNull());
  EXPECT_TRUE(frame->GetKnotDistributionId(7).IsNull());

  // The frame writes its record again and reads it back the same.
  MObjPtr<IKyrStream> again = stream();
  ASSERT_EQ(frame->onWrite(again), S_OK);
  auto* second = dynamic_cast<VeskReFrame*>(readRod(again, hr));
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetKnotDistributionId(0), r.knotIds[0]);
  EXPECT_EQ(second->GetHorizontalCount(), 3);

  // Knot blocks of a frame record carry the distribution before the bend: a frame built by the
  // pulley construction keeps its bends.
  r.method = 0;
  MObjPtr<IKyrStream> pulley = stream();
  rodrecords::writeFlat2(pulley, r);
  auto* pulleyFrame = dynamic_cast<VeskReFrame*>(readRod(pulley, hr));
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(pulleyFrame);
  EXPECT_DOUBLE_EQ(pulleyFrame->model().getKnotData(1)->m_rBend, 25.0);
  EXPECT_EQ(pulleyFrame->GetKnotDistributionId(2), r.knotIds[2]);

  // A frame record of major 3 is refused before anything is read.
  MObjPtr<IKyrStream> newer = stream();
  rodrecords::writeFlat2(newer, r, 3);
  newer->seek(0, KYRSTREAM_SEEK_BEGIN);
  EXPECT_EQ(second->onRead(newer), HRESULT(0x8004BA10));
  EXPECT_EQ(second->GetHorizontalCount(), 3);
}

TEST_F(RodEntityTest, FrameInADrawingIsReopenedAsAFrame) {
  rodrecords::Flat2 r;
  r.flags = 0x1000;
  r.horizontalCount = 2;
  MObjPtr<IKyrStream> s = stream();
  rodrecords::writeFlat2(s, r);
  // A bar of the drawing reads the frame record: the frame takes its place under the bar's class.
  VeskRod* rod = bar({{0, 0, 0}, {100, 0, 0}});
  const kyrWorkID id = object(rod)->ID();
  {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object(rod));
    ASSERT_TRUE(db);
    s->seek(0, KYRSTREAM_SEEK_BEGIN);
    ASSERT_EQ(db->read(s), S_OK);
  }
  m_keep.clear();
  {
    MObjPtr<IKyObject> now(gpKyObjManager->getObject(id), false);
    auto* frame = dynamic_cast<VeskReFrame*>(VeskRod::FromObject(now));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getKnotsCount(), 3);
  }
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);
  MObjPtr<IKyObject> reopened(gpKyObjManager->getObject(id), false);
  auto* frame = dynamic_cast<VeskReFrame*>(VeskRod::FromObject(reopened));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetHorizontalCount(), 2);
  EXPECT_TRUE(gpKyObjManager->isKindOf(id, IID_IVeskRod));

  // A copy is a frame too, and stays one in the drawing.
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(reopened.p);
  ASSERT_TRUE(db);
  MObjPtr<IKyObject> copy;
  ASSERT_EQ(db->clone(&copy.p), S_OK);
  ASSERT_TRUE(dynamic_cast<VeskReFrame*>(VeskRod::FromObject(copy)));
  ASSERT_GE(gpKyObjManager->addToDocument(copy, m_doc), 0);
  const kyrWorkID copyId = copy->ID();
  copy = MObjPtr<IKyObject>();
  reopened = MObjPtr<IKyObject>();
  db = nullptr;
  ASSERT_EQ(kyrTestSaveAndReopen(m_doc), S_OK);
  EXPECT_EQ(m_doc->getUnreadableCount(), 0);
  MObjPtr<IKyObject> copyAgain(gpKyObjManager->getObject(copyId), false);
  EXPECT_TRUE(dynamic_cast<VeskReFrame*>(VeskRod::FromObject(copyAgain)));
}

TEST_F(RodEntityTest, TruncatedRecordsFailCleanly) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 400, 0}});
  rodrecords::Flat2 frame;
  frame.flags = 0x1000;
  frame.minor = 3;
  std::vector<MObjPtr<IKyrStream>> whole;
  whole.push_back(stream());
  rod->onWrite(whole.back());
  whole.push_back(stream());
  rodrecords::writeFlat2(whole.back(), frame);
  whole.push_back(stream());
  rodrecords::writeFlat1(whole.back(), 0, kyrWorkIDArray());
  for (const MObjPtr<IKyrStream>& full : whole) {
    const std::vector<BYTE> bytes(full->buffer(), full->buffer() + full->size());
    for (size_t cut = 0; cut + 1 < bytes.size(); cut += 7) {
      MObjPtr<IKyrStream> s = stream();
      s->setBuffer(bytes.data(), int64_t(cut));
      HRESULT hr = S_OK;
      readBack(s, hr);
      EXPECT_TRUE(FAILED(hr)) << cut << " of " << bytes.size();
    }
  }
}

TEST_F(RodEntityTest, PathRecordOfANewerMajorLeavesThePath) {
  kyrPline3d path;
  path.addVertex({0, 0, 0});
  path.addVertex({100, 0, 0});
  MObjPtr<IKyrStream> s = stream();
  rodrecords::writePath(s, 1, path, 6.0);
  VeskRodTrajectory trajectory;
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  ASSERT_EQ(trajectory.read(s), S_OK);
  EXPECT_DOUBLE_EQ(trajectory.getLength(), 100.0);
  MObjPtr<IKyrStream> newer = stream();
  path.addVertex({100, 100, 0});
  rodrecords::writePath(newer, 2, path, -6.0);
  newer->seek(0, KYRSTREAM_SEEK_BEGIN);
  EXPECT_EQ(trajectory.read(newer), E_FAIL);
  EXPECT_DOUBLE_EQ(trajectory.getLength(), 100.0);
  EXPECT_DOUBLE_EQ(trajectory.offset(), 6.0);
}

TEST_F(RodEntityTest, SketchModeKeepsOneDimensionPerAxisSegment) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {2000, 600, 0}});
  ASSERT_EQ(rod->SetView(kRodViewSketch), S_OK);
  gpKyObjManager->updateAll();
  ASSERT_EQ(rod->SegmentObjectIds().GetSize(), 5);
  for (int k = 0; k < 5; ++k)
    EXPECT_TRUE(gpKyObjManager->isKindOf(rod->SegmentObjectIds()[k], k % 2 ? kArcDimIid : kLinearDimIid)) << k;
  {
    MObjPtr<IKyObject> first = rod->GetSegmentObject(0);
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(first.p);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->getOwner(), object(rod)->ID());
  }
  // The same object again at its index changes nothing.
  {
    MObjPtr<IKyObject> same = rod->GetSegmentObject(2);
    EXPECT_EQ(rod->SetSegmentObject(2, same), S_FALSE);
  }
  // Erased, the bar takes its dimensions along; an undo puts all of them back.
  const kyrWorkID id = object(rod)->ID();
  {
    KyrUndoStepScope step(L"ERASE");
    ASSERT_EQ(gpKyObjManager->eraseObject(id), S_OK);
    gpKyObjManager->updateAll();
  }
  EXPECT_EQ(dimensionsOf(kDimIid), 0);
  ASSERT_EQ(m_doc->undo(), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_EQ(dimensionsOf(kDimIid), 5);
  m_keep.clear();
  MObjPtr<IKyObject> back(gpKyObjManager->getObject(id), false);
  m_keep.push_back(back);
  rod = VeskRod::FromObject(back);
  ASSERT_TRUE(rod);
  // Three segments left: the two extra dimensions go.
  kyrPline3d straight;
  straight.addVertex({0, 0, 0});
  straight.addVertex({1000, 0, 0});
  ASSERT_EQ(rod->SetAxisPolyline(straight), S_OK);
  gpKyObjManager->updateAll();
  ASSERT_EQ(rod->SegmentObjectIds().GetSize(), 5);
  for (int k = 1; k < 5; ++k) EXPECT_TRUE(rod->SegmentObjectIds()[k].IsNull()) << k;
  EXPECT_EQ(dimensionsOf(kDimIid), 1);
  // Another view: every dimension goes.
  ASSERT_EQ(rod->SetView(kRodViewLine), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(rod->SegmentObjectIds().IsEmpty());
  EXPECT_EQ(dimensionsOf(kDimIid), 0);
  // A bar outside a document keeps none.
  VeskRod* loose = bar({{0, 0, 0}, {100, 0, 0}}, false);
  MObjPtr<IKyObject> dimension(gpKyObjManager->createObject(kLinearDimIid, 0), false);
  EXPECT_EQ(loose->SetSegmentObject(0, dimension), E_ACCESSDENIED);
  EXPECT_EQ(loose->SetSegmentObject(-1, dimension), DISP_E_BADINDEX);
}

TEST_F(RodEntityTest, DrawSketchAddsEachSegmentsDimensionWithoutKeepingIt) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}});
  const int32_t before = m_doc->getObjectCount();
  RodGeometryArray axisOnly;
  {
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    rod->model().DrawAxis(builder);
    for (const KyrEntityGeometry& g : builder->getGeometry()) axisOnly.Add(g);
  }
  RodGeometryArray drawn;
  ASSERT_EQ(rod->DrawSketch(drawn, 2.5, 2.0), S_OK);
  EXPECT_GT(drawn.GetSize(), axisOnly.GetSize() + 3);  // three segments, each with its dimension
  bool text = false;
  for (const KyrEntityGeometry& g : drawn) text = text || g.geometryType() == kKyrText;
  EXPECT_TRUE(text);
  EXPECT_EQ(m_doc->getObjectCount(), before);
  EXPECT_TRUE(rod->SegmentObjectIds().IsEmpty());
}

TEST_F(RodEntityTest, DoubleClickOnABendEditsItsRadius) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {2000, 600, 0}});
  kyrPline3d axis;
  rod->GetAxis(axis, fAxisFull);
  // The bend at knot 2 is the fourth axis segment.
  KyGeCircArc3d arc;
  ASSERT_TRUE(axis.getArcSegAt(rod->getAxisSegment(2) - 1, arc));
  KyGeInterval range;
  arc.getInterval(range);
  const KyGePoint3d onBend = arc.evalPoint(0.5 * (range.lowerBound() + range.upperBound()));

  KyUiDriver& driver = KyUiDriver::instance();
  ASSERT_EQ(driver.queueLine("@set 2136 2d"), S_OK);
  ASSERT_EQ(driver.queueLine("@press OK"), S_OK);
  EXPECT_EQ(rod->onEdit(onBend, 0x200), S_OK);
  EXPECT_DOUBLE_EQ(rod->model().getKnotData(2)->m_rRadius, -2.0);
  EXPECT_DOUBLE_EQ(rod->getKnotRadius(2), 2.0 * rod->GetDiameter());

  ASSERT_EQ(driver.queueLine("@press Cancel"), S_OK);
  EXPECT_EQ(rod->onEdit(onBend, 0x200), E_ABORT);
  EXPECT_DOUBLE_EQ(rod->model().getKnotData(2)->m_rRadius, -2.0);
  EXPECT_EQ(rod->onEdit(onBend, 0), E_NOTIMPL);
  EXPECT_EQ(rod->onEdit({500, 0, 0}, 0x200), S_OK);  // mid segment: nothing to edit
  EXPECT_EQ(rod->onEdit({10, 0, 0}, 0x200), E_NOTIMPL);  // near an end knot
  EXPECT_DOUBLE_EQ(rod->model().getKnotData(2)->m_rRadius, -2.0);
}

TEST_F(RodEntityTest, ValueDialogKeepsOkOffForAnInvalidText) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}});
  KyUiDriver& driver = KyUiDriver::instance();
  ASSERT_EQ(driver.queueLine("@set 2136 abc"), S_OK);
  ASSERT_EQ(driver.queueLine("@press Cancel"), S_OK);
  KyrStringW value(L"d");
  EXPECT_EQ(rod->RunValueDialog(L"Radius", value), S_FALSE);
  EXPECT_EQ(str(value), L"d");

  CDoubleValue dialog;
  dialog.m_sValue = L"abc";
  ASSERT_EQ(driver.queueLine("@press Cancel"), S_OK);
  RegisterRodResources();
  KyUiResourceScope resources(kRFModule);
  dialog.DoModal();
  EXPECT_FALSE(dialog.m_bValid);
  EXPECT_EQ(dialog.m_textColor, RGB(250, 0, 0));

  // Started red, a valid text turns it back and lets OK confirm.
  CDoubleValue again;
  again.m_sValue = L"abc";
  ASSERT_EQ(driver.queueLine("@set 2136 10D"), S_OK);
  ASSERT_EQ(driver.queueLine("@press OK"), S_OK);
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_TRUE(again.m_bValid);
  EXPECT_EQ(again.m_textColor, COLORREF(0));
  EXPECT_EQ(str(again.m_sValue), L"10D");
}

TEST_F(RodEntityTest, MirrorFlipsTheBarAndItsPath) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}});
  rod->setOffset(8.0);
  rod->setAnker(0, kRodAnker90);
  MObjPtr<IVeskRodTrajectory> path = rod->CreateSegmentTrajectory(0, false);
  ASSERT_TRUE(path);
  ASSERT_EQ(path->update(), S_OK);
  EXPECT_DOUBLE_EQ(dynamic_cast<VeskRodTrajectory*>(path.p)->offset(), -0.5 * rod->GetDiameter());
  EXPECT_EQ(path->update(), S_FALSE);

  const KyGeMatrix3d mirror = KyGeMatrix3d::mirroring(KyGePlane(KyGePoint3d(0, 1000, 0), KyGeVector3d::kYAxis));
  ASSERT_EQ(rod->onTransform(mirror), S_OK);
  EXPECT_DOUBLE_EQ(rod->getOffset(), -8.0);
  EXPECT_EQ(rod->getAnker(0), kRodAnker90Back);
  EXPECT_TRUE(rod->isMirrored());
  ASSERT_EQ(path->update(), S_OK);
  EXPECT_DOUBLE_EQ(dynamic_cast<VeskRodTrajectory*>(path.p)->offset(), 0.5 * rod->GetDiameter());
  EXPECT_EQ(path->update(), S_FALSE);

  // Distances come back through the shifted points.
  KyGePoint3d p;
  ASSERT_EQ(path->getPointAtDistance(p, 300.0), S_OK);
  double d = 0.0;
  ASSERT_EQ(path->getDistanceAtPoint(d, p), S_OK);
  EXPECT_NEAR(d, 300.0, 1e-6);
  EXPECT_EQ(path->extend(true, 10.0), E_ACCESSDENIED);
  kyrPline3d piece;
  ASSERT_EQ(path->getAsPolyline(piece, 100.0, 400.0), S_OK);
  EXPECT_NEAR(piece.length(), 300.0, 1e-6);
  EXPECT_EQ(path->getAsPolyline(piece, 400.0, 100.0), E_INVALIDARG);
  EXPECT_EQ(path->getPointAtDistance(p, path->getLength() + 1.0), E_INVALIDARG);
  KyGeVector3d tangent;
  ASSERT_EQ(path->getTangentAtDistance(tangent, 300.0), S_OK);
  EXPECT_NEAR(std::fabs(tangent.normal().x), 1.0, 1e-9);
  kyrWorkIDArray dependencies;
  ASSERT_EQ(path->getDependencies(dependencies), S_OK);
  ASSERT_EQ(dependencies.GetSize(), 1);
  EXPECT_EQ(dependencies[0], object(rod)->ID());
  // Mirroring the path itself turns its offset over.
  const double before = dynamic_cast<VeskRodTrajectory*>(path.p)->offset();
  path->transformBy(mirror);
  EXPECT_DOUBLE_EQ(dynamic_cast<VeskRodTrajectory*>(path.p)->offset(), -before);
}

TEST_F(RodEntityTest, PathAlongTheEndSegmentsTakesTheReleases) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}});
  ASSERT_EQ(rod->setExtension(0, 100.0), S_OK);
  ASSERT_EQ(rod->setExtension(1, 50.0), S_OK);
  MObjPtr<IVeskRodTrajectory> first = rod->CreateSegmentTrajectory(0, true);
  MObjPtr<IVeskRodTrajectory> last = rod->CreateSegmentTrajectory(1, true);
  VeskRodTrajectory fresh;
  EXPECT_DOUBLE_EQ(fresh.getLength(), 0.0);
  ASSERT_EQ(first->update(), S_OK);
  ASSERT_EQ(last->update(), S_OK);
  KyGePoint3d start, end;
  ASSERT_EQ(first->getPointAtDistance(start, 0.0), S_OK);
  EXPECT_NEAR(start.x, -100.0, 1e-6);
  ASSERT_EQ(last->getPointAtDistance(end, last->getLength()), S_OK);
  EXPECT_NEAR(end.y, 550.0, 1e-6);
  // The path refers to the bar: another object, or no side, is refused and changes nothing.
  VeskRodParam none;
  none.setSide(2);
  VeskRodTrajectory orphan(none);
  EXPECT_EQ(orphan.update(), E_FAIL);
  EXPECT_DOUBLE_EQ(orphan.getLength(), 0.0);
}

// A distribution of the tests: one dot-less source list.
inline constexpr IID CLSID_TestDistribution = KYR_GUID("7E570001-0000-4000-8000-0000000D1578");
class TestDistribution : public IKyCdEntity, public IVeskDistributionSources {
 public:
  TestDistribution() { RegisterInterface(IID_IVeskDistribution, static_cast<IKyObject*>(this)); }
  const IID& getClassID() override { return CLSID_TestDistribution; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getSources(KyrArray<MObjPtr<IKyObject>>& sources) override {
    sources.RemoveAll();
    return S_OK;
  }
};

TEST_F(RodEntityTest, FrameKnotDistributionsGoWithTheirKnotsAndTheFrame) {
  gpKyObjManager->registerClass(CLSID_TestDistribution, CreateAnything<TestDistribution>, L"Test distribution", -1,
                                L"TestDistribution", 0, nullptr);
  IKyObject* made = nullptr;
  ASSERT_EQ(CreateVeskReFrame(&made), S_OK);
  MObjPtr<IKyObject> frameObject(made, false);
  auto* frame = dynamic_cast<VeskReFrame*>(made);
  for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(500, 0, 0), KyGePoint3d(500, 500, 0), KyGePoint3d(0, 500, 0)})
    frame->addKnot(p);
  ASSERT_GE(gpKyObjManager->addToDocument(frameObject, m_doc), 0);
  std::vector<MObjPtr<IKyObject>> distributions;
  for (int i = 0; i < 3; ++i) {
    distributions.emplace_back(gpKyObjManager->createObject(CLSID_TestDistribution, 0), false);
    ASSERT_GE(gpKyObjManager->addToDocument(distributions.back(), m_doc), 0);
  }
  EXPECT_EQ(frame->SetKnotDistribution(2, distributions[0]), S_OK);
  EXPECT_EQ(frame->SetKnotDistribution(2, distributions[0]), S_FALSE);
  EXPECT_EQ(frame->SetKnotDistribution(3, distributions[1]), S_OK);
  EXPECT_EQ(frame->SetKnotDistribution(9, distributions[1]), DISP_E_BADINDEX);
  EXPECT_TRUE(frame->GetKnotDistribution(2));
  EXPECT_FALSE(frame->GetKnotDistribution(1));
  EXPECT_FALSE(frame->GetKnotSource(2));
  const kyrWorkID at2 = distributions[0]->ID(), at3 = distributions[1]->ID();
  // The last knot goes: its distribution and the new last knot's go with it.
  EXPECT_EQ(frame->delKnot(3), S_OK);
  EXPECT_FALSE(MObjPtr<IKyObject>(gpKyObjManager->getObject(at3), false));
  EXPECT_FALSE(MObjPtr<IKyObject>(gpKyObjManager->getObject(at2), false));
  EXPECT_TRUE(frame->GetKnotDistributionId(2).IsNull());
  // Erasing the frame erases what its knots carry.
  EXPECT_EQ(frame->SetKnotDistribution(0, distributions[2]), S_OK);
  const kyrWorkID at0 = distributions[2]->ID();
  ASSERT_EQ(gpKyObjManager->eraseObject(frameObject->ID()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_FALSE(MObjPtr<IKyObject>(gpKyObjManager->getObject(at0), false));
  frame->SetHorizontalCount(3);
  EXPECT_NEAR(frame->GetMass(), 3 * frame->VeskRod::GetMass(), 1e-9);
  gpKyObjManager->unregisterClass(CLSID_TestDistribution);
}

TEST_F(RodEntityTest, UpdaterRefreshesWaitingBarsOnce) {
  VeskRod* rod = bar({{0, 0, 0}, {1000, 0, 0}});
  VeskRodUpdater& updater = GetRodUpdater();
  EXPECT_EQ(updater.onCommandFinished(), S_FALSE);
  updater.Add(object(rod)->ID());
  updater.Add(object(rod)->ID());
  updater.Add(kyrWorkID(KYR_GUID("BBBBBBBB-0000-0000-0000-000000000001")));
  EXPECT_EQ(updater.GetCount(), 2);
  EXPECT_EQ(updater.onCommandFinished(), S_OK);
  EXPECT_EQ(updater.GetCount(), 0);
}

}  // namespace
