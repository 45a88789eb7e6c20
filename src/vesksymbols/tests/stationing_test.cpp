// Chainage marks: the value rules, the chainage text, the mark dispatch, the stored block of every
// version, and masters with their slaves.
#include <string>

#include "kytyp/IKyrStream.h"
#include "stationing/KyStationing.h"
#include "kyui/kyui.h"
#include "stationing/KyStationingCommands.h"
#include "stationing/KyStationingDlg.h"
#include "vesk_fixture.h"

namespace {

class StationingTest : public VeskTest {
 protected:
  KyStationing* stationing(bool inDocument = true) {
    return dynamic_cast<KyStationing*>(as<IKyStationing>(make(CLSID_KyStationing, inDocument), IID_IKyStationing));
  }
  KyStationing* placed(const KyGePoint3d& leader, const KyGePoint3d& text) {
    KyStationing* s = stationing();
    s->SetTextPoint(text);
    s->SetLeaderPoint(leader);
    return s;
  }
  static MObjPtr<IKyrStream> written(KyStationing* s) {
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    EXPECT_EQ(s->onWrite(stream), S_OK);
    stream->seek(0);
    return stream;
  }
};

TEST_F(StationingTest, ValueRules) {
  KyStationing* s = stationing();
  EXPECT_EQ(s->GetName(), KyrStringW(L"Axis 1"));
  struct Case { int32_t type, number, kept; } cases[] = {{0, 123, 23}, {1, 123, 123}, {1, 1234, 234}, {0, -5, -5}};
  for (const Case& c : cases) {
    ASSERT_EQ(s->SetType(c.type), S_OK);
    s->SetNumber(c.number);
    EXPECT_EQ(s->GetNumber(), c.kept) << c.number;
  }
  EXPECT_EQ(s->SetType(2), E_INVALIDARG);
  EXPECT_EQ(s->SetDistance(0.00005), E_INVALIDARG);
  EXPECT_EQ(s->SetDistance(0.0001), S_OK);
  s->setAssociativity(kyrsa_Slave);
  EXPECT_EQ(s->SetNumber(3), E_ACCESSDENIED);
  EXPECT_EQ(s->SetOffset(3), E_ACCESSDENIED);
  EXPECT_EQ(s->SetType(0), E_ACCESSDENIED);
  EXPECT_EQ(s->SetDistance(5), E_ACCESSDENIED);
  EXPECT_EQ(s->GetType(), 0);
  EXPECT_DOUBLE_EQ(s->GetDistance(), 0.0001);
}

TEST_F(StationingTest, ChainageTexts) {
  struct Case { const wchar_t* prefix; int32_t type, number; double offset; const wchar_t* text; } cases[] = {
      {L"PK", 0, 7, 0.0, L"PK07+00,000"}, {L"km", 1, 7, 0.0, L"km007+000,000"}, {L"PK", 0, -1, 3.0, L"PK"},
      {L"PK", 0, 1, 10.0, L"PK01+10,000"}, {L"KM.", 1, 2, 1.5, L"KM,002+001,500"}};
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(KyStationing::formatChainage(c.prefix, c.type, c.number, c.offset, L',').c_str()), c.text);
  int32_t number = 1;
  double offset = 10.0;
  KyStationing::shiftChainage(0, 100.0, -30.0, number, offset);
  EXPECT_EQ(KyStationing::formatChainage(L"PK", 0, number, offset, L','), KyrStringW(L"PK00+80,000"));
  EXPECT_EQ(NextStationingTitle(L"Axis 1"), KyrStringW(L"Axis 2"));
  EXPECT_EQ(NextStationingTitle(L"Axis 09"), KyrStringW(L"Axis 10"));
  EXPECT_EQ(NextStationingTitle(L"A007"), KyrStringW(L"A8"));
  EXPECT_EQ(NextStationingTitle(L"Axis"), KyrStringW(L"Axis"));
  EXPECT_EQ(NextStationingTitle(L"41"), KyrStringW(L"42"));
}

