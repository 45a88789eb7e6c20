// Attribute sets: lookups, removal by marking, merging, intersecting and the text forms.
#include <string>

#include "QDParamsFixture.h"
#include "attributes/Attributes.h"
#include "attributes/Equipment.h"
#include "module/Held.h"
#include "qdcore/QDTemplates.h"

namespace {
std::wstring S(const wchar_t* s) { return s ? s : L""; }

CAttribute* add(CAttributes& set, const wchar_t* name, const wchar_t* value, int32_t type = 0,
                const wchar_t* description = L"") {
  CAttribute* a = set.AddNew(name, description, type);
  if (value) a->SetValueText(value);
  return a;
}

class AttributeSets : public QDParamsFixture {
 protected:
  void SetUp() override { start(2); }
};
}  // namespace

TEST_F(AttributeSets, FindPrefersNamesOverDescriptions) {
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"A", nullptr, 0, L"Width");
  CAttribute* width = add(*set, L"Width", nullptr);
  EXPECT_EQ(set->Find(L"width"), width);
  EXPECT_EQ(set->Find(L"a"), set->Find(L"A"));
  EXPECT_EQ(set->Find(L"none"), nullptr);
}

TEST_F(AttributeSets, RemoveMarksAndAddNewRevives) {
  CoreRef<CAttributes> set(new CAttributes());
  CAttribute* a = add(*set, L"Area", L"12");
  EXPECT_EQ(set->Remove(L"area"), -1);  // case-sensitive
  EXPECT_EQ(set->Remove(L"Area"), 0);
  EXPECT_EQ(set->GetCount(), 1);
  EXPECT_EQ(set->Contains(L"Area"), 0);
  EXPECT_EQ(std::wstring(set->WriteXml()).find(L"Area"), std::wstring::npos);
  CAttribute* again = set->AddNew(L"Area", L"other", 2);
  EXPECT_EQ(again, a);
  EXPECT_EQ(S(again->GetValueText()), L"12");
  EXPECT_EQ(S(again->GetDescription()), L"");
  EXPECT_EQ(set->Contains(L"Area"), 1);
  EXPECT_EQ(set->AddCopy(a), a);
  EXPECT_EQ(set->GetCount(), 1);
  EXPECT_EQ(set->Add(L"NoDefinition"), nullptr);
  EXPECT_EQ(set->GetCount(), 1);
}

TEST_F(AttributeSets, SwapAndIndexes) {
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"A", nullptr), add(*set, L"B", nullptr);
  EXPECT_EQ(set->GetAt(2), nullptr);
  EXPECT_EQ(set->GetAt(-1), nullptr);
  EXPECT_EQ(set->Swap(0, 2), 0);
  EXPECT_EQ(set->IsModified(), 0);
  EXPECT_EQ(set->Swap(0, 1), 1);
  CoreRef<CAttribute> first(set->GetAt(0));
  EXPECT_EQ(S(first->GetName()), L"B");
  EXPECT_EQ(set->IsModified(), 1);
}

