// Attribute values and attribute definitions.
#include <string>

#include "QDParamsFixture.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeDef.h"
#include "module/Held.h"
#include "wincompat/kyrdate.h"

namespace {
std::wstring S(const wchar_t* s) { return s; }

class Attributes : public QDParamsFixture {
 protected:
  void SetUp() override { start(2); }
  void TearDown() override {
    kyrContextSetLanguage(kyLanguageEnglish);
    QDParamsFixture::TearDown();
  }
  // Attributes are counted by their own IUnknown face, not as platform objects.
  static CoreRef<CAttribute> attribute(int32_t type) {
    CAttribute* a = new CAttribute();
    a->SetType(type);
    return CoreRef<CAttribute>(a);
  }
};

SYSTEMTIME day(int y, int m, int d, int hour = 0) {
  SYSTEMTIME t{};
  t.wYear = WORD(y), t.wMonth = WORD(m), t.wDay = WORD(d), t.wHour = WORD(hour);
  return t;
}
}  // namespace

TEST_F(Attributes, ANewAttributeIsEmpty) {
  CoreRef<CAttribute> a = attribute(kQDTypeInt);
  EXPECT_EQ(a->IsEmpty(), 1);
  EXPECT_EQ(S(a->GetValueText()), L"");
  EXPECT_EQ(a->GetInt(), 0);
  EXPECT_EQ(a->GetReal(), 0.0);
  EXPECT_EQ(a->GetBool(), 0);
  EXPECT_EQ(a->GetDate().wYear, 0);
  EXPECT_EQ(a->IsModified(), 0);
}

