// The standard part as a drawing object: made by class id in a document, bound to library parts,
// changed, stored in its record (and read from older revisions), turned between views, and read and
// set through its properties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "PartFixture.h"
#include "entry/ModuleEntry.h"
#include "partscript/StdFunctionRegistry.h"
#include "kyrparser/KyStdPartStream.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "testsupport/KyDocumentTest.h"

namespace {

const double kScrewId = partId(0x4B10000000000004ULL);

class PartObjectTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    setenv("KYR_STANDARDS_DB", partsLibrary().c_str(), 1);
    KyDocumentTest::SetUp();
    gCacheManager.ResetCache();
    KyrParserInit();
  }
  void TearDown() override {
    KyrParserUnInit();
    gCacheManager.ResetCache();
    KyDocumentTest::TearDown();
  }
  // A standard part made through the object manager by its class id, in the document.
  CKYRObject* part(double id = 0) {
    IKyObject* o = make(IID_IKyStdPart);
    if (!o) return nullptr;
    CKYRObject* p = face<CKYRObject>(o, IID_CKYRObject);
    if (p && id != 0) {
      EXPECT_EQ(p->ChangePartId(id), S_OK);
    }
    return p;
  }
  static MObjPtr<IKyrStream> written(CKYRObject& p) {
    MObjPtr<IKyrStream> s(kyrCreateStream(DWORD(0)), false);
    EXPECT_EQ(p.onWrite(s.p), S_OK);
    s->seekStart();
    return s;
  }
  static double number(CKYRObject& p, const wchar_t* name) {
    NamedParserVal v;
    p.m_params.m_values.Find(name, v);
    return v.m_Val.m_Num;
  }

  TestHost host;
};

StdConstraint link(const kyrWorkID& parent, const wchar_t* childName, int32_t kind = kStdParams) {
  StdConstraint c;
  c.kind = kind;
  c.sign = 1;
  c.parentId = parent;
  c.childName = childName;
  c.parentName = L"L";
  c.expression = L"obj.L";
  c.flags = SCF_USER | SCF_NEW;
  return c;
}

TEST(StdConstraintTest, IdentityAndImages) {
  StdConstraint a, b;
  EXPECT_FALSE(a == b);
  StdConstraint copy(a);
  copy.expression = L"2*obj.L";
  EXPECT_TRUE(copy == a);
  EXPECT_EQ(copy.flags, SCF_NEW);
  a = a;
  EXPECT_TRUE(a.childId.IsNull());
  for (const auto& [kind, image] : {std::pair{0, 11}, {4, 11}, {8, 7}, {1, 4}, {64, 10}}) EXPECT_EQ(ConstraintKindImage(kind), image);
}

TEST(NamedValuesTest, LookupsAndScriptText) {
  NamedParserValArray list;
  list.Add(NamedParserVal(L"D", ParserVal(10.0)));
  list.Add(NamedParserVal(L"D", ParserVal(12.0)));
  NamedParserVal found;
  ASSERT_TRUE(list.Find(L"D", found));
  EXPECT_EQ(found.m_Val.m_Num, 12);
  EXPECT_EQ(list.ToScript(), KyrStringW(L"D=12;D=10;"));
  EXPECT_TRUE(list.SetString(L"D", L"x"));
  EXPECT_EQ(list[1].m_Val.m_ValType, KYRSTR);
  EXPECT_FALSE(list.SetValue(L"E", found));
  EXPECT_FALSE(list.Find(L"E", found));
  EXPECT_TRUE(found.m_Name.IsEmpty());
  EXPECT_EQ(found.m_Val.m_ValType, 0);
  EXPECT_FALSE(list.Find(nullptr, found));
  int32_t at = 0;
  EXPECT_FALSE(list.IndexOf(at, L"E"));
  EXPECT_EQ(at, -1);

  NamedParserValArray values;
  values.Add(NamedParserVal(L"D", ParserVal(0.1)));
  values.Add(NamedParserVal(L"P", ParserVal(KyGePoint3d(1, 2.5, 0))));
  NamedParserVal odd(L"T", ParserVal());
  odd.m_Val.m_ValType = 8;
  values.Add(odd);
  EXPECT_EQ(values.ToScript(), KyrStringW(L"P = Point(1,2.5,0);D=0.1;"));

  // The prefix applies to the texts before it in the list; quotes never end a literal.
  NamedParserValArray texts;
  texts.Add(NamedParserVal(L"A", ParserVal(L"say \"hi\"; x=1")));
  texts.Add(NamedParserVal(L"SetPrefix", ParserVal(L"p.")));
  EXPECT_EQ(texts.ToScript(), KyrStringW(L"p.SetPrefix=\"p.\";p.A=\"say \"+kyrQuote+\"hi\"+kyrQuote+\"; x=1\";"));
  NamedParserValArray reversed;
  reversed.Add(texts[1]);
  reversed.Add(texts[0]);
  EXPECT_EQ(reversed.ToScript(), KyrStringW(L"A=\"say \"+kyrQuote+\"hi\"+kyrQuote+\"; x=1\";p.SetPrefix=\"p.\";"));
  EXPECT_TRUE(NamedParserValArray().ToScript().IsEmpty());
}

