// Rich text in the builder: what getRichTextBox measures is exactly what addRichText draws, and the
// picture shows its formats.
#include <gtest/gtest.h>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrRichTextGeometry.h"
#include "kytyp/kyrSvg.h"

namespace {

const char* const kRtfHead = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}";

std::wstring rtf(const char* body) {
  std::string s = std::string(kRtfHead) + body + "}";
  return std::wstring(s.begin(), s.end());
}

struct Case {
  std::wstring text;
  double width;
  int hAlign, anchor;
};

TEST(RichTextGeometry, TheBoxEnclosesExactlyWhatIsDrawn) {
  const Case cases[] = {
      {L"plain words that wrap over several lines\nand a second paragraph", 20.0, 0, 0},
      {rtf("\\fs20 Bold \\b heavy\\b0  and {\\i slanted} text\\par next {\\cf1 red} line"), 30.0, 0, 2},
      {rtf("m\\up6 3\\up0  and H\\dn6 2\\dn0 O with x{\\super 2} and a{\\sub i}\\par"), 0.0, 1, 1},
      {rtf("\\pard\\sl360\\slmult1 one and a half spaced lines of a long paragraph\\par\\pard\\qc centred"), 25.0, 2, 0},
      {rtf("{\\v hidden}visible\\tab tabbed\\par\\fs40 big\\fs20  small"), 0.0, 0, 2},
  };
  for (const Case& c : cases) {
    MObjPtr<IKyGeometryBuilder> b{kyrCreateGeometryBuilder(), false};
    b->setTextHeight(2.5);
    const KyGePoint3d pos(10, 20, 0);
    const _kyrBoundBlock box = b->getRichTextBox(pos, KyGeVector3d::kXAxis, c.text.c_str(), c.hAlign, c.anchor, c.width);
    ASSERT_TRUE(b->addRichText(pos, KyGeVector3d::kXAxis, c.text.c_str(), c.hAlign, c.anchor, c.width));
    const kyrGeomEntArray& drawn = b->getGeometry();
    ASSERT_GT(drawn.GetSize(), 0);
    _kyrBoundBlock all(false);
    for (int i = 0; i < drawn.GetSize(); ++i) all.mergeWith(drawn[i].getBoundBlock());
    KyGePoint3d lo, hi, dlo, dhi;
    box.getMinMaxPoints(lo, hi);
    all.getMinMaxPoints(dlo, dhi);
    // Inside the box, touching its top and bottom; as wide as the box where nothing widens it.
    EXPECT_GE(dlo.x, lo.x - 1e-9);
    EXPECT_LE(dhi.x, hi.x + 1e-9);
    EXPECT_NEAR(dhi.y, hi.y, 1e-9);
    EXPECT_NEAR(dlo.y, lo.y, 1e-9) << std::string(c.text.begin(), c.text.end());
    if (c.width == 0.0) {
      EXPECT_NEAR(dhi.x - dlo.x, hi.x - lo.x, 1e-9);
    }
  }
}

TEST(RichTextGeometry, FormatsReachTheEntriesAndThePicture) {
  MObjPtr<IKyGeometryBuilder> b{kyrCreateGeometryBuilder(), false};
  b->setTextHeight(5.0);
  b->setColor(7);
  const std::wstring text = rtf("a\\b b\\b0 {\\i c}{\\cf1 d}x\\up6 2\\up0");
  ASSERT_TRUE(b->addRichText(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, text.c_str(), 0, 2, 0.0));
  const kyrGeomEntArray& e = b->getGeometry();
  ASSERT_EQ(e.GetSize(), 6);
  int32_t effects = 0;
  EXPECT_TRUE(e[1].extendedProps().getIProperty(kKyGeomPropTextEffects, effects));
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(e[3].color(), 0x0000FF);
  EXPECT_EQ(e[0].color(), 7);
  // The index stands higher than the x before it, at the same height.
  EXPECT_GT(e[5].text()->m_position.y, e[4].text()->m_position.y);
  EXPECT_NEAR(e[5].text()->m_height, 5.0, 1e-9);
  const std::string svg = kyrWriteSvg(e);
  EXPECT_NE(svg.find("font-weight=\"bold\""), std::string::npos);
  EXPECT_NE(svg.find("font-style=\"italic\""), std::string::npos);
  EXPECT_NE(svg.find("#ff0000"), std::string::npos);
}

}  // namespace
