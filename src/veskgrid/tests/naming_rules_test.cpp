// The naming rules on families of axes, and the renamer on parallel construction lines of a
// drawing, kept through save and reopen.
#include <memory>
#include <string>

#include "axes/CArcAxis.h"
#include "axes/CLinearAxis.h"
#include "naming/NamingRules.h"
#include "sorting/LinesSorter.h"
#include "tests/cline_fixture.h"

namespace {

class NamingRulesTest : public CLineTest {
 protected:
  // Axes named by the list; "a|b" gives an axis two names. Rays at the degrees when given.
  std::vector<CAxis*> axes(const std::vector<std::wstring>& names, const std::vector<double>& degrees = {}) {
    std::vector<CAxis*> out;
    for (size_t i = 0; i < names.size(); ++i) {
      auto axis = std::make_unique<CLinearAxis>();
      const double deg = i < degrees.size() ? degrees[i] : 90.0;
      const KyGePoint3d start = degrees.empty() ? KyGePoint3d(double(i), 0, 0) : KyGePoint3d();
      axis->SetAxisPoints(start, start + (onCircle(deg) - KyGePoint3d()));
      const std::wstring& n = names[i];
      const size_t bar = n.find(L'|');
      axis->SetMarker(n.substr(0, bar).c_str(), 0);
      if (bar != std::wstring::npos) axis->AddMarker(n.substr(bar + 1).c_str());
      out.push_back(axis.get());
      m_axes.push_back(std::move(axis));
    }
    return out;
  }
  static std::wstring names(const std::vector<CAxis*>& lines) {
    std::wstring out;
    for (CAxis* a : lines) {
      if (a != lines.front()) out += L",";
      for (int m = 0; m < a->getMarkersCount(); ++m) out += (m ? L"|" : L"") + std::wstring(a->getMarker(m).c_str());
    }
    return out;
  }
  static std::wstring positions(const AxesIndexSet& set) {
    std::wstring out;
    for (size_t i : set) out += std::to_wstring(i);
    return out;
  }
  std::vector<std::unique_ptr<CAxis>> m_axes;
};

struct RuleCase {
  const char* name;
  char rule;  // s simple ascending, d simple descending, g standard, r radial
  std::vector<std::wstring> before;
  size_t base;
  const wchar_t* after;
  const wchar_t* reported;
  std::vector<double> degrees = {};
};

TEST_F(NamingRulesTest, RulesFromTheBase) {
  const std::vector<RuleCase> cases = {
      {"simple ascending", 's', {L"1", L"1", L"1", L"1"}, 0, L"1,2,3,4", L"123"},
      {"simple descending", 'd', {L"Г", L"Б", L"Б"}, 0, L"Г,В,Б", L"1"},
      {"simple, both sides alike", 's', {L"1", L"Б", L"1"}, 1, L"В,Б,В", L"02"},
      {"simple drops second names", 's', {L"1|x", L"1|y"}, 0, L"1,2", L"1"},
      {"standard keeps second names", 'g', {L"1|x", L"1|y"}, 0, L"1|x,2|y", L"1"},
      {"standard through the base", 'g', {L"", L"", L"3", L"", L""}, 2, L"1,2,3,4,5", L"0134"},
      {"standard past the first name", 'g', {L"x", L"x", L"Б"}, 2, L",А,Б", L"01"},
      {"standard compound", 'g', {L"А/1", L"x", L"x"}, 0, L"А/1,А/2,А/3", L"12"},
      {"standard indexed", 'g', {L"1с", L"x", L"x"}, 0, L"1с,2с,3с", L"12"},
      {"one line", 'g', {L"1"}, 0, L"1", L""},
      {"base out of range", 'g', {L"1", L"1"}, 2, L"1,1", L""},
      {"radial eight rays", 'r', {L"1", L"", L"", L"", L"", L"", L"", L""}, 0, L"1,2,3,4,1,2,3,4", L"1234567",
       {0, 45, 90, 135, 180, 225, 270, 315}},
      {"radial opposite pair", 'r', {L"5", L"5"}, 0, L"5,5", L"", {0, 180}},
      {"radial opposite renamed", 'r', {L"5", L"7"}, 0, L"5,5", L"1", {0, 180}},
  };
  for (const RuleCase& c : cases) {
    AxesSimpleNamingRule up(true), down(false);
    ParallelAxesGOSTNamingRule gost;
    RadialAxesNamingRule radial(true);
    AxesNamingRule* rule = c.rule == 's' ? static_cast<AxesNamingRule*>(&up)
                           : c.rule == 'd' ? static_cast<AxesNamingRule*>(&down)
                           : c.rule == 'g' ? static_cast<AxesNamingRule*>(&gost)
                                           : static_cast<AxesNamingRule*>(&radial);
    const std::vector<CAxis*> lines = axes(c.before, c.degrees);
    const AxesIndexSet set = rule->nameAxes(lines, c.base);
    EXPECT_EQ(names(lines), c.after) << c.name;
    EXPECT_EQ(positions(set), c.reported) << c.name;
    EXPECT_TRUE(rule->nameAxes(lines, c.base).empty()) << c.name << ": a second run changes nothing";
  }
}

TEST_F(NamingRulesTest, RadialRuleNeverCopiesToAnArc) {
  std::vector<CAxis*> lines = axes({L"1", L"x"}, {0, 180});
  auto arc = std::make_unique<CArcAxis>();
  arc->SetMarker(L"x", 0);
  lines.push_back(arc.get());
  m_axes.push_back(std::move(arc));
  RadialAxesNamingRule rule(true);
  rule.nameAxes(lines, 0);
  EXPECT_EQ(names(lines), L"1,1,2");
}

class RenamerTest : public NamingRulesTest {
 protected:
  kyrWorkID line(double x, const wchar_t* name) {
    IKyObject* object = make(IID_IVeskEntityCLine);
    auto* l = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object, IID_IVeskEntityCLine));
    EXPECT_TRUE(l && l->setPoints({x, 0, 0}, {x, 20, 0}));
    l->setMarker(name);
    return object->ID();
  }
  static std::wstring listed(CLinesAbstractSorter& s) {
    std::wstring out;
    const KyrArray<kyrWorkID> ids = s.GetLines();
    for (int i = 0; i < ids.GetSize(); ++i) {
      const OpenedCLine l(ids[i]);
      if (i) out += L",";
      out += l ? l->getMarker(0).c_str() : L"?";
    }
    return out;
  }
};

