// The drilling test drawing: a grid with two ground profiles of different rock types, three utility
// lines (rectangles and an ellipse, each linkage) and a trace with a spline run and an arc run that
// bends too sharply and runs through a zone. It is saved where KYGNB_TEST_DRAWING names (for the
// CTest that draws it with kyrcad), reopened here, and must draw the same.
#include <gtest/gtest.h>

#include <cstdlib>

#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "gnb_fixture.h"
#include "kyrnctl/KyHatchParam.h"
#include "kytyp/IKyDocument.h"

namespace {

class DrawingTest : public GNBTest {};

TEST_F(DrawingTest, TheTestDrawingKeepsAndDrawsEveryObject) {
  ASSERT_TRUE(g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml"));
  CKyGNBGrid* grid = nullptr;
  IKyObject* gridObject = makeGrid(&grid);
  grid->setScale(100.0);  // a drawing at 1:100: texts 2.5 mm high on paper
  const kyrWorkID gridId = gridObject->ID();
  auto line = [](std::initializer_list<KyGePoint3d> values) {
    KyrArray<KyGePoint3d> out;
    for (const KyGePoint3d& v : values) out.Add(v);
    return out;
  };
  auto* ground = dynamic_cast<CKyGNBProfile*>(make(IID_IKyGNBProfile));
  ground->AttachToGrid(gridId, 0);
  ground->SetPoints(line({KyGePoint3d(1, 0, -0.5), KyGePoint3d(20, 0, -1), KyGePoint3d(40, 0, -0.6),
                          KyGePoint3d(59, 0, -1.4)}),
                    0);
  ground->setProperty(L"DrawPointLevels", 0, KYRVariant(true));
  auto* rock = dynamic_cast<CKyGNBProfile*>(make(IID_IKyGNBProfile));
  rock->AttachToGrid(gridId, 0);
  rock->SetPoints(line({KyGePoint3d(3, 0, -4), KyGePoint3d(30, 0, -3), KyGePoint3d(57, 0, -7)}), 0);
  ASSERT_NE(ground->RockType(), rock->RockType());

  const struct {
    double x, h;
    int form, linkage;
    const wchar_t* label;
  } lines[] = {{15, -4, 0, 0, L"DN 300"}, {30, -6, 1, 1, L""}, {46, -5, 0, 2, L"3x120"}};
  for (const auto& l : lines) {
    auto* u = dynamic_cast<CKyGNBUtilityLines*>(make(IID_IKyGNBUtilityLines));
    u->AttachToGrid(gridId, 0);
    KyGePoint3d at(l.x, 0, l.h);
    u->SetPoint(at, false);
    u->SetForm(l.form);
    u->setProperty(L"Linkage", 0, KYRVariant(int32_t(l.linkage)));
    u->setProperty(L"ULLabel", 0, KYRVariant(l.label));
    // The zones in light grey through the line's own parameter.
    KyrEntityGeometry zone = GNBDefaultHatch();
    zone.setColor(int32_t(0x00D0D0D0));
    KyrStringW text;
    KyHatchParamSet(text, zone, 0);
    if (IKyEntityParams* params = u->PR()) params->SetString(28055, text.c_str());
  }

  auto* trace = dynamic_cast<CKyGNBTrace*>(make(IID_IKyGNBTrace));
  trace->AttachToGrid(gridId, 0);
  trace->SetVertices(line({KyGePoint3d(3, 0, 0), KyGePoint3d(12, 0, -5.5), KyGePoint3d(25, 0, -6.5),
                           KyGePoint3d(40, 0, -6.5), KyGePoint3d(50, 0, -4), KyGePoint3d(57, 0, 0)}),
                     false);
  for (int32_t i = 3; i < 6; ++i) trace->Vertices()[i].kind = CKyGNBTrace::kArc;
  trace->setProperty(L"MinRadius", 0, KYRVariant(30.0));
  trace->setProperty(L"DrawHatch", 0, KYRVariant(true));
  trace->Rebuild();
  ASSERT_EQ(trace->Segments().GetSize(), 2);

  const std::vector<std::wstring> traceTexts = labels(trace);
  EXPECT_TRUE(trace->DrawFlags() & CKyGNBTrace::kZoneConflict);
  EXPECT_TRUE(trace->DrawFlags() & CKyGNBTrace::kBendConflict);
  int radiusLabels = 0;
  for (const std::wstring& s : traceTexts) radiusLabels += !s.empty() && s[0] == L'R';
  EXPECT_GE(radiusLabels, 1);

  if (const char* out = std::getenv("KYGNB_TEST_DRAWING")) {
    ASSERT_EQ(m_doc->save(kyrUtf8ToWide(out).c_str()), S_OK);
  }
  const std::vector<IKyObject*> objects = saveAndReopen();
  EXPECT_EQ(objects.size(), 7u);
}

}  // namespace
