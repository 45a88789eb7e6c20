// The rebar data against the shipped bar table, the common rod properties, and the base rod on a
// small bar entity of the tests: its position note, notices, properties and stream block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyBaseRod.h"
#include "kyCommonRodRef.h"
#include "kyrnctl/IKyNotes.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "module/rfDeferredEraser.h"
#include "rod_fixture.h"
#include "tables_fixture.h"

namespace {

const KyrStringW kGost(L"ГОСТ 5781-82");
const KyrStringW kA400(L"А-III (А400)");
const KyrStringW kA240(L"А-I (А240)");

std::wstring str(const KyrStringW& s) { return s.c_str(); }

class ShippedTableTest : public tabletest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    tabletest::useDatabase(tabletest::shippedDatabase());
  }
  void TearDown() override {
    tabletest::useDatabase(tabletest::sampleDatabase());
    TablesTest::TearDown();
  }
};

TEST_F(ShippedTableTest, CommonRodTakesWhatTheTableLists) {
  KyCommonRod rod;
  rodtest::ChangeCounter counter;
  rod.AddObserver(&counter);
  ASSERT_EQ(rod.SetStdClassDiameterAtOnce(kGost, kA400, 12.0), S_OK);
  // 11 lies between the listed 10 and 12: the first of the two nearest rows wins.
  EXPECT_EQ(rod.SetDiameter(11.0), S_OK);
  EXPECT_EQ(rod.GetDiameter(), 10.0);
  counter.count = 0;
  EXPECT_EQ(rod.SetClass(L"А-IX"), DISP_E_BADINDEX);
  EXPECT_EQ(rod.SetStdName(L"СНиП 0"), DISP_E_BADINDEX);
  // The other standard's rows are outside the active standard.
  EXPECT_EQ(rod.SetStdName(L"ГОСТ Р 52544-2006"), DISP_E_BADINDEX);
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(str(rod.GetClass()), str(kA400));
  EXPECT_EQ(rod.GetDiameter(), 10.0);
  rod.RemoveObserver(&counter);
}

TEST_F(ShippedTableTest, MassAndDesignationOfA12MillimetreBar) {
  KyCommonRod rod;
  ASSERT_EQ(rod.SetStdClassDiameterAtOnce(kGost, kA400, 12.0), S_OK);
  rod.SetLength(2500.0);
  EXPECT_NEAR(rod.GetMass(), 2.22, 1e-9);
  EXPECT_EQ(str(rod.GetDesignation()), L"\xE712" L"12 А-III (А400), l=2500");
  for (int32_t mode : {kCalcByRunningMeters, kCalcByLength}) {
    rod.SetCalculationMode(mode);
    EXPECT_NEAR(rod.GetMass(), 0.888, 1e-9) << mode;
  }
  EXPECT_EQ(str(rod.GetDesignation()), L"\xE712" L"12 А-III (А400), l=2500");
  rod.SetCalculationMode(kCalcByRunningMeters);
  EXPECT_EQ(str(rod.GetDesignation()), L"\xE712" L"12 А-III (А400), rm");
  EXPECT_NEAR(KyCommonRod::GetMassPerMeter(kGost, kA240, 10.0), 0.617, 1e-9);
  EXPECT_NEAR(KyCommonRod::GetMassPerMeter(kGost, kA400, 16.0), 1.58, 1e-9);
}

