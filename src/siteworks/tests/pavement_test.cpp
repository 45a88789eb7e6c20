// The pavement data: its setters, the stream block in both forms, paved and covered areas, layer
// amounts and the binding of plates to their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "kyrparser/KyStdPart.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRVariant.h"
#include "module/SiteModule.h"
#include "roadtools/CKyRoadPavementData.h"
#include "roadtools/RoadText.h"

namespace {
kyrPline3d rect(double x0, double y0, double x1, double y1) {
  const KyGePoint3d points[] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  return kyrPline3d(points, 4, KyGeVector3d::kZAxis, true);
}

// A paved object: its contours, its length factor and a count of write-enables.
class TestPaved : public IKyEntity, public CKyRoadPavementData {
 public:
  TestPaved() : CKyRoadPavementData(static_cast<IKyObject*>(this), L"Open road dialog") {}
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (IsEqualIID(iid, IID_IKyRoadPavementData)) return CKyRoadPavementData::QueryInterface(iid, ppv);
    return IKyEntity::QueryInterface(iid, ppv);
  }
  const IID& getClassID() override { return IID_IKyRoadPavementData; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT writeEnabled() override {
    ++m_writeEnables;
    return IKyEntity::writeEnabled();
  }
  double getUnitScale() override { return m_factor; }
  HRESULT GetPavementContours(PlineRegionArray& regions) override {
    regions = m_regions;
    return S_OK;
  }

  PlineRegionArray m_regions;
  double m_factor = 1.0;
  int m_writeEnables = 0;
};

// A road plate: a standard part whose drawing starts with its outline.
class TestPlate : public IKyEntity {
 public:
  explicit TestPlate(const kyrPline3d& outline) : m_outline(outline) {}
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (ppv && IsEqualIID(iid, IID_IKyStdPart)) {
      *ppv = static_cast<IKyObject*>(this);
      AddRef();
      return S_OK;
    }
    return IKyEntity::QueryInterface(iid, ppv);
  }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT onExplode(kyrGeomEntArray& parts) override {
    KyrEntityGeometry entry;
    entry = m_outline;
    parts.Add(entry);
    return S_OK;
  }
  kyrPline3d m_outline;
};

struct Paved {
  TestPaved* p = new TestPaved;
  Paved() { p->AddRef(); }
  ~Paved() { p->Release(); }
  TestPaved* operator->() { return p; }
};