TEST_F(AttributeSets, TextFormRoundTripsEscapes) {
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"Note", L"a & b < c > \"d\"", 0, L"Q&A \"x\"");
  CAttribute* count = add(*set, L"Count", L"7", 1);
  count->SetHidden(1), count->SetSystem(1);
  add(*set, L"Plain", nullptr);
  const std::wstring text = set->WriteXml();
  EXPECT_EQ(text.rfind(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><qd:Attributes ", 0), 0u);
  EXPECT_NE(text.find(L"<qd:Attribute id=\"Plain\" >\n</qd:Attribute>\n"), std::wstring::npos);
  EXPECT_NE(text.find(L"id=\"Count\" type=\"int\" hidden=\"true\" system=\"true\" >"), std::wstring::npos);
  EXPECT_EQ(text.substr(text.size() - 17), L"</qd:Attributes>\n");

  CoreRef<CAttributes> back(new CAttributes());
  EXPECT_EQ(back->ReadXml(text.c_str()), 0);
  ASSERT_EQ(back->GetCount(), 3);
  EXPECT_EQ(back->GetValueText(L"Note"), KyrStringW(L"a & b < c > \"d\""));
  EXPECT_EQ(S(back->Find(L"Note")->GetDescription()), L"Q&A \"x\"");
  EXPECT_EQ(back->Find(L"Count")->GetType(), 1);
  EXPECT_EQ(back->Find(L"Count")->GetHidden(), 1);
  EXPECT_EQ(back->Find(L"Count")->GetSystem(), 1);
  EXPECT_EQ(back->Find(L"Plain")->IsEmpty(), 1);
  EXPECT_EQ(back->Find(L"Plain")->IsModified(), 0);
}

TEST_F(AttributeSets, ReadingAcceptsAnyNamespaceAndTheOlderFormAndIgnoresBrokenText) {
  struct Case {
    const wchar_t* text;
    int count;
  };
  const Case cases[] = {
      {L"<qd:Attributes xmlns:qd=\"urn:other\"><qd:Attribute id=\"X\"><qd:Value>1</qd:Value></qd:Attribute>"
       L"</qd:Attributes>",
       1},
      {L"<Attributes><Group><Attribute id=\"X\" readonly=\"Да\"><Value>1</Value></Attribute></Group></Attributes>", 1},
      {L"<Attributes><Attribute id=\"X\"", 0},
      {L"not xml at all", 0},
      {L"<Other><qd:Attribute id=\"X\"/></Other>", 0},
      {L"<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Attributes><Attribute id=\"&e;\"/></Attributes>", 0},
  };
  for (const Case& c : cases) {
    CoreRef<CAttributes> set(new CAttributes());
    EXPECT_EQ(set->ReadXml(c.text), 0);
    EXPECT_EQ(set->GetCount(), c.count) << c.text;
    if (c.count) {
      EXPECT_EQ(set->GetValueText(L"X"), KyrStringW(L"1"));
    }
  }
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"Kept", L"v");
  set->ReadXml(L"<qd:Attributes><qd:Attribute");
  EXPECT_EQ(set->GetValueText(L"Kept"), KyrStringW(L"v"));
  // An entry already present is revived and updated, not added twice.
  set->Remove(L"Kept");
  set->ReadXml(L"<Attributes><Attribute id=\"kept\" hidden=\"true\"><Value>w</Value></Attribute></Attributes>");
  EXPECT_EQ(set->GetCount(), 1);
  EXPECT_EQ(set->Contains(L"Kept"), 1);
  EXPECT_EQ(set->GetValueText(L"Kept"), KyrStringW(L"w"));
  EXPECT_EQ(set->Find(L"Kept")->GetHidden(), 1);
}

TEST_F(AttributeSets, MergeTakesChangesAndLeavesOtherSystemAttributesOut) {
  CoreRef<CAttributes> mine(new CAttributes()), other(new CAttributes());
  add(*mine, L"Sys", L"1")->SetSystem(1);
  add(*mine, L"Same", L"a");
  add(*mine, L"Old", L"x");
  mine->SetModified(0);
  CAttribute* sys = add(*other, L"Sys", L"2");
  sys->SetSystem(1);
  add(*other, L"Same", L"b")->SetModified(0);
  add(*other, L"OnlySys", L"s")->SetSystem(1);
  add(*other, L"New", L"n");
  EXPECT_EQ(mine->Merge(other), 0);
  EXPECT_EQ(mine->GetValueText(L"Sys"), KyrStringW(L"2"));
  EXPECT_EQ(mine->GetValueText(L"Same"), KyrStringW(L"a"));
  EXPECT_EQ(mine->Contains(L"OnlySys"), 0);
  EXPECT_EQ(mine->GetValueText(L"New"), KyrStringW(L"n"));
  EXPECT_EQ(mine->GetCount(), 4);
}

TEST_F(AttributeSets, IntersectKeepsCommonEntriesWithAgreeingValues) {
  CoreRef<CAttributes> mine(new CAttributes()), other(new CAttributes());
  add(*mine, L"A", L"1"), add(*mine, L"B", L"2"), add(*mine, L"C", L"3");
  add(*other, L"B", L"2"), add(*other, L"A", L"9");
  EXPECT_EQ(mine->Intersect(nullptr), -1);
  EXPECT_EQ(mine->Intersect(mine), 0);
  EXPECT_EQ(mine->GetCount(), 3);
  EXPECT_EQ(mine->GetValueText(L"C"), KyrStringW(L"3"));
  EXPECT_EQ(mine->Intersect(other), 0);
  ASSERT_EQ(mine->GetCount(), 2);
  EXPECT_EQ(mine->Find(L"A")->IsEmpty(), 1);
  EXPECT_EQ(mine->GetValueText(L"B"), KyrStringW(L"2"));
  EXPECT_EQ(mine->Find(L"C"), nullptr);
}