TEST_F(StationingTest, MarkDispatch) {
  KyStationing* s = stationing();
  s->SetTextPoint(KyGePoint3d(5, 5, 0));
  EXPECT_TRUE(s->GetLeaderPoint().isEqualTo(KyGePoint3d(5, 5, 0)));
  s->SetLeaderPoint(KyGePoint3d(0, 0, 0));
  EXPECT_TRUE(s->GetLeaderPoint().isEqualTo(KyGePoint3d(0, 0, 0)));
  KyGePoint3d a, b;
  EXPECT_EQ(s->GetLinePoints(a, b), E_FAIL);
  EXPECT_EQ(s->SetLineParams(KyGeometryParam(), KyGeometryParam()), E_FAIL);
  ASSERT_EQ(s->SetMark(kyrmt_Linear), S_OK);
  EXPECT_EQ(s->SetLinePoints(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)), S_OK);
  EXPECT_EQ(s->GetLinePoints(a, b), S_OK);
  EXPECT_TRUE(b.isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_EQ(s->SetLeaderPoint(KyGePoint3d(1, 1, 0)), E_FAIL);
  KyGeometryParam p1, p2;
  EXPECT_EQ(s->GetLineParams(p1, p2), E_FAIL);
  s->SetMark(7);
  EXPECT_EQ(s->GetMark(), kyrmt_Linear);
}