struct PavementTest : ::testing::Test {
  void SetUp() override {
    RegisterSiteStrings();
    RegisterRoadToolStrings();
  }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST_F(PavementTest, DefaultsAndFourDefaultLayers) {
  Paved paved;
  EXPECT_EQ(paved->GetBuildStage(), 1);
  EXPECT_EQ(paved->GetTurnover1Percent(), 30.0);
  EXPECT_EQ(paved->GetTurnover2Percent(), 5.0);
  EXPECT_EQ(paved->GetLayoutSchemeUID(), 1321974929821700.0);
  ASSERT_EQ(paved->GetLayerCount(), 4);
  const int hatches[] = {0, 11, 5, 16};
  for (int i = 0; i < 4; ++i) {
    PavementLayer layer;
    ASSERT_EQ(paved->GetLayer(i, layer), S_OK);
    EXPECT_EQ(layer.m_nHatchCode, hatches[i]) << i;
    EXPECT_EQ(layer.m_bAutoAmount, i != 0);
    EXPECT_EQ(layer.m_dThickness, i == 0 ? 140.0 : 200.0);
  }
  PavementLayer layer;
  EXPECT_EQ(paved->GetLayer(4, layer), E_INVALIDARG);
  EXPECT_EQ(paved->GetLayer(-1, layer), E_INVALIDARG);
  EXPECT_TRUE(paved->GetOwner());
}

TEST_F(PavementTest, SettersValidateCompareAndWriteEnable) {
  Paved paved;
  const struct {
    int which;  // 1 first turnover, 2 second, 3 build stage
    double value;
    HRESULT result;
    double stored;
  } cases[] = {
      {1, -0.0001, S_OK, -0.0001},    {1, -0.00011, E_INVALIDARG, -0.0001}, {1, 100.0001, S_OK, 100.0001},
      {1, 100.00011, E_INVALIDARG, 100.0001}, {1, 100.00005, S_FALSE, 100.0001}, {2, 0.0, S_OK, 0.0},
      {2, 0.00005, S_FALSE, 0.0},     {3, 3, S_OK, 3},                      {3, 4, E_INVALIDARG, 3},
      {3, -1, E_INVALIDARG, 3},       {3, 3, S_FALSE, 3},                   {3, 0, S_OK, 0},
  };
  for (const auto& c : cases) {
    const int before = paved->m_writeEnables;
    HRESULT hr = E_FAIL;
    double stored = 0;
    if (c.which == 1) hr = paved->SetTurnover1Percent(c.value), stored = paved->GetTurnover1Percent();
    if (c.which == 2) hr = paved->SetTurnover2Percent(c.value), stored = paved->GetTurnover2Percent();
    if (c.which == 3) hr = paved->SetBuildStage(int32_t(c.value)), stored = paved->GetBuildStage();
    EXPECT_EQ(hr, c.result) << c.which << " " << c.value;
    EXPECT_EQ(stored, c.stored) << c.which << " " << c.value;
    EXPECT_EQ(paved->m_writeEnables - before, hr == S_OK ? 1 : 0) << c.which << " " << c.value;
  }

  ASSERT_EQ(paved->SetLayoutSchemeUID(0.0), S_OK);
  EXPECT_EQ(paved->SetLayoutSchemeUID(0.0), S_FALSE);
  EXPECT_EQ(paved->SetLayoutSchemeUID(-0.0), S_OK);
  EXPECT_TRUE(SameBits(paved->GetLayoutSchemeUID(), -0.0));
}

TEST_F(PavementTest, LayersAndTheirCount) {
  Paved paved;
  PavementLayer layer;
  layer.m_strMaterial = L"Sand";
  layer.m_nHatchCode = 7;
  EXPECT_EQ(paved->SetLayer(4, layer), E_INVALIDARG);
  ASSERT_EQ(paved->SetLayer(0, layer), S_OK);
  PavementLayer back;
  paved->GetLayer(0, back);
  EXPECT_EQ(back.m_nHatchCode, 0);  // the plate layer never has a hatch
  layer.m_strMaterial = L"Broken stone";
  ASSERT_EQ(paved->SetLayer(3, layer), S_OK);
  paved->GetLayer(3, back);
  EXPECT_EQ(back.m_nHatchCode, 5);
  EXPECT_EQ(paved->SetLayer(3, back), S_FALSE);

  EXPECT_EQ(paved->SetLayerCount(-1), E_INVALIDARG);
  EXPECT_EQ(paved->SetLayerCount(4), S_FALSE);
  ASSERT_EQ(paved->SetLayerCount(2), S_OK);
  paved->GetLayer(1, back);
  EXPECT_EQ(back.m_strMaterial, KyrStringW(L"Sand"));
  ASSERT_EQ(paved->SetLayerCount(6), S_OK);
  for (int i = 2; i < 6; ++i) {
    paved->GetLayer(i, back);
    EXPECT_TRUE(back == PavementLayer()) << i;
    EXPECT_FALSE(back.m_bAutoAmount);
  }
}

TEST_F(PavementTest, LayerEqualityToleratesOneTenThousandth) {
  PavementLayer a, b;
  b.m_dMass = 1e-4;
  EXPECT_TRUE(a == b);
  b.m_dMass = 1.5e-4;
  EXPECT_FALSE(a == b);
  b = a;
  b.m_strMark = L"x";
  EXPECT_FALSE(a == b);
}

namespace {
MObjPtr<IKyrStream> NewStream() { return MObjPtr<IKyrStream>(kyrCreateStream(0), false); }

void ExpectSameLayers(TestPaved& a, TestPaved& b) {
  ASSERT_EQ(a.GetLayerCount(), b.GetLayerCount());
  for (int i = 0; i < a.GetLayerCount(); ++i) {
    PavementLayer x, y;
    a.GetLayer(i, x);
    b.GetLayer(i, y);
    EXPECT_EQ(x.m_strStandard, y.m_strStandard);
    EXPECT_EQ(x.m_strMaterial, y.m_strMaterial);
    EXPECT_EQ(x.m_strSeries, y.m_strSeries);
    EXPECT_EQ(x.m_strMark, y.m_strMark);
    EXPECT_EQ(x.m_dThickness, y.m_dThickness);
    EXPECT_EQ(x.m_dConsumption, y.m_dConsumption);
    EXPECT_EQ(x.m_dMass, y.m_dMass);
    EXPECT_EQ(x.m_dAmount, y.m_dAmount);
    EXPECT_EQ(x.m_nHatchCode, y.m_nHatchCode);
    EXPECT_EQ(x.m_bAutoAmount, y.m_bAutoAmount);
  }
}
}  // namespace

TEST_F(PavementTest, FullBlockRoundTrip) {
  Paved a, b;
  PavementLayer layer;
  layer.m_strSeries = L"3.503.1-91";
  layer.m_strMark = L"ПДН-14";
  layer.m_dAmount = 12;
  layer.m_dMass = 2.2;
  a->SetLayer(0, layer);
  a->SetBuildStage(2);
  a->SetTurnover1Percent(12.5);
  a->SetLayoutSchemeUID(77.0);
  kyrWorkIDList plates;
  kyrWorkID id;
  id.m_guid.Data1 = 0x1234;
  plates.Add(id);
  a->SetCustomPlates(plates);

  MObjPtr<IKyrStream> s = NewStream();
  ASSERT_EQ(a->Write(s), S_OK);
  s->seekStart();
  b->SetLayerCount(1);
  ASSERT_EQ(b->Read(s), S_OK);
  ExpectSameLayers(*a.p, *b.p);
  EXPECT_EQ(b->GetBuildStage(), 2);
  EXPECT_EQ(b->GetTurnover1Percent(), 12.5);
  EXPECT_EQ(b->GetLayoutSchemeUID(), 77.0);
  kyrWorkIDList back;
  b->GetCustomPlates(back);
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back[0].m_guid.Data1, 0x1234u);
  PavementLayer read;
  b->GetLayer(0, read);
  EXPECT_EQ(read.m_dAmount, 12.0);  // amount and mass each in their own field
  EXPECT_EQ(read.m_dMass, 2.2);