TEST_F(PartObjectTest, InterfacesAnswerInTheirOrder) {
  CKYRObject* p = part();
  ASSERT_NE(p, nullptr);
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(p->QueryInterface(IID_CKYRObject, &a), S_OK);
  ASSERT_EQ(p->QueryInterface(IID_IKyStdPart, &b), S_OK);
  EXPECT_EQ(a, b);
  static_cast<IKyStdPart*>(a)->Release();
  static_cast<IKyStdPart*>(b)->Release();
  void* parametric = nullptr;
  ASSERT_EQ(p->QueryInterface(IID_IKyParametricEnt, &parametric), S_OK);
  NamedParserValArray out;
  EXPECT_EQ(static_cast<IKyParametricEnt*>(parametric)->GetParameters(out, 0), 0);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out[0].m_Name, KyrStringW(L"strDesignName"));
  static_cast<IKyParametricEnt*>(parametric)->Release();
  for (const IID& iid : {IID_IKyReferenceExtension, IID_IKy3dHistoryItemExt, IID_IKyEntity, IID_IKyCdEntity}) {
    void* q = nullptr;
    EXPECT_EQ(p->QueryInterface(iid, &q), S_OK);
    if (q) p->Release();
  }
  EXPECT_TRUE(IsEqualIID(p->getClassID(), IID_IKyStdPart));
  // A part no platform object holds asks nobody to update it, and has no owner's interface.
  CKYRObject loose(0);
  EXPECT_EQ(loose.RequestUpdate(), E_FAIL);
  EXPECT_TRUE(loose.m_changeFlags & 0x1000);
  void* owner = nullptr;
  EXPECT_EQ(loose.QueryInterface(IID_IKyDbEntity, &owner), E_NOINTERFACE);
  ASSERT_EQ(p->QueryInterface(IID_IKyDbEntity, &owner), S_OK);
  static_cast<IKyDbEntity*>(owner)->Release();
  KyrIIDArray iids;
  p->GetIIDs(iids);
  for (const IID& iid : {IID_CKYRObject, IID_IKyStdPart, IID_IKyParametricEnt, IID_IKyReferenceExtension,
                         IID_IKy3dHistoryItemExt, IID_IKyCdEntity}) {
    bool listed = false;
    for (const IID& have : iids) listed = listed || IsEqualIID(have, iid);
    EXPECT_TRUE(listed);
  }
}