TEST_F(StationingTest, BlockWrittenAndReadBack) {
  KyStationing* s = placed(KyGePoint3d(10, 0, 0), KyGePoint3d(10, 20, 0));
  s->SetName(L"Axis 4");
  s->SetType(1);
  s->SetNumber(12);
  s->SetOffset(34.5);
  s->SetDistance(1000);
  s->SetUserType(L"KM");
  s->SetDirectionType(1);
  MObjPtr<IKyrStream> stream = written(s);
  KyStationing* copy = stationing(false);
  ASSERT_EQ(copy->onRead(stream), S_OK);
  EXPECT_EQ(copy->GetName(), KyrStringW(L"Axis 4"));
  EXPECT_EQ(copy->GetType(), 1);
  EXPECT_EQ(copy->GetNumber(), 12);
  EXPECT_DOUBLE_EQ(copy->GetOffset(), 34.5);
  EXPECT_DOUBLE_EQ(copy->GetDistance(), 1000);
  EXPECT_EQ(copy->GetUserType(), KyrStringW(L"KM"));
  EXPECT_EQ(copy->GetDirectionType(), 1);
  EXPECT_TRUE(copy->GetTextPoint().isEqualTo(KyGePoint3d(10, 20, 0)));
  EXPECT_TRUE(copy->GetLeaderPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_EQ(std::wstring(copy->GetStationingText().c_str()), L"KM012+034,500");
  // A linear mark keeps its line points through the block; the position mark is kept beside it.
  s->SetMark(kyrmt_Linear);
  s->SetLinePoints(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  KyStationing* linear = stationing(false);
  ASSERT_EQ(linear->onRead(written(s)), S_OK);
  KyGePoint3d a, b;
  ASSERT_EQ(linear->GetLinePoints(a, b), S_OK);
  EXPECT_TRUE(b.isEqualTo(KyGePoint3d(40, 0, 0)));
  linear->SetMark(kyrmt_Position);
  EXPECT_TRUE(linear->GetTextPoint().isEqualTo(KyGePoint3d(10, 20, 0)));
}

TEST_F(StationingTest, OlderAndNewerBlocks) {
  KyStationing* marks = stationing(false);
  // 2.0: the marks straight in the block, then the common part and the user type.
  {
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    stream->putVersion(2, 0);
    marks->markEntity(kyrmt_Position)->onWrite(stream);
    marks->markEntity(kyrmt_Linear)->onWrite(stream);
    KyGeometryParam().write(stream);
    KyGeometryParam().write(stream);
    stream->putDword(0);
    stream->putDword(0);
    stream->putString(KyrStringW(L"Axis 7"));
    stream->putDword(7);
    stream->putDouble(12.5);
    stream->putDouble(50.0);
    stream->putWorkID(kyrWorkID());
    stream->putDword(0);
    stream->putString(KyrStringW(L"Pk"));
    stream->writeVersionBlockEnd();
    stream->seek(0);
    KyStationing* s = stationing(false);
    ASSERT_EQ(s->onRead(stream), S_OK);
    EXPECT_EQ(s->GetStationingText(), KyrStringW(L"Pk07+12,500"));
  }
  // 2.1: older data ahead of the common part, whose position the next-to-last item holds; the
  // marks follow the user type in streams of their own.
  // A stored position outside the block is not followed.
  for (bool outside : {false, true}) {
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    stream->putVersion(2, 1);
    stream->putDword(99);
    stream->putString(KyrStringW(L"older data"));
    const int64_t common = stream->tell();
    KyGeometryParam().write(stream);
    KyGeometryParam().write(stream);
    stream->putDword(1);
    stream->putDword(0);
    stream->putString(KyrStringW(L"Axis 5"));
    stream->putDword(3);
    stream->putDouble(2.25);
    stream->putDouble(1000.0);
    stream->putWorkID(kyrWorkID());
    stream->putDword(0);
    stream->putString(KyrStringW(L""));
    for (int32_t mark : {kyrmt_Position, kyrmt_Linear}) {
      MObjPtr<IKyrStream> sub(kyrCreateStream(0, 0x10000), false);
      marks->markEntity(mark)->onWrite(sub);
      stream->putStream(sub);
    }
    stream->putDword(outside ? 100000u : DWORD(common));
    stream->putDword(0);
    stream->writeVersionBlockEnd();
    stream->seek(0);
    KyStationing* s = stationing(false);
    if (outside) {
      EXPECT_TRUE(FAILED(s->onRead(stream)));
      continue;
    }
    ASSERT_EQ(s->onRead(stream), S_OK);
    EXPECT_EQ(std::wstring(s->GetName().c_str()), L"Axis 5");
    EXPECT_EQ(std::wstring(s->GetStationingText().c_str()), L"km003+002,250");
  }
  // 4.0 is refused; type, mark and associativity out of range fail.
  struct Case { WORD major; int32_t type, mark, assoc; HRESULT hr; } cases[] = {
      {4, 0, 0, 0, kStationingNewerBlock}, {1, 2, 0, 0, E_FAIL}, {1, 0, 2, 0, E_FAIL}, {1, 0, 0, 3, E_FAIL}};
  for (const Case& c : cases) {
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    stream->putVersion(c.major, 0);
    marks->markEntity(kyrmt_Position)->onWrite(stream);
    marks->markEntity(kyrmt_Linear)->onWrite(stream);
    KyGeometryParam().write(stream);
    KyGeometryParam().write(stream);
    stream->putDword(DWORD(c.type));
    stream->putDword(DWORD(c.mark));
    stream->putString(KyrStringW(L"A"));
    stream->putDword(1);
    stream->putDouble(0);
    stream->putDouble(100);
    stream->putWorkID(kyrWorkID());
    stream->putDword(DWORD(c.assoc));
    stream->writeVersionBlockEnd();
    stream->seek(0);
    EXPECT_EQ(stationing(false)->onRead(stream), c.hr) << c.major << c.type << c.mark << c.assoc;
  }
}

TEST_F(StationingTest, MastersAndSlaves) {
  KyStationing* m1 = placed(KyGePoint3d(100, 0, 0), KyGePoint3d(100, 10, 0));
  m1->SetNumber(1);
  m1->SetOffset(10);
  KyStationing* s1 = placed(KyGePoint3d(70, 0, 0), KyGePoint3d(70, 10, 0));
  ASSERT_EQ(BindStationing(s1, m1->ID()), S_OK);
  EXPECT_EQ(m1->GetAssociativity(), kyrsa_Master);
  EXPECT_EQ(s1->GetStationingText(), KyrStringW(L"PK01+40,000"));
  KyStationing* s2 = placed(KyGePoint3d(150, 0, 0), KyGePoint3d(150, 10, 0));
  BindStationing(s2, m1->ID());
  KyStationing* m2 = placed(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 10, 0));
  ASSERT_EQ(BindStationing(m1, m2->ID()), S_OK);
  kyrWorkIDArray slaves;
  StationingSlavesOf(m2->ID(), slaves);
  EXPECT_EQ(slaves.GetSize(), 3);
  EXPECT_EQ(s1->GetOwner(), m2->ID());
  // The slave whose master had no other slave leaves it free.
  KyStationing* m3 = placed(KyGePoint3d(0, 50, 0), KyGePoint3d(0, 60, 0));
  KyStationing* lone = placed(KyGePoint3d(10, 50, 0), KyGePoint3d(10, 60, 0));
  BindStationing(lone, m3->ID());
  BindStationing(lone, m2->ID());
  EXPECT_EQ(m3->GetAssociativity(), kyrsa_None);
  // Rebasing on a slave binds to its master; picking the stationing itself asks again.
  KyStationing* free = placed(KyGePoint3d(0, 90, 0), KyGePoint3d(0, 95, 0));
  SetPendingStationingRebase(free->ID());
  queue.pick(free->ID(), KyGePoint3d(0, 95, 0));
  queue.pick(s1->ID(), KyGePoint3d(70, 10, 0));
  StationingRebaseCommand();
  EXPECT_EQ(free->GetAssociativity(), kyrsa_Slave);
  EXPECT_EQ(free->GetOwner(), m2->ID());
}

TEST_F(StationingTest, PropertiesAndErasure) {
  KyStationing* m = placed(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 10, 0));
  KyStationing* s = placed(KyGePoint3d(30, 0, 0), KyGePoint3d(30, 10, 0));
  BindStationing(s, m->ID());
  EXPECT_EQ(m->setProperty(L"type", 0, KYRVariant(L"km")), S_OK);
  EXPECT_EQ(m->setProperty(L"Type", 0, KYRVariant(L"x")), E_FAIL);
  EXPECT_EQ(m->setProperty(L"Number", 0, KYRVariant(int32_t(7))), S_OK);
  KYRVariant value;
  ASSERT_EQ(m->getProperty(L"Type", 0, value), S_OK);
  EXPECT_EQ(value.GetAsInt(), 1);
  // The slave follows its master's values.
  EXPECT_EQ(std::wstring(s->GetStationingText().c_str()), L"km007+030,000");
  KyPropertyInfo info;
  struct Case { KyStationing* who; int32_t flags; } cases[] = {{m, 8}, {s, 9}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.who->getPropertyInfo(L"Distance", info, 0), S_OK);
    EXPECT_EQ(info.m_nFlags, c.flags);
  }
  EXPECT_EQ(s->setProperty(L"Number", 0, KYRVariant(int32_t(3))), E_ACCESSDENIED);
  // Erasing the only slave frees the master.
  ASSERT_EQ(gpKyObjManager->eraseObject(s->ID()), S_OK);
  EXPECT_EQ(m->GetAssociativity(), kyrsa_None);
  ASSERT_EQ(m->getPropertyInfo(L"Distance", info, 0), S_OK);
  EXPECT_EQ(info.m_nFlags, 12);
}