TEST_F(ShippedTableTest, CommonRodProperties) {
  KyCommonRod rod;
  ASSERT_EQ(rod.SetStdClassDiameterAtOnce(kGost, kA400, 12.0), S_OK);
  const CommonRodRef ref(&rod);
  KyrArray<KyrStringW> names;
  names.Add(KyrStringW(L"stale"));
  ref.getProperties(names);
  ASSERT_EQ(names.GetSize(), 5);
  EXPECT_EQ(str(names[4]), L"Calculation mode");
  // Option index 1 is "By length", mode 2.
  EXPECT_EQ(ref.setProperty(L"Calculation mode", KYRVariant(int32_t(1))), S_OK);
  EXPECT_EQ(rod.GetCalculationMode(), kCalcByLength);
  KYRVariant v;
  ASSERT_EQ(ref.getProperty(L"Calculation mode", v), S_OK);
  EXPECT_EQ(v.GetAsInt(), 1);
  EXPECT_EQ(ref.setProperty(L"Calculation mode", KYRVariant(int32_t(3))), E_FAIL);
  EXPECT_EQ(rod.GetCalculationMode(), kCalcByLength);
  rod.SetLength(1234.5678);
  ASSERT_EQ(ref.getProperty(L"Length", v), S_OK);
  EXPECT_EQ(v.GetAsDouble(), 1234.57);
  EXPECT_EQ(ref.getProperty(L"length", v), E_FAIL);
  EXPECT_EQ(ref.setProperty(L"Diameter", KYRVariant(14.2)), S_OK);
  EXPECT_EQ(rod.GetDiameter(), 14.0);

  KyPropertyInfo info;
  ASSERT_EQ(ref.getPropertyInfo(L"Diameter", info), S_OK);
  EXPECT_EQ(info.m_nKind, kyPropRealChoice);
  EXPECT_EQ(info.m_nFlags, 0x100080 | 0x10);
  EXPECT_EQ(str(info.m_vChoices.GetStringArray()[0]), L"6");
  KyPropertyInfo mode;
  ASSERT_EQ(ref.getPropertyInfo(L"Calculation mode", mode), S_OK);
  EXPECT_EQ(mode.m_nKind, kyPropIndexChoice);
  EXPECT_EQ(str(mode.m_vChoices.GetStringArray()[1]), L"By length");
  KyPropertyInfo standard;
  ASSERT_EQ(ref.getPropertyInfo(L"Standard", standard), S_OK);
  EXPECT_EQ(standard.m_nKind, kyPropTextChoice);
  EXPECT_EQ(ref.getPropertyInfo(L"Mass", standard), E_FAIL);
}

// ---- the base rod on a small bar ----

inline constexpr IID CLSID_TestBar = KYR_GUID("7E570001-0000-4000-8000-00000000BA55");

// A straight bar from (0,0) to (1000,0) that owns its rebar data.
class TestBar : public VeskBaseRod {
 public:
  TestBar() { m_rod.AddObserver(this); }
  ~TestBar() override { m_rod.RemoveObserver(this); }
  const IID& getClassID() override { return CLSID_TestBar; }
  bool IsStraightBar() override { return straight; }
  KyCommonRod& GetCommonRod() override { return m_rod; }
  const KyCommonRod& GetCommonRodConst() override { return m_rod; }
  HRESULT GetBestPoint(KyGeometryParam& param) override {
    MObjPtr<IKyDbEntity> db(queryDbEntity(), false);
    return db ? db->getParamAtPoint(param, KyGePoint3d(500, 0, 0)) : E_FAIL;
  }
  HRESULT onDraw(IKyGeometryBuilder* builder) override {
    builder->addLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1000, 0, 0));
    return S_OK;
  }
  KyCommonRod m_rod;
  bool straight = true;
};

struct Heard : IKyPropertyObserver {
  void OnPropertyChanged(const wchar_t* name, DWORD) override { names.push_back(name); }
  std::vector<std::wstring> names;
};

class BaseRodTest : public ShippedTableTest {
 protected:
  void SetUp() override {
    volatile auto keepNotes = &kyrRegisterNotes;
    (void)keepNotes;
    ShippedTableTest::SetUp();
    gpKyObjManager->registerClass(CLSID_TestBar, CreateAnything<TestBar>, L"Test bar", -1, L"TestBar", 0, nullptr);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_TestBar, 0), false);
    ASSERT_TRUE(object);
    ASSERT_EQ(gpKyObjManager->addToDocument(object, nullptr), S_OK);
    m_object = object;
    bar = dynamic_cast<TestBar*>(object.p);
    ASSERT_TRUE(bar);
    bar->SetStdClassDiameterAtOnce(kGost, kA400, 12.0);
    bar->SetLength(2500.0);
    gpKyObjManager->updateAll();
  }
  void TearDown() override {
    if (DeferredEraser* eraser = PeekDeferredEraser()) eraser->onCommandFinished();
    m_object = MObjPtr<IKyObject>();
    if (m_doc) m_doc->Release();
    gpKyObjManager->unregisterClass(CLSID_TestBar);
    ShippedTableTest::TearDown();
  }
  MObjPtr<IKyObject> note() {
    return MObjPtr<IKyObject>(bar->GetNoteId().IsNull() ? nullptr : gpKyObjManager->getObject(bar->GetNoteId()), false);
  }
  static std::wstring noteText(IKyObject* note) {
    void* part = nullptr;
    if (!note || FAILED(note->QueryInterface(IID_IKyLeaderNote, &part))) return L"?";
    MObjPtr<IKyObject> keep(note);
    note->Release();
    return static_cast<IKyLeaderNote*>(part)->getText(0).c_str();
  }

  IKyDocument* m_doc = nullptr;
  MObjPtr<IKyObject> m_object;
  TestBar* bar = nullptr;
};