TEST_F(PartObjectTest, ChangesFollowTheScriptContracts) {
  CKYRObject* screw = part(kScrewId);
  ASSERT_NE(screw, nullptr);
  EXPECT_EQ(number(*screw, L"L"), 20);
  // Version 2: the new value reaches the script under "new.", and "rScl" equals "rOldScl".
  NamedParserVal l(L"L", ParserVal(35.0));
  screw->SetScale(2);
  EXPECT_EQ(screw->SetParameter(l), S_OK);
  EXPECT_EQ(number(*screw, L"L"), 35);
  EXPECT_EQ(screw->m_strPartName, KyrStringW(L"Screw M6x35"));
  ASSERT_NE(gpDialogAnalyzer, nullptr);
  EXPECT_EQ(gpDialogAnalyzer->CMAnalyzer::GetDouble(L"seenScl"), 0.5);
  EXPECT_EQ(gpDialogAnalyzer->CMAnalyzer::GetDouble(L"seenOldScl"), 0.5);
  screw->SetScale(1);

  // Equal values raise no change; one changed value raises 0x1001.
  screw->m_changeFlags = 0;
  NamedParserValArray same;
  same.Add(NamedParserVal(L"L", ParserVal(35.0)));
  EXPECT_EQ(screw->SetParameters(same, 0), S_OK);
  EXPECT_EQ(screw->m_changeFlags & 0x1001, 0u);
  same[0].m_Val.m_Num = 40;
  EXPECT_EQ(screw->SetParameters(same, 0), S_OK);
  EXPECT_EQ(screw->m_changeFlags & 0x1001, 0x1001u);

  // A parameter with flag bit 0 takes what the script left under "new.".
  for (NamedParserVal& v : screw->m_params.m_values)
    if (v.m_Name == KyrStringW(L"note")) v.m_Flags = 1;
  NamedParserValArray note;
  note.Add(NamedParserVal(L"note", ParserVal(L"bright")));
  EXPECT_EQ(screw->ChangeParameters(note), S_OK);
  NamedParserVal v;
  ASSERT_TRUE(screw->m_params.m_values.Find(L"note", v));
  EXPECT_EQ(v.m_Val.m_Str, KyrStringW(L"bright"));
  EXPECT_EQ(screw->RunAction(L"Grow", nullptr), S_OK);
  EXPECT_EQ(number(*screw, L"L"), 41);

  // A version-1 part sees no "new." values: its own rules give the parameters.
  CKYRObject* old = part(kBracketId);
  ASSERT_NE(old, nullptr);
  EXPECT_FALSE(old->IsVersion2());
  for (NamedParserVal& p : old->m_params.m_values) p.m_Flags = 1;
  NamedParserValArray a;
  a.Add(NamedParserVal(L"a", ParserVal(7.0)));
  EXPECT_EQ(old->ChangeParameters(a), S_OK);
  EXPECT_EQ(number(*old, L"a"), 3);

  // Without a script nothing runs.
  CKYRObject* none = part();
  none->m_rPartId = kMissingId;
  EXPECT_EQ(none->ChangeParameters(a), E_FAIL);
  EXPECT_EQ(none->SetPartId(kMissingId), E_FAIL);

  NamedParserValArray out;
  EXPECT_EQ(screw->GetParameters(out, 0x100), 0);
  EXPECT_EQ(out.GetSize(), 4);  // the three changeable parameters and the design name
}