  // No layers at all and empty texts.
  a->SetLayerCount(0);
  a->SetCustomPlates(kyrWorkIDList());
  s = NewStream();
  ASSERT_EQ(a->Write(s), S_OK);
  s->seekStart();
  ASSERT_EQ(b->Read(s), S_OK);
  EXPECT_EQ(b->GetLayerCount(), 0);
  b->GetCustomPlates(back);
  EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(PavementTest, VersionsOfTheBlock) {
  Paved reader;
  // 1.7 reads like 1.1.
  MObjPtr<IKyrStream> s = NewStream();
  s->putVersion(1, 7);
  s->putDword(3);
  s->putDouble(10.0);
  s->putDouble(20.0);
  s->putDword(0);
  s->putDouble(5.0);
  kyrWorkIDArray none;
  s->putWorkIDArr(none);
  s->putDouble(1.5);
  s->writeVersionBlockEnd();
  s->seekStart();
  ASSERT_EQ(reader->Read(s), S_OK);
  EXPECT_EQ(reader->GetBuildStage(), 3);
  EXPECT_EQ(reader->GetTurnover2Percent(), 20.0);
  EXPECT_EQ(reader->GetCoveredArea(), 1.5);

  // A newer major version is refused and changes nothing.
  Paved kept;
  s = NewStream();
  s->putVersion(2, 0);
  s->putDword(0);
  s->writeVersionBlockEnd();
  s->seekStart();
  EXPECT_EQ(kept->Read(s), HRESULT(0x8004BA10u));
  EXPECT_EQ(kept->GetLayerCount(), 4);
  EXPECT_EQ(kept->GetBuildStage(), 1);

  // A layer count beyond what the block holds is refused, not allocated.
  s = NewStream();
  s->putVersion(1, 1);
  s->putDword(1);
  s->putDouble(1.0);
  s->putDouble(1.0);
  s->putDword(0x7FFFFFFF);
  s->writeVersionBlockEnd();
  s->seekStart();
  EXPECT_TRUE(FAILED(reader->Read(s)));
  EXPECT_EQ(reader->GetLayerCount(), 0);
}

TEST_F(PavementTest, SettingsKeepPlatesAndCoveredArea) {
  Paved a, b;
  a->SetBuildStage(0);
  a->SetLayerCount(3);
  MObjPtr<IKyrStream> s = NewStream();
  ASSERT_EQ(a->WriteSettings(s), S_OK);

  // b has read a full block with plates and a covered area first.
  MObjPtr<IKyrStream> full = NewStream();
  full->putVersion(1, 1);
  full->putDword(1);
  full->putDouble(1.0);
  full->putDouble(1.0);
  full->putDword(0);
  full->putDouble(5.0);
  kyrWorkIDArray ids;
  kyrWorkID id;
  id.m_guid.Data1 = 9;
  ids.Add(id);
  full->putWorkIDArr(ids);
  full->putDouble(42.0);
  full->writeVersionBlockEnd();
  full->seekStart();
  ASSERT_EQ(b->Read(full), S_OK);

  s->seekStart();
  const int before = b->m_writeEnables;
  ASSERT_EQ(b->ReadSettings(s), S_OK);
  EXPECT_GT(b->m_writeEnables, before);
  ExpectSameLayers(*a.p, *b.p);
  EXPECT_EQ(b->GetBuildStage(), 0);
  EXPECT_EQ(b->GetCoveredArea(), 42.0);
  kyrWorkIDList plates;
  b->GetCustomPlates(plates);
  ASSERT_EQ(plates.GetSize(), 1);
  EXPECT_EQ(plates[0].m_guid.Data1, 9u);
}

TEST_F(PavementTest, PavedAreaAndAmounts) {
  Paved paved;
  EXPECT_EQ(paved->GetPavementArea(), 0.0);
  EXPECT_EQ(paved->RecalcLayerAmounts(), 3);
  PlineRegion region;
  region.m_outer = rect(0, 0, 100, 50);
  region.m_holes.Add(rect(10, 10, 20, 20));
  paved->m_regions.Add(region);
  EXPECT_NEAR(paved->GetPavementArea(), 4900.0, 1e-9);

  // 1e9 mm² under 200 mm of sand: 200 m³; a third of a millimetre over 1e6 mm² rounds to 0.
  paved->m_regions.RemoveAll();
  PlineRegion big;
  big.m_outer = rect(0, 0, 100000, 10000);
  paved->m_regions.Add(big);
  paved->RecalcLayerAmounts();
  PavementLayer sand;
  paved->GetLayer(1, sand);
  EXPECT_DOUBLE_EQ(sand.m_dAmount, 200.0);
  paved->m_regions.RemoveAll();
  PlineRegion small;
  small.m_outer = rect(0, 0, 1000, 1000);
  paved->m_regions.Add(small);
  sand.m_dThickness = 0.3333;
  paved->SetLayer(1, sand);
  paved->GetLayer(1, sand);
  EXPECT_EQ(sand.m_dAmount, 0.0);
}

TEST_F(PavementTest, AmountsAreTheSameInMillimetreAndMetreDrawings) {
  Paved mm, m;
  PlineRegion inMm, inM;
  inMm.m_outer = rect(0, 0, 20000, 5000);  // 20 m by 5 m
  inM.m_outer = rect(0, 0, 20, 5);
  mm->m_regions.Add(inMm);
  m->m_regions.Add(inM);
  m->m_factor = 1000.0;
  mm->RecalcLayerAmounts();
  m->RecalcLayerAmounts();
  for (int i = 1; i < 4; ++i) {
    PavementLayer a, b;
    mm->GetLayer(i, a);
    m->GetLayer(i, b);
    EXPECT_DOUBLE_EQ(a.m_dAmount, 20.0) << i;  // 100 m² × 0.2 m
    EXPECT_DOUBLE_EQ(a.m_dAmount, b.m_dAmount) << i;
  }
}

namespace {
struct PlateTest : PavementTest {
  void SetUp() override {
    PavementTest::SetUp();
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
  }
  kyrWorkID place(const kyrPline3d& outline) {
    MObjPtr<IKyObject> plate(new TestPlate(outline));
    EXPECT_EQ(gpKyObjManager->addToDocument(plate, nullptr), S_OK);
    return plate->ID();
  }
  IKyDocument* m_doc = nullptr;
};
}  // namespace

TEST_F(PlateTest, CoveredAreaCountsPlatesOverThePavementAndPrunesErasedOnes) {
  Paved paved;
  PlineRegion region;
  region.m_outer = rect(0, 0, 100, 50);
  region.m_holes.Add(rect(40, 0, 60, 50));
  paved->m_regions.Add(region);

  kyrWorkIDList plates;
  plates.Add(place(rect(0, 0, 10, 10)));     // on the pavement: 100
  plates.Add(place(rect(30, 20, 50, 30)));   // half over the hole: +200 -100
  plates.Add(place(rect(80, 40, 90, 50)));   // erased below
  paved->SetCustomPlates(plates);
  ASSERT_EQ(gpKyObjManager->eraseObject(plates[2]), S_OK);

  const double covered = paved->CalcCoveredArea();
  EXPECT_NEAR(covered, 200.0, 1e-6);
  EXPECT_EQ(paved->GetCoveredArea(), covered);
  kyrWorkIDList left;
  paved->GetCustomPlates(left);
  ASSERT_EQ(left.GetSize(), 2);
  PavementLayer layer;
  paved->GetLayer(0, layer);
  EXPECT_EQ(layer.m_dAmount, 2.0);

  paved->SetCustomPlates(kyrWorkIDList());
  EXPECT_EQ(paved->CalcCoveredArea(), 0.0);
  paved->GetLayer(0, layer);
  EXPECT_EQ(layer.m_dAmount, 0.0);
}

TEST_F(PlateTest, PlatesAreBoundToTheirOwnerOnEverySet) {
  Paved paved;
  ASSERT_EQ(gpKyObjManager->addToDocument(static_cast<IKyEntity*>(paved.p), nullptr), S_OK);
  kyrWorkIDList plates;
  plates.Add(place(rect(0, 0, 10, 10)));
  ASSERT_EQ(paved->SetCustomPlates(plates), S_OK);

  MObjPtr<IKyObject> plate(gpKyObjManager->getObject(plates[0]), false);
  ASSERT_TRUE(plate);
  void* part = nullptr;
  ASSERT_EQ(plate->QueryInterface(IID_IKyEntity, &part), S_OK);
  MObjPtr<IKyEntity> entity(static_cast<IKyEntity*>(part), false);
  KYRVariant value;
  ASSERT_EQ(entity->getDbObject()->setProperty(L"kyEditRedefine", 0x4000, KYRVariant(KyrStringArray())), S_OK);
  const int before = paved->m_writeEnables;
  ASSERT_EQ(paved->SetCustomPlates(plates), S_OK);  // the same list binds again
  EXPECT_GT(paved->m_writeEnables, before);
  ASSERT_EQ(entity->getDbObject()->getProperty(L"kyEditRedefine", 0x4000, value), S_OK);
  const KyrStringArray& texts = value.GetStringArray();
  ASSERT_EQ(texts.GetSize(), 3);
  EXPECT_EQ(texts[0], KyrStringW(L"pprRoadSubEdit"));
  EXPECT_EQ(texts[1], KyrStringW(L"Open road dialog"));
  wchar_t guid[64];
  StringFromGUID2(static_cast<IKyEntity*>(paved.p)->ID().m_guid, guid, 64);
  EXPECT_EQ(texts[2], KyrStringW(guid));
  EXPECT_EQ(texts[2].c_str()[0], L'{');
}