TEST_F(AttributeSets, AppendCopiesValuesAlsoIntoRevivedEntries) {
  CoreRef<CAttributes> mine(new CAttributes()), other(new CAttributes());
  add(*mine, L"A", L"1"), add(*mine, L"B", L"2");
  mine->Remove(L"B");
  add(*other, L"A", L"x"), add(*other, L"B", L"y");
  EXPECT_EQ(mine->Append(nullptr, 0), -1);
  mine->Append(other, 1);
  EXPECT_EQ(mine->GetValueText(L"A"), KyrStringW(L"1"));
  EXPECT_EQ(mine->GetValueText(L"B"), KyrStringW(L"y"));
  mine->Append(other, 0);
  EXPECT_EQ(mine->GetValueText(L"A"), KyrStringW(L"x"));
}

TEST_F(AttributeSets, DomFormWritesEveryEntryAndReadsNestedSets) {
  IXMLDOMDocumentPtr doc;
  ASSERT_TRUE(SUCCEEDED(doc.CreateInstance(CLSID_DOMDocument)));
  ASSERT_TRUE(doc->loadXML(L"<qd:Equipment xmlns:qd=\"urn:x\"/>"));
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"A", L"1 & 2");
  add(*set, L"Gone", L"z");
  set->Remove(L"Gone");
  set->WriteXmlNode(doc->documentElement());
  CoreRef<CAttributes> back(new CAttributes());
  back->ReadXmlNode(doc->documentElement());
  EXPECT_EQ(back->GetCount(), 2);
  EXPECT_EQ(back->GetValueText(L"A"), KyrStringW(L"1 & 2"));
  EXPECT_EQ(back->ReadXmlNode(nullptr), 0);
}

namespace {
class SystemAttributes : public QDParamsFixture {
 protected:
  void SetUp() override { start(2); }
  void TearDown() override {
    kyrContextSetLanguage(kyLanguageEnglish);
    QDParamsFixture::TearDown();
  }
};
}  // namespace

TEST_F(SystemAttributes, NamesPerKindAreAppended) {
  struct Case {
    PO_TYPE kind;
    int count;
    const wchar_t* first;
    const wchar_t* last;
  };
  const Case cases[] = {{0, 47, L"SYS_TEMPLATE", L"SYS_PERIMETER"}, {1, 3, L"SYS_TEMPLATE", L"SYS_HEIGHT"},
                        {19, 4, L"SYS_TEMPLATE", L"SYS_LETTER"},    {6, 22, L"SYS_TEMPLATE", L"SYS_PERIMETER"},
                        {35, 4, L"SYS_ID", L"SYS_COORDINATE_Y"},     {44, 8, L"SYS_TEMPLATE", L"SYS_PERIMETER"},
                        {11, 0, nullptr, nullptr}};
  for (const Case& c : cases) {
    KyrStringArray names;
    names.Add(L"kept");
    EXPECT_EQ(manager().GetSysAttributeNames(names, c.kind), 1);
    ASSERT_EQ(names.GetSize(), c.count + 1) << c.kind;
    EXPECT_EQ(names[0], KyrStringW(L"kept"));
    if (c.count) {
      EXPECT_EQ(names[1], KyrStringW(c.first));
      EXPECT_EQ(names[c.count], KyrStringW(c.last));
    }
  }
}