TEST_F(PartObjectTest, RecordReadsBackWholeAndWritesTheSameBytes) {
  CKYRObject* screw = part(kScrewId);
  CKYRObject* plate = part(kPlateId);
  ASSERT_TRUE(screw && plate);
  screw->m_links.Add(link(plate->ID(), L"L"));
  screw->m_links2.Add(link(plate->ID(), L"d", kStdAxis));
  screw->m_links[0].childId = screw->m_links2[0].childId = screw->ID();
  screw->m_childIds.Add(plate->ID());
  screw->m_parentIds.Add(plate->ID());
  screw->m_points.Add(KyGePoint3d(1, 2, 3));
  screw->SetTableRow(1, 3);
  screw->m_extraData.Add(7);
  std::wcscpy(screw->m_szName, L"short");
  screw->m_pntOrigin = KyGePoint3d(10, 20, 0);
  ASSERT_EQ(screw->setProperty(L"UZRotate", 0, KYRVariant(30.0)), S_OK);
  ASSERT_EQ(screw->setProperty(L"L", 0, KYRVariant(25.0)), S_OK);
  screw->m_strDesignName = L"Исполнение 1";
  ASSERT_EQ(screw->setProperty(L"KyView", 0, KYRVariant(1)), S_OK);
  EXPECT_EQ(screw->m_viewFlags & kViewMask, kViewTop);
  screw->m_changeFlags = 0;

  MObjPtr<IKyrStream> first = written(*screw);
  MObjPtr<IKyrStream> savedBytes = written(*screw);
  CKYRObject* copy = part();
  ASSERT_EQ(copy->onRead(first.p), S_OK);
  EXPECT_EQ(copy->m_rPartId, screw->m_rPartId);
  EXPECT_EQ(number(*copy, L"L"), 25);
  EXPECT_EQ(copy->m_strPartName, screw->m_strPartName);
  EXPECT_EQ(copy->m_strDesignName, screw->m_strDesignName);
  EXPECT_EQ(copy->m_viewFlags, screw->m_viewFlags);
  EXPECT_TRUE(copy->m_vecDirection.isEqualTo(screw->m_vecDirection));
  EXPECT_EQ(copy->m_pntOrigin, screw->m_pntOrigin);
  EXPECT_EQ(copy->GetTableRow(1), 3);
  EXPECT_EQ(copy->m_extraData.GetSize(), 1);
  EXPECT_EQ(KyrStringW(copy->m_szName), KyrStringW(L"short"));
  ASSERT_EQ(copy->m_links.GetSize(), 1);
  EXPECT_EQ(copy->m_links[0].childId, copy->ID());
  EXPECT_EQ(copy->m_links[0].expression, KyrStringW(L"obj.L"));
  EXPECT_EQ(copy->m_links2[0].kind, kStdAxis);
  // A second link whose integer field was -1 is stored with 2.
  EXPECT_EQ(copy->m_childIds[0].m_lFlag, 2);
  ASSERT_EQ(copy->m_points.GetSize(), 1);
  EXPECT_EQ(copy->m_n3dMode, 1);

  // What was read writes the same record again (its own id aside, which the reader puts in).
  MObjPtr<IKyrStream> second = written(*copy);
  CKYRObject* third = part();
  ASSERT_EQ(third->onRead(second.p), S_OK);
  third->m_links[0].childId = copy->ID();
  third->m_links2[0].childId = copy->ID();
  MObjPtr<IKyrStream> again = written(*third);
  EXPECT_TRUE(second->isEqual(again.p));

  // Through the drawing file: the reopened part writes the very bytes it was saved with. The file
  // is kept for kyrcad, which reads it back with the module loaded.
  const std::string kept = KYR_PARTS_DRAWING;
  std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
  EXPECT_EQ(m_doc->save(kyrUtf8ToWide(kept).c_str()), S_OK);
  const kyrWorkID screwId = screw->ID();
  first.Release();
  second.Release();
  again.Release();
  const std::vector<IKyObject*> reopened = saveAndReopen();
  EXPECT_EQ(reopened.size(), 4u);
  bool found = false;
  for (IKyObject* o : reopened) {
    if (o->ID() != screwId) continue;
    found = true;
    CKYRObject* back = face<CKYRObject>(o, IID_CKYRObject);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(number(*back, L"L"), 25);
    ASSERT_EQ(back->m_links.GetSize(), 1);
    EXPECT_EQ(back->m_links[0].childId, screwId);
    MObjPtr<IKyrStream> rewritten = written(*back);
    EXPECT_TRUE(rewritten->isEqual(written(*back).p));
    EXPECT_TRUE(rewritten->isEqual(savedBytes.p));
  }
  EXPECT_TRUE(found);
}

