// The text object as callers reach it: created by class id, composing, plain text, fields over a
// property source and links, numbers, layout as geometry, and the attached edit.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyTextConverter.h"
#include "kytyp/kyrTextFields.h"
#include "kytyp/kyrGeomPrims.h"
#include "testsupport/KyDocumentTest.h"

namespace {

// An edit that keeps its text and selection as a rich edit would.
struct FakeEdit : IKyTextEdit {
  std::wstring text;
  size_t selStart = 0, selEnd = 0;
  bool redraw = true;
  int redrawCalls = 0, changes = 0;

  KyrStringW getEditText() override { return KyrStringW(text); }
  HRESULT replaceSelection(const wchar_t* t) override {
    text.replace(selStart, selEnd - selStart, t);
    selStart = selEnd = selStart + std::wcslen(t);
    return S_OK;
  }
  void setRedraw(bool on) override {
    redraw = on;
    ++redrawCalls;
  }
  void notifyChanged() override { ++changes; }
};

class TextConverterTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    m_tc = converter(CLSID_KyTextConverter);
    ASSERT_TRUE(m_tc);
  }
  void TearDown() override {
    release(m_tc);
    if (m_line) m_line->Release();
    KyDocumentTest::TearDown();
  }
  static IKyTextConverter* converter(REFCLSID cls) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IKyTextConverter, &part))) return nullptr;
    return static_cast<IKyTextConverter*>(part);
  }
  static void release(IKyTextConverter*& tc) {
    _safe_release4ptr(tc);
    tc = nullptr;
  }
  // A line in the document with a few properties of its own.
  IKyDbObject* source() {
    m_line = gpKyObjManager->createObject(IID_IKyLine, 0);
    EXPECT_EQ(gpKyObjManager->addToDocument(m_line, nullptr), S_OK);
    void* part = nullptr;
    EXPECT_EQ(m_line->QueryInterface(IID_IKyDbObject, &part), S_OK);
    IKyDbObject* db = static_cast<IKyDbObject*>(part);
    db->Release();
    db->setProperty(L"Length", kyPropsObject, KYRVariant(50.5));
    db->setProperty(L"Class", kyPropsObject, KYRVariant(L"A_{III}"));
    return db;
  }

  IKyTextConverter* m_tc = nullptr;
  IKyObject* m_line = nullptr;
};

TEST_F(TextConverterTest, EveryClassIdMakesTheSameObject) {
  for (const CLSID& cls : {CLSID_KyFormattedTextControl, CLSID_KyNumberFormatter}) {
    IKyTextConverter* tc = converter(cls);
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc->FormatNumber(2.50000000001, 1e-9).str(), L"2.5");
    EXPECT_EQ(tc->GetText().str(), L"2.5");
    release(tc);
  }
}

TEST_F(TextConverterTest, ComposesInCallOrderAndFlattensToPlain) {
  ASSERT_EQ(m_tc->SetText(L"Volume, m"), S_OK);
  m_tc->AddSuperscript(L"3");
  m_tc->AddText(L" {{x}} ");
  m_tc->AddSubscript(L"i");
  m_tc->AddFraction(L"1", L"2", true);
  m_tc->AddTwoLevel(L"GOST 8509", L"St3 / 535", 1);
  m_tc->AddFraction(L"+0.1", L"-0.2", false);
  EXPECT_EQ(m_tc->GetComposedText().str(), L"Volume, m^{3} \\{\\{x\\}\\} _{i}{1/2}{GOST 8509/St3 \\/ 535}{+0.1#-0.2}");
  EXPECT_EQ(m_tc->GetText().str(), L"Volume, m\u00B3 {{x}} i1/2GOST 8509/St3 / 535+0.1/-0.2");
  EXPECT_EQ(m_tc->AddText(nullptr), E_POINTER);
  EXPECT_EQ(m_tc->AddFraction(L"1", nullptr, true), E_POINTER);
  // SetText starts anew.
  m_tc->SetText(nullptr);
  EXPECT_EQ(m_tc->GetComposedText().str(), L"");
}

TEST_F(TextConverterTest, RichTextFormatComesInAsPlainText) {
  EXPECT_EQ(m_tc->toPlain(L"{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'e0\\'f0\\'ea\\'e0 {\\super 2}\\par}").str(),
            L"\u041C\u0430\u0440\u043A\u0430 \u00B2");
  // Only the exact prefix marks the format.
  EXPECT_EQ(m_tc->toPlain(L" {\\rtf1 x}").str(), L" {\\rtf1 x}");
}