TEST_F(RenamerTest, FourParallelLinesNamedAndKept) {
  CParallelLinesSorter sorter;
  const kyrWorkID ids[] = {line(9, L"x"), line(0, L"Б"), line(6, L"x"), line(3, L"x")};
  for (const kyrWorkID& id : ids) ASSERT_TRUE(sorter.AddLine(id));
  AxesSimpleNamingRule up(true);
  CLinesRenamer renamer(&sorter, &up);
  EXPECT_EQ(renamer.baseLineId(), ids[1]);  // the first sorted line
  renamer.rename();
  EXPECT_EQ(listed(sorter), L"Б,В,Г,Д");
  EXPECT_FALSE(renamer.setBaseLine(line(20, L"Z")));  // not in the sorter
  EXPECT_EQ(renamer.baseLineId(), ids[1]);

  OpenedCLine(ids[1])->setMarker(L"Е");
  AxesSimpleNamingRule down(false);
  AxesNamer namer(&sorter, &down);
  ASSERT_TRUE(namer.SetBase(ids[1]));
  namer.RenameAll();
  EXPECT_EQ(listed(sorter), L"Е,Д,Г,В");

  const std::vector<IKyObject*> reopened = saveAndReopen();
  std::wstring kept;
  for (IKyObject* o : reopened)
    if (auto* l = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(o, IID_IVeskEntityCLine)))
      kept += std::to_wstring(int(l->getStartPoint().x)) + L"=" + l->getMarker(0).c_str() + L" ";
  EXPECT_EQ(kept, L"9=В 0=Е 6=Г 3=Д 20=Z ");
}

TEST_F(RenamerTest, StandardRuleOnLinesKeepsSecondNames) {
  CParallelLinesSorter sorter;
  const kyrWorkID a = line(0, L"x"), b = line(3, L"x"), c = line(6, L"Б"), d = line(9, L"x");
  for (const kyrWorkID& id : {a, b, c, d}) sorter.AddLine(id);
  OpenedCLine(b)->addMarker(L"2");
  ParallelAxesGOSTNamingRule gost;
  CLinesRenamer renamer(&sorter, &gost);
  ASSERT_TRUE(renamer.setBaseLine(c));
  renamer.rename();
  EXPECT_EQ(listed(sorter), L",А,Б,В");
  EXPECT_EQ(OpenedCLine(b)->getMarkersCount(), 2);
}

}  // namespace