TEST_F(BaseRodTest, MarkTypeThreeMakesOneNoteFilledFromItsTemplate) {
  EXPECT_EQ(m_doc->getObjectCount(), 1);
  ASSERT_EQ(bar->setMarkType(kRodMarkNoteDiameterClassLength), S_OK);
  EXPECT_EQ(bar->setMarkType(kRodMarkNoteDiameterClassLength), S_FALSE);
  gpKyObjManager->updateAll();
  ASSERT_FALSE(bar->GetNoteId().IsNull());
  EXPECT_EQ(m_doc->getObjectCount(), 2);
  EXPECT_EQ(noteText(note()), L"\xE712" L"12 А-III (А400), L=2500");
  // Nothing changed: the next update does nothing.
  EXPECT_EQ(bar->onUpdate(), S_FALSE);
  EXPECT_EQ(m_doc->getObjectCount(), 2);

  // The user erases the note: the bar's mark goes off.
  ASSERT_EQ(gpKyObjManager->eraseObject(bar->GetNoteId()), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_EQ(bar->getMarkType(), kRodMarkNone);
}

TEST_F(BaseRodTest, MarkTypeNoneErasesTheNoteWhenTheCommandEnds) {
  bar->setMarkType(kRodMarkNotePosition);
  bar->SetPosition(L"5");
  gpKyObjManager->updateAll();
  const kyrWorkID noteId = bar->GetNoteId();
  ASSERT_FALSE(noteId.IsNull());
  EXPECT_EQ(noteText(note()), L"5");
  bar->setMarkType(kRodMarkNone);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(bar->GetNoteId().IsNull());
  EXPECT_EQ(m_doc->getObjectCount(), 2);  // erased once the command has ended
  ASSERT_TRUE(PeekDeferredEraser());
  PeekDeferredEraser()->onCommandFinished();
  EXPECT_EQ(m_doc->getObjectCount(), 1);
}

TEST_F(BaseRodTest, ErasingTheBarTakesItsNoteAlong) {
  bar->setMarkType(kRodMarkNoteDiameterClass);
  gpKyObjManager->updateAll();
  ASSERT_EQ(m_doc->getObjectCount(), 2);
  ASSERT_EQ(gpKyObjManager->eraseObject(bar->ID()), S_OK);
  gpKyObjManager->updateAll();
  ASSERT_TRUE(PeekDeferredEraser());
  PeekDeferredEraser()->onCommandFinished();
  EXPECT_EQ(m_doc->getObjectCount(), 0);
}

TEST_F(BaseRodTest, SettingsComeBackAsSaved) {
  bar->setMarkType(kRodMarkNoteDiameterClass);
  bar->SetType(L"Хомут");
  bar->SetCalculationMode(kCalcByLength);
  ASSERT_EQ(bar->SaveSettings(L""), S_OK);
  bar->SetStdClassDiameterAtOnce(kGost, kA240, 20.0);
  bar->setMarkType(kRodMarkNone);
  bar->SetType(L"x");
  bar->SetCalculationMode(kCalcByItems);
  ASSERT_EQ(bar->LoadSettings(nullptr), S_OK);
  EXPECT_EQ(str(bar->GetClass()), str(kA400));
  EXPECT_EQ(bar->GetDiameter(), 12.0);
  EXPECT_EQ(bar->getMarkType(), kRodMarkNoteDiameterClass);
  EXPECT_EQ(str(bar->GetType()), L"Хомут");
  EXPECT_EQ(bar->GetCalculationMode(), kCalcByLength);
  // A section never written leaves every value as it is.
  ASSERT_EQ(bar->LoadSettings(L"Dererazavizire\\Unused"), S_OK);
  EXPECT_EQ(bar->GetCalculationMode(), kCalcByLength);
}

TEST_F(BaseRodTest, SettersNotifyOnlyOnChange) {
  Heard heard;
  EXPECT_EQ(bar->addObserver(&heard), S_OK);
  EXPECT_EQ(bar->addObserver(&heard), S_FALSE);
  EXPECT_EQ(bar->SetDiameter(16.0), S_OK);
  EXPECT_EQ(bar->SetStdName(kGost), S_FALSE);
  EXPECT_EQ(bar->SetPosition(L"7"), S_OK);
  EXPECT_EQ(bar->SetPosition(L"7"), S_FALSE);
  EXPECT_EQ(bar->SetLength(3000.0), S_OK);
  EXPECT_EQ(bar->SetUseInSpecification(false), S_OK);
  EXPECT_EQ(bar->SetUseInSpecification(false), S_FALSE);
  const std::vector<std::wstring> expected = {L"Diameter", L"Designation", L"Position", L"Length", L"Designation", L"Mass"};
  EXPECT_EQ(heard.names, expected);
  bar->straight = false;
  EXPECT_EQ(bar->SetLength(10.0), E_ACCESSDENIED);
  EXPECT_EQ(bar->GetLength(), 3000.0);
  EXPECT_EQ(bar->removeObserver(&heard), S_OK);
  EXPECT_EQ(bar->removeObserver(&heard), S_FALSE);
}

TEST_F(BaseRodTest, Properties) {
  KyrArray<KyrStringW> names;
  bar->getPropertyNames(names, kyPropsObject);
  ASSERT_EQ(names.GetSize(), 11);
  EXPECT_EQ(str(names[0]), L"Position");
  EXPECT_EQ(str(names[6]), L"Standard");
  EXPECT_EQ(bar->setProperty(L"MarkType", kyPropsObject, KYRVariant(int32_t(4))), E_FAIL);
  EXPECT_EQ(bar->getMarkType(), kRodMarkNone);
  EXPECT_EQ(bar->setProperty(L"MarkType", kyPropsObject, KYRVariant(int32_t(2))), S_OK);
  EXPECT_EQ(bar->getMarkType(), kRodMarkNoteDiameterClass);
  EXPECT_TRUE(bar->IsNotePending());
  bar->SetPosition(L"5");
  KYRVariant v;
  ASSERT_EQ(bar->getProperty(L"Info", kyPropsObject, v), S_OK);
  EXPECT_EQ(str(v.GetAsString()), L"5 - \xE712" L"12 А-III (А400), l=2500");
  ASSERT_EQ(bar->getProperty(L"Mass", kyPropsObject, v), S_OK);
  EXPECT_EQ(v.GetAsDouble(), 2.22);
  ASSERT_EQ(bar->getProperty(L"Name", kyPropsObject, v), S_OK);
  EXPECT_EQ(str(v.GetAsString()), L"\xE712" L"12 А-III (А400), l=2500");
  EXPECT_EQ(bar->getProperty(L"Nope", kyPropsObject, v), E_NOTIMPL);
  EXPECT_EQ(v.GetType(), KYRVariant::kEmpty);
  EXPECT_EQ(bar->setProperty(L"Calculation mode", kyPropsObject, KYRVariant(int32_t(1))), S_OK);
  EXPECT_NEAR(bar->GetDistributedLength(), 2.5, 1e-12);
  KyPropertyInfo info;
  ASSERT_EQ(bar->getPropertyInfo(L"Length", info, kyPropsObject), S_OK);
  EXPECT_EQ(info.m_nFlags & kyPropsReadOnly, 0);
  bar->straight = false;
  KyPropertyInfo bent;
  ASSERT_EQ(bar->getPropertyInfo(L"Length", bent, kyPropsObject), S_OK);
  EXPECT_EQ(bent.m_nFlags & kyPropsReadOnly, kyPropsReadOnly);
  KyPropertyInfo type;
  ASSERT_EQ(bar->getPropertyInfo(L"Type", type, kyPropsObject), S_OK);
  EXPECT_EQ(type.m_nKind, kyPropTextChoice);
  EXPECT_EQ(str(type.m_vChoices.GetStringArray()[0]), L"Арматурная деталь");
}

TEST_F(BaseRodTest, DistributionLink) {
  MObjPtr<TestBar> distribution(new TestBar(), false);  // any object with an id stands in
  MObjPtr<IKyObject> other(gpKyObjManager->createObject(CLSID_TestBar, 0), false);
  ASSERT_EQ(gpKyObjManager->addToDocument(other, nullptr), S_OK);
  bar->setMarkType(kRodMarkNotePosition);
  EXPECT_TRUE(bar->CanBeDistributed(other));
  bar->AttachToDistribution(other);
  EXPECT_EQ(bar->GetDistributionId(), other->ID());
  EXPECT_EQ(bar->getMarkType(), kRodMarkNone);
  EXPECT_FALSE(bar->CanBeDistributed(other));
  bar->DetachFromDistribution(m_object);  // not the owner: nothing changes
  EXPECT_EQ(bar->GetDistributionId(), other->ID());
  bar->DetachFromDistribution(other);
  EXPECT_TRUE(bar->GetDistributionId().IsNull());
  EXPECT_EQ(bar->GetDistributedLength(), 0.0);
}

TEST_F(BaseRodTest, BlockRoundTripsEveryField) {
  bar->setMarkType(kRodMarkNoteDiameterClass);
  bar->SetPosition(L"П1");
  bar->SetType(L"Хомут");
  bar->SetUseInSpecification(false);
  bar->SetNoteEnabled(false);
  MObjPtr<IKyObject> other(gpKyObjManager->createObject(CLSID_TestBar, 0), false);
  ASSERT_EQ(gpKyObjManager->addToDocument(other, nullptr), S_OK);
  bar->AttachToDistribution(other);
  bar->setMarkType(kRodMarkNoteDiameterClass);
  ASSERT_TRUE(bar->IsNotePending());
  MObjPtr<IKyrStream> s(kyrCreateStream(0), false);
  ASSERT_EQ(bar->onWrite(s), S_OK);
  s->seekStart();
  TestBar copy;
  ASSERT_EQ(copy.onRead(s), S_OK);
  EXPECT_EQ(copy.getMarkType(), kRodMarkNoteDiameterClass);
  EXPECT_EQ(str(copy.GetPosition()), L"П1");
  EXPECT_EQ(str(copy.GetType()), L"Хомут");
  EXPECT_FALSE(copy.IsUseInSpecification());
  EXPECT_FALSE(copy.IsNoteEnabled());
  EXPECT_TRUE(copy.IsNotePending());
  EXPECT_EQ(copy.GetDistributionId(), other->ID());
  EXPECT_EQ(copy.GetNoteId(), bar->GetNoteId());
  EXPECT_EQ(bar->onWrite(nullptr), E_INVALIDARG);

  MObjPtr<IKyrStream> newer(kyrCreateStream(0), false);
  newer->putVersion(2, 0, 0);
  newer->putDword(3);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  kyrResetNewerVersionReport();
  TestBar untouched;
  EXPECT_EQ(untouched.onRead(newer), HRESULT(0x8004BA10));
  KyrStringW cls;
  DWORD version = 0;
  ASSERT_TRUE(kyrLastNewerVersionReport(cls, version));
  EXPECT_EQ(str(cls), L"VeskBaseRod");
  EXPECT_EQ(version, 0x20000u);
  EXPECT_EQ(untouched.getMarkType(), kRodMarkNone);
}

TEST_F(BaseRodTest, OldRecordWithoutAPolylineFailsAfterPositionAndType) {
  MObjPtr<IKyrStream> s(kyrCreateStream(0), false);
  s->putDword(0);
  s->putString(L"skipped");
  s->putString(L"12");
  s->putString(L"Old type");
  s->putString(L"a");
  s->putString(L"b");
  for (int i = 0; i < 4; ++i) s->putDouble(1.0);
  s->putByte(0);
  s->putWorkID(kyrWorkID());
  s->putWorkIDArr(kyrWorkIDArray());
  s->putDouble(0.0);
  KyGeometryParam().write(s);
  s->putPoint(KyGePoint3d());
  s->putDouble(0.0);
  KyrEntityGeometry notAPolyline;
  notAPolyline = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  s->putGE(notAPolyline);
  s->seekStart();
  TestBar old;
  EXPECT_EQ(old.onRead2(s, 0, 0), E_FAIL);
  EXPECT_EQ(str(old.GetPosition()), L"12");
  EXPECT_EQ(str(old.GetType()), L"Old type");
  EXPECT_EQ(old.getMarkType(), kRodMarkNone);
  EXPECT_TRUE(old.IsUseInSpecification());
  EXPECT_TRUE(old.IsNoteEnabled());
}

}  // namespace