TEST_F(TextConverterTest, FieldsFollowThePropertySourceAndStayWithoutOne) {
  m_tc->SetText(L"\uE712{{round({{Length}})}} {{Class}}{{Missing}}, {{round(2.5)}}");
  EXPECT_EQ(m_tc->GetText().str(), L"\uE712{{Length}} {{Class}}{{Missing}}, 3");
  IKyDbObject* db = source();
  ASSERT_EQ(m_tc->SetPropertySource(m_line), S_OK);
  // A property's text is shown as it is, never read as markup.
  EXPECT_EQ(m_tc->GetText().str(), L"\uE712" L"51 A_{III}, 3");
  db->setProperty(L"Length", kyPropsObject, KYRVariant(12.4));
  EXPECT_EQ(m_tc->GetText().str(), L"\uE712" L"12 A_{III}, 3");
  // The same evaluation without a text object, as notes use it.
  EXPECT_EQ(kyrEvaluateObjectFields(L"{{Length}}|{{Class}}", m_line).str(), L"12.4|A_{III}");
  EXPECT_EQ(kyrEvaluateObjectFields(L"{{Length}}|", nullptr).str(), L"|");
  // Without a source again, property fields stay as written.
  m_tc->SetPropertySource(nullptr);
  EXPECT_EQ(m_tc->GetText().str(), L"\uE712{{Length}} {{Class}}{{Missing}}, 3");
}

TEST_F(TextConverterTest, InsertsIntoTheAttachedEditOnly) {
  FakeEdit edit;
  EXPECT_EQ(m_tc->Insert(L"x"), KYR_E_TEXT_NOT_ATTACHED);
  EXPECT_EQ(m_tc->Attach(nullptr), E_POINTER);
  ASSERT_EQ(m_tc->Attach(&edit), S_OK);
  edit.text = L"ab cd";
  edit.selStart = 1;
  edit.selEnd = 4;
  ASSERT_EQ(m_tc->Insert(L"\u00B1"), S_OK);  // the ninth operation, as the edit's dictionary uses it
  EXPECT_EQ(edit.text, L"a\u00B1d");
  EXPECT_EQ(m_tc->InsertText(L"!"), S_OK);
  EXPECT_EQ(edit.text, L"a\u00B1!d");
  m_tc->Detach();
  EXPECT_EQ(m_tc->Insert(L"y"), KYR_E_TEXT_NOT_ATTACHED);
}

TEST_F(TextConverterTest, UpdatesNestAroundTheEdit) {
  FakeEdit edit;
  EXPECT_EQ(m_tc->EndUpdate(false), S_FALSE);
  m_tc->Attach(&edit);
  m_tc->BeginUpdate();
  m_tc->BeginUpdate();
  EXPECT_FALSE(edit.redraw);
  m_tc->EndUpdate(true);
  EXPECT_FALSE(edit.redraw);
  m_tc->EndUpdate(false);
  EXPECT_TRUE(edit.redraw);
  EXPECT_EQ(edit.redrawCalls, 2);
  EXPECT_EQ(edit.changes, 0);
  m_tc->BeginUpdate();
  m_tc->EndUpdate(true);
  EXPECT_EQ(edit.changes, 1);
}

TEST_F(TextConverterTest, ObjectLinksShowTheLinkedProperty) {
  FakeEdit edit;
  IKyDbObject* db = source();
  EXPECT_EQ(m_tc->InsertObjectLink(0x2000, m_line, L"TT info", L"Text"), KYR_E_TEXT_NOT_ATTACHED);
  m_tc->Attach(&edit);
  EXPECT_EQ(m_tc->InsertObjectLink(0x2000, nullptr, L"TT info", L"Text"), E_POINTER);
  EXPECT_EQ(m_tc->InsertObjectLink(0x2000, m_line, L"TT info", L""), E_INVALIDARG);
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyLine, 0), false);  // outside the drawings
  EXPECT_EQ(m_tc->InsertObjectLink(0x2000, loose, L"TT info", L"Length"), E_INVALIDARG);
  edit.text = L"L = ";
  edit.selStart = edit.selEnd = 4;
  ASSERT_EQ(m_tc->InsertObjectLink(0x2000, m_line, L"TT info", L"Length"), S_OK);
  // A fresh converter reads the link without any property source.
  IKyTextConverter* reader = converter(CLSID_KyTextConverter);
  reader->SetText(edit.text.c_str());
  EXPECT_EQ(reader->GetText().str(), L"L = 50.5");
  db->setProperty(L"Length", kyPropsObject, KYRVariant(7.0));
  EXPECT_EQ(reader->GetText().str(), L"L = 7");
  gpKyObjManager->eraseObject(db->ID());
  EXPECT_EQ(reader->GetText().str(), L"L = ");
  release(reader);
}