TEST_F(SystemAttributes, CaptionsBothWaysThroughOneTable) {
  QDManager& m = manager();
  EXPECT_EQ(m.GetSysAttributeCaption(L"sys_height"), KyrStringW(L"Height"));
  EXPECT_EQ(m.GetSysAttributeCaption(L"SYS_UNKNOWN"), KyrStringW(L"SYS_UNKNOWN"));
  EXPECT_EQ(m.GetSysAttributeName(L"Identifier"), KyrStringW(L"SYS_POINTID"));
  EXPECT_EQ(m.GetSysAttributeName(L"area"), KyrStringW(L"SYS_SPACE"));
  EXPECT_EQ(m.GetSysAttributeName(L"Built-up Area"), KyrStringW(L"SYS_SPACE_TYPE6"));
  EXPECT_EQ(m.GetSysAttributeName(L"Nothing"), KyrStringW(L"Nothing"));
  kyrContextSetLanguage(kyLanguageRussian);
  EXPECT_EQ(m.GetSysAttributeCaption(L"SYS_HEIGHT"), KyrStringW(L"Высота"));
  EXPECT_EQ(m.GetSysAttributeName(L"площадь застройки"), KyrStringW(L"SYS_SPACE_TYPE6"));
  // Every name of every kind has a caption of its own in both languages, and the reverse lookup of
  // that caption gives a name with the same caption.
  KyrStringArray names;
  m.GetSysAttributeNames(names, 0);
  for (int lang : {kyLanguageEnglish, kyLanguageRussian}) {
    kyrContextSetLanguage(lang);
    for (int i = 0; i < names.GetSize(); ++i) {
      const KyrStringW caption = m.GetSysAttributeCaption(names[i]);
      EXPECT_FALSE(caption == names[i]) << i;
      EXPECT_EQ(m.GetSysAttributeCaption(m.GetSysAttributeName(caption)), caption);
    }
  }
}

TEST_F(SystemAttributes, TheManagerCreatesEmptySets) {
  IAttributes* set = manager().CreateAttributes();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->getCount(), 0);
  set->Release();
}

namespace {
class TemplateProperties : public QDParamsFixture {
 protected:
  void SetUp() override { start(8); }
  static std::string property(ITemplate* tmpl, const wchar_t* name) {
    uint32_t size = 0;
    if (tmpl->getParameter(name, nullptr, &size) != 0) return "<none>";
    std::string bytes(size, '\0');
    tmpl->getParameter(name, bytes.data(), &size);
    return bytes;
  }
};
}  // namespace

TEST_F(TemplateProperties, AttributesAreStoredInTheAnsiPageWithTheirZeroByte) {
  CoreRef<ITemplate> tmpl(CreateTemplate());
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"Отделка", L"плитка & <камень>");
  EXPECT_EQ(manager().WriteTemplateAttributes(tmpl, set), 0);
  const std::string stored = property(tmpl, L"Attributes");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.back(), '\0');
  EXPECT_EQ(stored.find("\xCE\xF2\xE4\xE5\xEB\xEA\xE0"), stored.find("id=\"") + 4);  // cp1251 bytes

  CoreRef<IAttributes> back(manager().ReadTemplateAttributes(tmpl));
  CAttributes* read = static_cast<CAttributes*>(back.p);
  ASSERT_EQ(read->GetCount(), 1);
  EXPECT_EQ(read->GetValueText(L"отделка"), KyrStringW(L"плитка & <камень>"));
  EXPECT_EQ(read->IsModified(), 0);

  // Only the bytes before the zero byte are read.
  std::string garbage = stored + "<junk";
  tmpl->setParameter(L"Attributes", garbage.data(), uint32_t(garbage.size()));
  CoreRef<IAttributes> again(manager().ReadTemplateAttributes(tmpl));
  EXPECT_EQ(again->getCount(), 1);
  EXPECT_EQ(manager().ReadTemplateAttributes(nullptr), nullptr);
  CoreRef<IAttributes> none(manager().ReadTemplateIfcAttributes(tmpl));
  EXPECT_EQ(none->getCount(), 0);
  EXPECT_EQ(manager().WriteTemplateAttributes(nullptr, set), -1);
  EXPECT_EQ(manager().WriteTemplateIfcAttributes(tmpl, nullptr), -1);
}

TEST_F(TemplateProperties, TextOutsideTheCodePageIsRefusedAndTheTemplateKept) {
  CoreRef<ITemplate> tmpl(CreateTemplate());
  CoreRef<CAttributes> set(new CAttributes());
  add(*set, L"Name", L"plain");
  ASSERT_EQ(manager().WriteTemplateAttributes(tmpl, set), 0);
  const std::string before = property(tmpl, L"Attributes");
  add(*set, L"Mark", L"漢字");
  EXPECT_TRUE(FAILED(manager().WriteTemplateAttributes(tmpl, set)));
  EXPECT_EQ(property(tmpl, L"Attributes"), before);
  EXPECT_TRUE(FAILED(manager().WriteTemplateIfcAttributes(tmpl, set)));
  EXPECT_EQ(property(tmpl, L"IFCAttributes"), "<none>");
}