TEST_F(StationingTest, OwnGrips) {
  KyStationing* s = placed(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 10, 0));
  KyGripDataArray grips;
  ASSERT_EQ(s->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0), S_OK);
  ASSERT_EQ(grips.GetSize(), 4);
  EXPECT_EQ(grips[3]->OnCommand(2), S_OK);
  EXPECT_EQ(s->GetType(), 1);
  kyrDeleteGrips(grips);
  // A slave offers no associate grip.
  KyStationing* m = placed(KyGePoint3d(50, 0, 0), KyGePoint3d(50, 10, 0));
  BindStationing(s, m->ID());
  ASSERT_EQ(s->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0), S_OK);
  EXPECT_EQ(grips.GetSize(), 3);
  kyrDeleteGrips(grips);
}

TEST_F(StationingTest, DialogDrivenHeadless) {
  struct Reset {
    ~Reset() { KyUiDriver::instance().setModalHook(nullptr); }
  } reset;
  auto script = [](const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  };
  KyStationing* s = stationing();
  s->SetNumber(-3);
  s->SetOffset(-1.5);
  CString number, offset;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    w.GetDlgItemText(KyStationingDlg::kNumber, number);
    w.GetDlgItemText(KyStationingDlg::kOffset, offset);
  });
  script({"@set 14004 KM", "@set 7187 12.5", "@press OK"});
  {
    KyStationingDlg dialog(s, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(std::wstring(number.GetString()), L"0");
  EXPECT_EQ(std::wstring(offset.GetString()), L"00,000");
  EXPECT_EQ(s->GetType(), 1);
  EXPECT_EQ(std::wstring(s->GetStationingText().c_str()), L"KM000+012,500");
  // An offset equal to the distance keeps the dialog open; Cancel then leaves the values.
  KyUiDriver::instance().setModalHook(nullptr);
  script({"@set 7187 100", "@set 7190 100", "@press OK", "@press Cancel"});
  KyStationingDlg again(s, false);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_DOUBLE_EQ(s->GetOffset(), 12.5);
}

}  // namespace