// Geometry of one text: sizes in text heights as the layout sets them.
TEST_F(TextConverterTest, LaysRichTextOutAlongTheTextFrame) {
  kyrText text(L"m^{3}", KyGePoint3d(10, 20, 0), 2.0, KyGeVector3d(0, 1, 0));  // runs upwards
  KyrGeomEntArray entries;
  _kyrBoundBlock block;
  ASSERT_EQ(m_tc->ToGeometry(text, entries, block), S_OK);
  ASSERT_EQ(entries.GetSize(), 2);
  const kyrText* m = entries[0].text();
  const kyrText* three = entries[1].text();
  ASSERT_TRUE(m && three);
  EXPECT_EQ(m->m_text.str(), L"m");
  EXPECT_DOUBLE_EQ(m->m_height, 2.0);
  EXPECT_EQ(three->m_text.str(), L"3");
  EXPECT_DOUBLE_EQ(three->m_height, 1.2);
  // The index follows the "m" along the direction and sits half a height above the baseline, which
  // lies to the left of an upward text.
  EXPECT_NEAR(three->m_position.y, 20 + m->m_width, 1e-9);
  EXPECT_NEAR(three->m_position.x, 10 - 1.0, 1e-9);
  EXPECT_TRUE(three->m_direction.isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_NEAR(block.get_m_dir(0).length(), m->m_width + three->m_width, 1e-9);
  EXPECT_NEAR(block.get_m_dir(1).length(), 2.2, 1e-9);
  EXPECT_TRUE(block.get_m_dir(0).isCodirectionalTo(KyGeVector3d(0, 1, 0)));
}

TEST_F(TextConverterTest, StacksAlignsAndBreaksLines) {
  kyrText text(L"a{1/22}\r\n{x#y}", KyGePoint3d(0, 0, 0), 10.0, KyGeVector3d::kXAxis, kKyrHTextRight, kKyrVTextTop);
  KyrGeomEntArray entries;
  _kyrBoundBlock block;
  ASSERT_EQ(m_tc->ToGeometry(text, entries, block), S_OK);
  // a, 1, 22, the bar; x, y without a bar.
  ASSERT_EQ(entries.GetSize(), 6);
  EXPECT_EQ(entries[3].geometryType(), kKyrLine);
  const KyGeLineSeg3d* bar = entries[3].line();
  const kyrText* one = entries[1].text();
  const kyrText* twentyTwo = entries[2].text();
  // Right aligned: the first line ends at the position; top aligned: its baseline one height down.
  EXPECT_NEAR(bar->endPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(bar->startPoint().y, -10 + 5, 1e-9);
  EXPECT_NEAR(one->m_position.y, -10 + 6, 1e-9);
  EXPECT_NEAR(twentyTwo->m_position.y, -10 - 1, 1e-9);
  EXPECT_NEAR(one->m_position.x + one->m_width / 2, twentyTwo->m_position.x + twentyTwo->m_width / 2, 1e-9);  // centred
  const kyrText* y = entries[5].text();
  EXPECT_NEAR(y->m_position.y, -10 - 15 - 1, 1e-9);
  EXPECT_NEAR(block.get_m_dir(1).length(), (-10 + 11) - (-10 - 15 - 1), 1e-9);
}

TEST_F(TextConverterTest, GeometryOfEmptyAndBadTexts) {
  KyrGeomEntArray entries;
  _kyrBoundBlock block;
  EXPECT_EQ(m_tc->ToGeometry(kyrText(L"", KyGePoint3d(), 2.5), entries, block), S_FALSE);
  EXPECT_TRUE(entries.IsEmpty());
  EXPECT_TRUE(block.isEmpty());
  const double nan = std::nan("");
  for (const kyrText& bad : {kyrText(L"a", KyGePoint3d(nan, 0, 0), 2.5), kyrText(L"a", KyGePoint3d(), 0.0),
                             kyrText(L"a", KyGePoint3d(), -1.0), kyrText(L"a", KyGePoint3d(), 2.5, KyGeVector3d(HUGE_VAL, 0, 0))})
    EXPECT_EQ(m_tc->ToGeometry(bad, entries, block), E_INVALIDARG);
  // A zero direction reads as the X axis.
  ASSERT_EQ(m_tc->ToGeometry(kyrText(L"ab", KyGePoint3d(), 2.5, KyGeVector3d(0, 0, 0)), entries, block), S_OK);
  EXPECT_TRUE(entries[0].text()->m_direction.isEqualTo(KyGeVector3d::kXAxis));
}

}  // namespace