TEST_F(PartObjectTest, OlderRevisionsAndBrokenRecords) {
  CKYRObject* owner = part();
  owner->m_lFlags = kStdKindGroupHead;
  owner->m_ownedIds.Add(owner->ID());
  owner->m_tableRows.RemoveAll();
  owner->SetTableRow(0, 0);
  MObjPtr<IKyrStream> s = written(*owner);
  // A list of one pair (0, 0) is written as none and reads back empty.
  CKYRObject* back = part();
  ASSERT_EQ(back->onRead(s.p), S_OK);
  EXPECT_EQ(back->m_tableRows.GetSize(), 0);

  // Records of revisions 1, 3 and 5, written field by field.
  const auto record = [&](WORD revision, DWORD depVersion, DWORD oldKind) {
    MObjPtr<IKyrStream> r(kyrCreateStream(DWORD(0)), false);
    r->putVersion(3, 1, revision);
    r->putDouble(kPlateId);
    r->putDword(4);
    kyrPutExValues(r.p, NamedParserValArray());
    NamedParserValArray params;
    params.Add(NamedParserVal(L"L", ParserVal(5.0)));
    kyrPutExValues(r.p, params);
    r->putStringArr(KyrStringArray());
    for (const wchar_t* t : {L"GOST", L"Plate", L"Plate {L}"}) r->putString(t);
    r->putBytes(nullptr, 0);
    r->putDword(kStdKindGroupHead | 0x80000000u);
    r->putDword(0xFFFFFFFFu);
    r->putPoint(KyGePoint3d(1, 2, 3));
    r->putVector(KyGeVector3d(1, 0, 0));
    r->putVector(KyGeVector3d(0, 1, 0));
    r->putWorkID(kyrWorkID(), -1);
    for (int i = 0; i < 3; ++i) r->putWorkIDArr(kyrWorkIDArray());
    for (int list = 0; list < 2; ++list) {
      r->putDword(depVersion);
      r->putDword(1);
      r->putDword(oldKind);
      r->putDword(1);
      r->putWorkID(owner->ID(), 2);
      r->putWorkID(owner->ID(), 2);
      r->putWorkID(kyrWorkID(), 1);
      for (const wchar_t* t : {L"0", L"P", L"Q"}) r->putString(t);
      r->putDword(0x41);
    }
    r->putDouble(2);
    r->putString(L"");
    r->putDword(0x20000);
    r->putDword(0);
    r->putString(L"a name longer than thirty characters in all");
    r->putDword(0);
    r->putDword(0);
    r->putDword(DWORD(-1));
    if (revision >= 2) r->putWorkIDArr(kyrWorkIDArray());
    if (revision >= 3) r->putGUID(GUID{});
    if (revision >= 4) r->putDword(0);
    if (revision >= 5) r->putBool(false);
    if (revision >= 7) r->putBool(true);
    r->writeVersionBlockEnd();
    r->seekStart();
    return r;
  };
  for (const auto& [oldKind, kind] : {std::pair{0u, kStdMate}, {1u, kStdInsert}, {2u, 0}, {3u, kStdParams}, {7u, 0}, {8u, kStdLinks}}) {
    CKYRObject* p = part();
    MObjPtr<IKyrStream> r = record(3, 1, oldKind);
    ASSERT_EQ(p->onRead(r.p), S_OK) << oldKind;
    ASSERT_EQ(p->m_links.GetSize(), 1);
    EXPECT_EQ(p->m_links[0].kind, kind) << oldKind;
  }
  CKYRObject* rev1 = part();
  MObjPtr<IKyrStream> r1 = record(1, 2, 0);
  ASSERT_EQ(rev1->onRead(r1.p), S_OK);
  EXPECT_EQ(rev1->m_ownedIds.GetSize(), 0);
  EXPECT_EQ(rev1->GetTableRow(0), 4);
  EXPECT_EQ(rev1->m_lFlags, (kStdKindGroupHead | 0x80000000u) & 0x516DFF97u);
  EXPECT_EQ(rev1->m_lExFlags, 0x7FEFFFFFu);
  EXPECT_EQ(KyrStringW(rev1->m_szName).GetLength(), 29);
  CKYRObject* rev5 = part();
  MObjPtr<IKyrStream> r5 = record(5, 2, 0);
  ASSERT_EQ(rev5->onRead(r5.p), S_OK);
  EXPECT_EQ(rev5->m_lExFlags, 0xFFFFFFFFu);

  // Merging into a stream of kind 0x20000 keeps what the part has and adds no doubles.
  MObjPtr<IKyrStream> merge(kyrCreateStream(DWORD(0), 0, 0x20000), false);
  MObjPtr<IKyrStream> plain = record(5, 2, 3);
  merge->setBuffer(plain->buffer(), plain->size());
  CKYRObject* both = part();
  both->m_links.Add(link(owner->ID(), L"X"));
  both->m_links[0].childId = both->ID();
  ASSERT_EQ(both->onRead(merge.p), S_OK);
  EXPECT_EQ(both->m_links.GetSize(), 2);
  merge->seekStart();
  ASSERT_EQ(both->onRead(merge.p), S_OK);
  EXPECT_EQ(both->m_links.GetSize(), 2);

  // A dependence block of a newer version and a record of a newer major are refused.
  CKYRObject* newer = part();
  MObjPtr<IKyrStream> r3 = record(5, 3, 0);
  EXPECT_EQ(newer->onRead(r3.p), KYR_E_NEWER_VERSION);
  MObjPtr<IKyrStream> major(kyrCreateStream(DWORD(0)), false);
  major->putVersion(4, 0, 0);
  major->putDouble(1);
  major->writeVersionBlockEnd();
  major->seekStart();
  kyrResetNewerVersionReport();
  newer->m_rPartId = 9;
  EXPECT_EQ(newer->onRead(major.p), KYR_E_NEWER_VERSION);
  KyrStringW className;
  DWORD version = 0;
  EXPECT_TRUE(kyrLastNewerVersionReport(className, version));
  EXPECT_EQ(newer->m_rPartId, 9);

  // Every cut of a whole record ends with an error.
  MObjPtr<IKyrStream> whole = record(7, 2, 0);
  for (int64_t cut = 0; cut < whole->size(); cut += 7) {
    MObjPtr<IKyrStream> part_(kyrCreateStream(DWORD(0)), false);
    part_->setBuffer(whole->buffer(), cut);
    CKYRObject broken(0);
    EXPECT_NE(broken.onRead(part_.p), S_OK) << cut;
  }
}

