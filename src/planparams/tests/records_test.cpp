// The "qd:Linetype" and hatch elements: exact attribute texts and reading back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dictionaries/TypeRecords.h"
#include "kytyp/IKyContext.h"

namespace {
IXMLDOMDocumentPtr newDocument() {
  IXMLDOMDocumentPtr doc;
  EXPECT_EQ(doc.CreateInstance(CLSID_DOMDocument), S_OK);
  EXPECT_TRUE(doc->loadXML(L"<qd:Types xmlns:qd=\"urn:test\"/>"));
  return doc;
}
IXMLDOMElementPtr lastElement(IXMLDOMDocumentPtr& doc) { return IXMLDOMElementPtr(doc->documentElement()->lastChild()); }
IXMLDOMElementPtr element(IXMLDOMDocumentPtr& doc, const std::wstring& xml) {
  EXPECT_TRUE(doc->loadXML(xml));
  return doc->documentElement();
}
}  // namespace

TEST(TypeRecords, LinetypeWrittenAndReadBack) {
  IXMLDOMDocumentPtr doc = newDocument();
  QD_LinetypeParams params;
  params.m_type = 3, params.m_pattern = L"DASHED", params.m_scale = 2.5, params.m_lineweight = 25;
  EXPECT_EQ(WriteLinetypeParams(doc->documentElement(), params), 1);
  IXMLDOMElementPtr written = lastElement(doc);
  EXPECT_EQ(written->xml(), L"<qd:Linetype type=\"3\" pattern=\"DASHED\" scale=\"2.5\" lineweight=\"25\"/>");
  QD_LinetypeParams back;
  back.m_scale = 7;
  EXPECT_EQ(ReadLinetypeParams(written, back), 1);
  EXPECT_EQ(back.m_type, 3);
  EXPECT_EQ(std::wstring(back.m_pattern.c_str()), L"DASHED");
  EXPECT_EQ(back.m_scale, 2.5);
  EXPECT_EQ(back.m_lineweight, 25);
  // Every field is overwritten: a missing scale reads as 0, a text that is no number as 0.
  EXPECT_EQ(ReadLinetypeParams(element(doc, L"<qd:Linetype xmlns:qd=\"urn:test\" type=\" -4x\" lineweight=\"abc\"/>"), back), 1);
  EXPECT_EQ(back.m_type, -4);
  EXPECT_EQ(back.m_scale, 0.0);
  EXPECT_EQ(back.m_lineweight, 0);
  EXPECT_TRUE(back.m_pattern.IsEmpty());
}

TEST(TypeRecords, HatchTextsFollowTheProduct) {
  IXMLDOMDocumentPtr doc = newDocument();
  kyrContextSetProduct(8, 0);
  QD_HatchParams defaults;
  WriteHatchParams(doc->documentElement(), defaults);
  EXPECT_EQ(lastElement(doc)->xml(),
            L"<qd:Hatch type=\"0\" pattern=\"SOLID\" angle=\"0.0\" scale=\"1.0\" space=\"1.0\" color=\"-33554432\" "
            L"bkcolor=\"-100663296\" lineweight=\"-4\" origin=\"0;0\"/>");
  kyrContextSetProduct(2, 0);
  QD_HatchParams hatch;
  hatch.kind = 2, hatch.pattern = L"ANSI31", hatch.angle = M_PI / 4, hatch.scale = 0.15, hatch.scale2 = 2.25;
  hatch.color = 0xC2000005u, hatch.lineWeight = 13, hatch.origin = FPoint{1.5, -2e-7};
  hatch.flag1 = 1, hatch.flag2 = 1;
  WriteHatchParams(doc->documentElement(), hatch);
  IXMLDOMElementPtr written = lastElement(doc);
  EXPECT_EQ(written->xml(),
            L"<Hatch type=\"2\" pattern=\"ANSI31\" angle=\"45.0\" scale=\"0.2\" space=\"2.2\" color=\"-1040187387\" "
            L"bkcolor=\"-100663296\" lineweight=\"13\" origin=\"1.5;-2e-07\"/>");
  kyrContextSetProduct(kyProductThisSystem, 0);
  QD_HatchParams back;
  back.flag2 = 1;
  EXPECT_EQ(ReadHatchParams(written, back), 1);
  EXPECT_EQ(back.kind, 2);
  EXPECT_NEAR(back.angle, M_PI / 4, 1e-12);
  EXPECT_EQ(back.scale, 0.2);
  EXPECT_EQ(back.color, 0xC2000005u);
  EXPECT_EQ(back.background, 0xFA000000u);
  EXPECT_EQ(back.origin.x, 1.5);
  EXPECT_EQ(back.origin.y, -2e-7);
  EXPECT_EQ(back.flag1, 0);
  EXPECT_EQ(back.flag2, 0);
}

TEST(TypeRecords, HatchReadKeepsDefaultsOfMissingAttributes) {
  IXMLDOMDocumentPtr doc = newDocument();
  struct Case {
    const wchar_t* xml;
    double x, y, scale;
    const wchar_t* pattern;
  };
  const Case cases[] = {
      {L"<Hatch origin=\"3;4\"/>", 3, 4, 1.0, L"SOLID"},
      {L"<Hatch origin=\"3;4;5\" scale=\"\"/>", 0, 0, 0.0, L"SOLID"},
      {L"<Hatch origin=\"3\" pattern=\"\"/>", 0, 0, 1.0, L""},
      {L"<Hatch origin=\"x;2.5\" scale=\"2\"/>", 0, 2.5, 2.0, L"SOLID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.xml)));
    QD_HatchParams hatch;
    hatch.kind = 9, hatch.origin = FPoint{7, 7};
    EXPECT_EQ(ReadHatchParams(element(doc, c.xml), hatch), 1);
    EXPECT_EQ(hatch.kind, 0);
    EXPECT_EQ(hatch.origin.x, c.x);
    EXPECT_EQ(hatch.origin.y, c.y);
    EXPECT_EQ(hatch.scale, c.scale);
    EXPECT_EQ(std::wstring(hatch.pattern.c_str()), c.pattern);
    EXPECT_EQ(hatch.lineWeight, -4);
  }
}