TEST_F(Attributes, TextConvertsByType) {
  struct Case {
    int32_t type;
    const wchar_t* text;
    const wchar_t* shown;
    int32_t asInt;
    double asReal;
  };
  const Case cases[] = {
      {kQDTypeInt, L"12abc", L"12", 12, 12},      {kQDTypeInt, L"abc", L"0", 0, 0},
      {kQDTypeInt, L" -7", L"-7", -7, -7},        {kQDTypeReal, L"2.5e3x", L"2500", 2500, 2500},
      {kQDTypeReal, L"-3.99", L"-3.99", -3, -3.99}, {kQDTypeReal, L"0.00001234", L"1.234e-05", 0, 0.00001234},
      {kQDTypeString, L" 42 is", L" 42 is", 42, 42}, {kQDTypeListOpen, L"1.5", L"1.5", 1, 1.5},
      {kQDTypeBool, L"TrUe", L"true", 0, 0},       {kQDTypeBool, L"1", L"true", 0, 0},
      {kQDTypeBool, L"Да", L"false", 0, 0},        {kQDTypeBool, L"yes", L"false", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    CoreRef<CAttribute> a = attribute(c.type);
    a->SetValueText(c.text);
    EXPECT_EQ(a->IsEmpty(), 0);
    EXPECT_EQ(a->IsModified(), 1);
    EXPECT_EQ(S(a->GetValueText()), c.shown);
    if (c.type != kQDTypeBool) {
      EXPECT_EQ(a->GetInt(), c.asInt);
      EXPECT_DOUBLE_EQ(a->GetReal(), c.asReal);
    } else {
      EXPECT_EQ(a->GetBool(), std::wstring(c.shown) == L"true" ? 1 : 0);
    }
  }
}

TEST_F(Attributes, ChangesWithinToleranceAndEmptying) {
  CoreRef<CAttribute> a = attribute(kQDTypeReal);
  a->SetReal(0.0);
  EXPECT_EQ(a->IsEmpty(), 0);
  a->SetModified(0);
  a->SetReal(0.00001);
  EXPECT_EQ(a->IsModified(), 0);
  EXPECT_EQ(a->GetReal(), 0.0);
  a->SetReal(0.00002);
  EXPECT_EQ(a->IsModified(), 1);
  EXPECT_EQ(a->GetReal(), 0.00002);

  CoreRef<CAttribute> d = attribute(kQDTypeDate);
  d->SetDate(day(2024, 3, 5, 10));
  d->SetModified(0);
  d->SetDate(day(2024, 3, 5, 17));
  EXPECT_EQ(d->IsModified(), 0);
  EXPECT_EQ(d->GetDate().wHour, 10);
  d->SetEmpty(1);
  EXPECT_EQ(d->GetDate().wDay, 5);
  EXPECT_EQ(S(d->GetValueText()), L"");

  // An int holding 5 becomes real through its text by an update-only copy.
  CoreRef<CAttribute> i = attribute(kQDTypeInt), source = attribute(kQDTypeReal);
  i->SetName(L"Count");
  source->SetName(L"COUNT");
  i->SetInt(5);
  i->SetModified(0);
  i->CopyFrom(source, 1);
  EXPECT_EQ(S(i->GetName()), L"Count");
  EXPECT_EQ(i->GetType(), kQDTypeReal);
  EXPECT_EQ(i->GetReal(), 5.0);
  EXPECT_EQ(S(i->GetValueText()), L"5");
  EXPECT_EQ(i->IsModified(), 1);
  CoreRef<CAttribute> full = attribute(kQDTypeString);
  full->CopyFrom(i, 0);
  EXPECT_EQ(full->GetType(), kQDTypeReal);
  EXPECT_EQ(full->GetReal(), 5.0);
  EXPECT_EQ(full->IsModified(), 1);
}

TEST_F(Attributes, Equality) {
  CoreRef<CAttribute> a = attribute(kQDTypeString), b = attribute(kQDTypeString);
  EXPECT_EQ(a->IsEqual(b), 1);
  EXPECT_EQ(a->IsEqual(nullptr), 0);
  b->SetValueText(L"");
  EXPECT_EQ(a->IsEqual(b), 1);
  b->SetValueText(L"x");
  EXPECT_EQ(a->IsEqual(b), 0);
  CoreRef<CAttribute> n = attribute(kQDTypeInt), zero = attribute(kQDTypeInt);
  zero->SetInt(0);
  EXPECT_EQ(n->IsEqual(zero), 1);
  EXPECT_EQ(n->IsEqual(a), 0);
  CoreRef<CAttribute> r1 = attribute(kQDTypeReal), r2 = attribute(kQDTypeReal);
  r1->SetReal(1.0), r2->SetReal(1.000009);
  EXPECT_EQ(r1->IsEqual(r2), 1);
  r2->SetReal(1.00002);
  EXPECT_EQ(r1->IsEqual(r2), 0);
  CoreRef<CAttribute> d1 = attribute(kQDTypeDate), d2 = attribute(kQDTypeDate);
  d1->SetDate(day(2024, 1, 2, 3)), d2->SetDate(day(2024, 1, 2, 4));
  EXPECT_EQ(d1->IsEqual(d2), 0);
  // Cleared because different, yet still not modified.
  r1->SetModified(0);
  r1->ClearIfDifferent(r2);
  EXPECT_EQ(r1->IsEmpty(), 1);
  EXPECT_EQ(r1->IsModified(), 0);
}

TEST_F(Attributes, DatesInTheUsersLocale) {
  struct Case {
    int language;
    const wchar_t* text;
    const wchar_t* shown;
    int y, m, d;
  };
  const Case cases[] = {{kyLanguageEnglish, L"3/25/2024", L"3/25/2024", 2024, 3, 25},
                        {kyLanguageEnglish, L" 12/1/99 ", L"12/1/1999", 1999, 12, 1},
                        {kyLanguageRussian, L"25.03.2024", L"25.03.2024", 2024, 3, 25},
                        {kyLanguageRussian, L"1.2.2024", L"01.02.2024", 2024, 2, 1},
                        {kyLanguageSpanish, L"29/02/2024", L"29/02/2024", 2024, 2, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    kyrContextSetLanguage(c.language);
    CoreRef<CAttribute> a = attribute(kQDTypeDate);
    a->SetValueText(c.text);
    EXPECT_EQ(a->GetDate().wYear, c.y);
    EXPECT_EQ(a->GetDate().wMonth, c.m);
    EXPECT_EQ(a->GetDate().wDay, c.d);
    EXPECT_EQ(S(a->GetValueText()), c.shown);
  }
  // A text that is no date keeps the date, yet is kept as the text and marks the change.
  kyrContextSetLanguage(kyLanguageRussian);
  CoreRef<CAttribute> a = attribute(kQDTypeDate);
  a->SetValueText(L"25.03.2024");
  for (const wchar_t* bad : {L"31.02.2024", L"3/25/2024", L"soon", L"30.12.1899"}) {
    a->SetModified(0);
    a->SetValueText(bad);
    EXPECT_EQ(a->GetDate().wMonth, 3) << bad;
    EXPECT_EQ(a->IsModified(), 1) << bad;
  }
  // A date never set cannot be shown.
  CoreRef<CAttribute> never = attribute(kQDTypeDate);
  never->SetEmpty(0);
  EXPECT_EQ(S(never->GetValueText()), L"");
  wchar_t buffer[4];
  const SYSTEMTIME date = day(2024, 3, 25);
  EXPECT_EQ(GetDateFormatW(kyrLocaleEnglish, DATE_SHORTDATE, &date, nullptr, buffer, 4), 0);
  EXPECT_EQ(GetDateFormatW(kyrLocaleEnglish, DATE_SHORTDATE, &date, nullptr, nullptr, 0), 10);
}

TEST_F(Attributes, XmlElementWrittenAndRead) {
  IXMLDOMDocumentPtr doc;
  ASSERT_EQ(doc.CreateInstance(CLSID_DOMDocument), S_OK);
  ASSERT_TRUE(doc->loadXML(L"<qd:Attributes xmlns:qd=\"urn:test\"/>"));
  CoreRef<CAttribute> a = attribute(kQDTypeString);
  a->SetName(L"Note");
  a->WriteXmlElement(doc->documentElement());
  EXPECT_EQ(doc->documentElement()->firstChild()->xml(),
            L"<qd:Attribute id=\"Note\" description=\"\" type=\"string\" hidden=\"false\" readonly=\"false\" "
            L"unique=\"false\" system=\"false\"><qd:Value/></qd:Attribute>");
  ASSERT_TRUE(doc->loadXML(L"<qd:Attribute xmlns:qd=\"urn:test\" id=\"N\" description=\"Floors\" type=\"INT\" "
                           L"hidden=\"ДА\" readonly=\"yes\" system=\"1\"><x><qd:Value>4 floors</qd:Value></x>"
                           L"</qd:Attribute>"));
  CoreRef<CAttribute> b = attribute(kQDTypeString);
  b->ReadXmlElement(doc->documentElement());
  EXPECT_EQ(S(b->GetName()), L"N");
  EXPECT_EQ(b->GetType(), kQDTypeInt);
  EXPECT_EQ(b->GetInt(), 4);
  EXPECT_EQ(b->GetHidden(), 1);
  EXPECT_EQ(b->GetReadOnly(), 0);
  EXPECT_EQ(b->GetSystem(), 1);
  EXPECT_TRUE(b->isHidden());
}

TEST_F(Attributes, DefinitionsHideByProfile) {
  MObjPtr<CAttributeDef> def = Held(new CAttributeDef());
  EXPECT_EQ(def->GetType(), 0);
  EXPECT_EQ(def->GetGroup(), -1);
  EXPECT_EQ(S(def->GetValue(-1)), L"");
  def->AddValue(L"A"), def->AddValue(L"B"), def->AddValue(L"A");
  EXPECT_EQ(def->RemoveValue(L"a"), -1);
  EXPECT_EQ(def->RemoveValue(L"A"), 0);
  EXPECT_EQ(S(def->GetValue(0)), L"B");
  EXPECT_EQ(S(def->GetValue(1)), L"A");
  EXPECT_EQ(S(def->GetValue(2)), L"");

  // Product kind 2 has the one profile "admin", current.
  struct Case {
    const wchar_t* profiles;
    int32_t hidden;
  };
  const Case cases[] = {{L",Guest,,Admin,", 1}, {L"Guest, admin", 0}, {L"Gue", 0}, {L"", 0}, {L"ADMIN", 1}};
  for (const Case& c : cases) {
    def->SetHiddenInProfile(c.profiles);
    def->SetReadOnlyInProfile(c.profiles);
    EXPECT_EQ(def->IsHidden(), c.hidden) << testing::PrintToString(std::wstring(c.profiles));
    EXPECT_EQ(def->IsReadOnly(), c.hidden);
    EXPECT_EQ(def->GetHidden(), 0);
  }
  def->SetHiddenInProfile(L"Admin");
  MObjPtr<CAttributeDef> copy = Held(new CAttributeDef());
  for (const wchar_t* v : {L"1", L"2", L"3", L"4", L"5"}) copy->AddValue(v);
  copy->CopyFrom(def);
  EXPECT_EQ(copy->GetHidden(), 0);
  EXPECT_EQ(copy->IsHidden(), 1);
  EXPECT_EQ(copy->GetValueCount(), 2);

  // Another profile current: the list no longer names it.
  IKyQDProfiles* raw = nullptr;
  ASSERT_EQ(manager().GetProfiles(&raw), 0);
  MObjPtr<IKyQDProfiles> list = Held(raw);
  MObjPtr<IKyQDProfile> guest = Held(list->AddProfile(L"Guest"));
  ASSERT_EQ(list->SetCurrent(guest, L""), S_OK);
  EXPECT_EQ(copy->IsHidden(), 0);
  copy->SetHidden(2);
  EXPECT_EQ(copy->IsHidden(), 2);

  // An attribute takes the definition's identity and own flags only.
  CoreRef<CAttribute> a = attribute(kQDTypeString);
  a->SetValueText(L"7");
  def->SetName(L"Floors"), def->SetType(kQDTypeInt), def->SetUnique(1);
  a->UpdateFromDefinition(def);
  EXPECT_EQ(S(a->GetName()), L"Floors");
  EXPECT_EQ(a->GetInt(), 7);
  EXPECT_EQ(a->GetUnique(), 1);
  EXPECT_EQ(a->GetHidden(), 0);
}