TEST_F(PartObjectTest, ViewsFollowTheVectorsAndTheDeclaredViews) {
  CKYRObject* screw = part(kScrewId);
  ASSERT_NE(screw, nullptr);
  screw->m_vecDirection = KyGeVector3d(1, 0, 0);
  screw->m_vecPlane = KyGeVector3d(0, 1, 0);
  EXPECT_EQ(screw->GetViewFromVectors(), kViewFront);
  screw->m_vecPlane = KyGeVector3d(0, 0, -1);
  EXPECT_EQ(screw->GetViewFromVectors(), kViewRight);

  // "Исполнение 1" has the front and the top view: x along +Z asks for the bottom and gets the top.
  screw->m_strDesignName = L"Исполнение 1";
  screw->m_vecDirection = KyGeVector3d(0, 0, 1);
  screw->m_vecPlane = KyGeVector3d(0, 1, 0);
  EXPECT_EQ(screw->ApplyViewParams(nullptr), 1);
  EXPECT_EQ(screw->m_viewFlags & kViewMask, kViewTop);
  EXPECT_EQ(screw->ChooseDesignAndView(nullptr), S_OK);
  EXPECT_EQ(screw->GetViewName(), KyrStringW(L"first top"));

  // "Исполнение 2" has every view; the simplified front is taken with its bits.
  screw->m_strDesignName = L"Исполнение 2";
  screw->m_viewFlags = kViewFront | 0xF0;
  screw->m_viewId = kyrWorkID();
  EXPECT_EQ(screw->ChooseDesignAndView(nullptr), S_OK);
  EXPECT_EQ(screw->GetViewName(), KyrStringW(L"second simple front"));
  EXPECT_EQ(screw->m_viewFlags & 0xF0, 0xF0u);

  // A screw whose design matches nothing swaps designs, and back.
  screw->m_strDesignName = L"Исполнение 1";
  screw->m_viewFlags = kViewBack;
  screw->m_viewId = kyrWorkID();
  EXPECT_EQ(screw->ChooseDesignAndView(nullptr), S_OK);
  EXPECT_EQ(screw->m_strDesignName, KyrStringW(L"Исполнение 2"));

  // "KyView": 6 fails, 3 turns the part to the bottom view; the captions in index order.
  screw->m_strDesignName = L"Исполнение 2";
  screw->m_vecDirection = KyGeVector3d(1, 0, 0);
  screw->m_vecPlane = KyGeVector3d(0, 1, 0);
  EXPECT_EQ(screw->setProperty(L"KyView", 0, KYRVariant(6)), E_FAIL);
  EXPECT_EQ(screw->setProperty(L"KyView", 0, KYRVariant(3)), S_OK);
  KYRVariant view;
  EXPECT_EQ(screw->getProperty(L"KyView", 0, view), 0x4BA07);
  EXPECT_EQ(view.GetAsInt(), 3);
  KyPropertyInfo info;
  ASSERT_EQ(screw->getPropertyInfo(L"KyView", info, 0), S_OK);
  EXPECT_EQ(info.m_nKind, 23);
  EXPECT_EQ(info.m_vChoices.GetAsString(), KyrStringW(L"Frontal;Top;Left-side;Bottom;Right-side;Back-side"));

  // A part working in world coordinates moves its grips and values but keeps its placement; a 2-D
  // part whose vectors are all off the Z direction keeps them under a rotation.
  CKYRObject world(0);
  world.m_lFlags = kStdKindUseWCS;
  world.m_points.Add(KyGePoint3d(1, 0, 0));
  world.transformBy(KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0)));
  EXPECT_EQ(world.m_points[0], KyGePoint3d(6, 0, 0));
  EXPECT_EQ(world.m_pntOrigin, KyGePoint3d(0, 0, 0));
  CKYRObject slanted(0);
  slanted.m_vecDirection = KyGeVector3d(1, 0, 1);
  slanted.m_vecDirection.normalize();
  slanted.m_vecPlane = KyGeVector3d(0, 1, 1);
  slanted.m_vecPlane.normalize();
  const KyGeVector3d before = slanted.m_vecDirection;
  slanted.transformBy(KyGeMatrix3d::rotation(0.5, KyGeVector3d::kZAxis, KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(slanted.m_vecDirection.isEqualTo(before));
  EXPECT_FALSE(slanted.m_pntOrigin.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(slanted.m_changeFlags & 0x1000);

  // The platform's transform of a new part: a quarter turn about Z, then a move by (20, 10, 0).
  CKYRObject* turned = part();
  IKyDbEntity* held = turned->Entity();
  ASSERT_NE(held, nullptr);
  held->Release();
  turned->transformBy(KyGeMatrix3d::translation(KyGeVector3d(20, 10, 0)) *
                      KyGeMatrix3d::rotation(M_PI / 2, KyGeVector3d::kZAxis));
  EXPECT_TRUE(turned->m_pntOrigin.isEqualTo(KyGePoint3d(20, 10, 0)));
  EXPECT_TRUE(turned->m_vecDirection.isEqualTo(KyGeVector3d(0, 1, 0)));

  // The coordinate system of a part at scale 2 scales by one half.
  CKYRObject loose(0);
  loose.m_lExFlags |= kStdStateVersion2;
  loose.m_vecPlane = KyGeVector3d(0, 1, 0);
  loose.setScale(2);
  KyGePoint3d p(2, 0, 0);
  p.transformBy(loose.getCoordSystem());
  EXPECT_TRUE(p.isEqualTo(KyGePoint3d(1, 0, 0)));
}

TEST_F(PartObjectTest, PropertiesOfThePart) {
  CKYRObject* plate = part(kPlateId);
  ASSERT_NE(plate, nullptr);
  KyrArray<KyrStringW> names;
  plate->getPropertyNames(names, 0);
  ASSERT_GE(names.GetSize(), 9);
  EXPECT_EQ(names[names.GetSize() - 1], KyrStringW(L"UZRotate"));
  EXPECT_EQ(names[names.GetSize() - 3], KyrStringW(L"ImplName"));
  KYRVariant v;
  ASSERT_EQ(plate->getProperty(L"KYRUID", 0, v), S_OK);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"4B10000000000001"));
  EXPECT_EQ(plate->getProperty(L"Name", 0, v), S_OK);
  EXPECT_EQ(plate->setProperty(L"Name", 0, KYRVariant(L"x")), E_FAIL);
  EXPECT_EQ(plate->getProperty(L"nothing", 0, v), E_FAIL);

  // "PrmCodes": pairs joined by ";"; a text without any pair fails and runs nothing.
  plate->m_tableRows.RemoveAll();
  EXPECT_EQ(plate->setProperty(L"PrmCodes", 0, KYRVariant(L"1:3;loose;7")), S_OK);
  ASSERT_EQ(plate->getProperty(L"PrmCodes", 0, v), S_OK);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"1:3"));
  EXPECT_EQ(plate->setProperty(L"PrmCodes", 0, KYRVariant(L"nothing")), E_FAIL);
  EXPECT_EQ(plate->setProperty(L"PrmCodes", 0, KYRVariant(L"1:999")), E_FAIL);
  plate->SetTableRow(5, 2);
  plate->getProperty(L"PrmCodes", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"1:3;5:2"));

  // "UZRotate" 450 is 90 degrees.
  ASSERT_EQ(plate->setProperty(L"UZRotate", 0, KYRVariant(450.0)), S_OK);
  plate->getProperty(L"UZRotate", 0, v);
  EXPECT_NEAR(v.GetAsDouble(), 90, 1e-9);

  // The origin moves the part.
  ASSERT_EQ(plate->setProperty(L"Origin point X:", 0, KYRVariant(12.5)), S_OK);
  EXPECT_EQ(plate->m_pntOrigin.x, 12.5);

  // A parameter is set through the change: the script's rule decides, and a change that cannot run
  // is reported.
  ASSERT_EQ(plate->setProperty(L"L", 0, KYRVariant(140.0)), S_OK);
  EXPECT_EQ(number(*plate, L"L"), 140);
  const double id = plate->m_rPartId;
  plate->m_rPartId = kMissingId;
  EXPECT_EQ(plate->setProperty(L"L", 0, KYRVariant(150.0)), E_FAIL);
  EXPECT_EQ(number(*plate, L"L"), 140);
  plate->m_rPartId = id;

  // Marks of the descriptive names follow the changeable list and the module switch.
  CKYRObject* screw = part(kScrewId);
  EXPECT_EQ(screw->SetStringProperty(L"strDesignName", L"Исполнение 2"), S_OK);
  EXPECT_EQ(screw->m_strDesignName, KyrStringW(L"Исполнение 2"));
  EXPECT_EQ(screw->SetStringProperty(L"note", L"dark"), S_OK);
  EXPECT_EQ(screw->SetStringProperty(L"L", L"3"), E_FAIL);
  KyPropertyInfo info;
  ASSERT_EQ(screw->getPropertyInfo(L"strTheName", info, 0), S_OK);
  EXPECT_EQ(info.m_nFlags, 0x1 | 0x2);
  info = KyPropertyInfo();
  ASSERT_EQ(screw->getPropertyInfo(L"L", info, 0), S_OK);
  EXPECT_EQ(info.m_nFlags, 0x10);
  gStdPartInternalProps = true;
  info = KyPropertyInfo();
  screw->getPropertyInfo(L"strTheName", info, 0);
  EXPECT_EQ(info.m_nFlags, 0x1);
  gStdPartInternalProps = false;
}