TEST_F(TemplateProperties, HatchPatternRoundTripsItsSevenFields) {
  CoreRef<ITemplate> tmpl(CreateTemplate());
  QD_HatchParams hatch;
  hatch.kind = 2, hatch.pattern = L"ANSI31", hatch.color = 0xC3000005u, hatch.angle = 0.5;
  hatch.scale = 2.5, hatch.scale2 = 0.75, hatch.flag1 = 1, hatch.lineWeight = 30;
  EXPECT_EQ(manager().WriteTemplateHatch(tmpl, hatch), 1);
  QD_HatchParams back;
  back.lineWeight = 13;
  EXPECT_EQ(manager().ReadTemplateHatch(tmpl, back), 1);
  EXPECT_EQ(back.kind, 2);
  EXPECT_EQ(back.pattern, KyrStringW(L"ANSI31"));
  EXPECT_EQ(back.color, 0xC3000005u);
  EXPECT_DOUBLE_EQ(back.angle, 0.5);
  EXPECT_DOUBLE_EQ(back.scale, 2.5);
  EXPECT_DOUBLE_EQ(back.scale2, 0.75);
  EXPECT_EQ(back.flag1, 1);
  EXPECT_EQ(back.lineWeight, 13);

  hatch.scale = 0.0;
  manager().WriteTemplateHatch(tmpl, hatch);
  manager().ReadTemplateHatch(tmpl, back);
  EXPECT_DOUBLE_EQ(back.scale, 1.0);
  CoreRef<ITemplate> bare(CreateTemplate());
  EXPECT_EQ(manager().ReadTemplateHatch(bare, back), 0);
  EXPECT_EQ(manager().ReadTemplateHatch(nullptr, back), 0);
  EXPECT_EQ(manager().WriteTemplateHatch(nullptr, hatch), 0);
}

TEST_F(TemplateProperties, CompareProperty) {
  CoreRef<ITemplate> a(CreateTemplate()), b(CreateTemplate());
  EXPECT_EQ(manager().CompareTemplateProperty(L"P", a, b), 1);
  a->setParameter(L"P", "0123456789", 10);
  EXPECT_EQ(manager().CompareTemplateProperty(L"P", a, b), 1);  // unreadable on one side
  b->setParameter(L"P", "0123456789X", 11);
  EXPECT_EQ(manager().CompareTemplateProperty(L"P", a, b), 0);
  b->setParameter(L"P", "0123456780", 10);
  EXPECT_EQ(manager().CompareTemplateProperty(L"P", a, b), 0);
  b->setParameter(L"P", "0123456789", 10);
  EXPECT_EQ(manager().CompareTemplateProperty(L"P", a, b), 1);
}

TEST_F(AttributeSets, EquipmentCaptionsTakeTwoNamedValues) {
  const auto text = [](std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries) {
    CoreRef<CAttributes> set(new CAttributes());
    int n = 0;
    for (const auto& [description, value] : entries) add(*set, std::to_wstring(n++).c_str(), value, 0, description);
    return KyrStringW(set->WriteXml());
  };
  struct Case {
    KyrStringW attributes;
    const wchar_t* caption;
  };
  const Case cases[] = {
      {text({{L"Обозначение", L"K-20"}, {L"Цвет", L"red"}, {L"Материал корпуса", L"steel"}}), L"Pump, K-20, steel"},
      {text({{L"Тип", nullptr}, {L"Вид", L"a"}, {L"Тип", L"b"}, {L"Материал", L"c"}}), L"Pump, a, b"},
      {text({{L"Цвет", L"red"}}), L"Pump"},
      {KyrStringW(L"not xml"), L"Pump"},
      {KyrStringW(), L"Pump"},
  };
  for (const Case& c : cases) {
    QD_Equipment entry;
    entry.m_description = L"Pump";
    entry.m_attributesXml = c.attributes;
    EXPECT_EQ(EquipmentCaption(entry), KyrStringW(c.caption));
  }
}