TEST_F(PartObjectTest, LinkedPartsAndBodies) {
  CKYRObject* a = part();
  CKYRObject* b = part();
  a->m_links.Add(link(b->ID(), L"L"));
  b->m_links.Add(link(a->ID(), L"L"));
  kyrWorkID gone;
  CoCreateGuid(&gone.m_guid);
  a->m_links.Add(link(gone, L"H"));
  kyrWorkIDArray ids;
  EXPECT_EQ(a->CollectLinkedParts(ids), S_OK);
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_EQ(ids[0], a->ID());
  EXPECT_EQ(ids[1], b->ID());
  a->m_lFlags = 0x4;
  EXPECT_TRUE(a->IsStandardBody());
  EXPECT_EQ(a->IsPlainBody(), 0);
  a->m_lFlags = 0;
  a->m_lExFlags = kStdStateIsAHole;
  EXPECT_FALSE(a->IsStandardBody());
}

TEST_F(PartObjectTest, ModuleStartsAgainAndFollowsTheHostMode) {
  KyrParserInit();
  EXPECT_NE(gpDialogAnalyzer, nullptr);
  KyrParserUnInit();
  EXPECT_EQ(gpDialogAnalyzer, nullptr);
  EXPECT_TRUE(StdFunctionRegistry::Instance().RegisterStdFunction(L"x", L"afterStop", L"Other"));
  KyrParserInit();
  EXPECT_NE(gpObjectAnalyzer, nullptr);
  EXPECT_TRUE(gSharedImagesLoaded);
  EXPECT_TRUE(StdFunctionRegistry::Instance().IsStdFunction(L"afterStop"));
  EXPECT_EQ(gJointItemKinds.GetSize(), 6);
  EXPECT_EQ(gJointItemKinds[4], KyrStringW(L"Spot facing"));
  FillJointItemKinds(L" A ;;B;");
  ASSERT_EQ(gJointItemKinds.GetSize(), 6);
  EXPECT_EQ(gJointItemKinds[1], KyrStringW(L"B"));
  EXPECT_TRUE(gJointItemKinds[2].IsEmpty());

  const DWORD kind = gpKyContext->getProductKind(), flags = gpKyContext->getProductFlags();
  kyrContextSetProduct(kyProductHost3d, kyProductHost3d);
  KyrParserInit();
  EXPECT_EQ(ParentApplication, APP_DAZIVOZI);
  CMNTAnalyzer a;
  a.Run(L"p = ParentApplication; m = MINPOSSIBLEVALUE;");
  EXPECT_EQ(a.GetDouble(L"p"), 1);
  EXPECT_EQ(a.GetDouble(L"m"), 1e-4);
  kyrContextSetProduct(kind, flags);
  ParentApplication = APP_AUTOCAD;
  KyrParserInit();
  CMNTAnalyzer b;
  b.Run(L"p = ParentApplication;");
  EXPECT_EQ(b.GetDouble(L"p"), 2);
}

}  // namespace
