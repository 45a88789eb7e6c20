// The dimensioners end to end on construction lines of a drawing: grouped chain dimensions, the
// common dimension, association with the lines, the user's erasures, the stream block and the
// storage; the radial dimensioner on a fan of rays.
#include <cmath>
#include <memory>
#include <filesystem>
#include <string>

#include "axes/CArcAxis.h"
#include "dimensions/ParallelLinesDimer.h"
#include "dimensions/RadialLinesDimer.h"
#include "kytyp/IKyStyleManager.h"
#include "naming/NamingRules.h"
#include "kytyp/IKyrStream.h"
#include "sorting/LinesSorter.h"
#include "tests/cline_fixture.h"

namespace {

class DimerTest : public CLineTest {
 protected:
  void SetUp() override {
    volatile auto keepDims = &kyrRegisterDimensions;
    (void)keepDims;
    CLineTest::SetUp();
    // Lengths are shown with two decimals, as the drawings of the grid use them.
    m_style = gpKyStyleManager ? gpKyStyleManager->getCurrentDimStyle() : nullptr;
    if (m_style) {
      m_precision = m_style->getLinearPrecision();
      m_style->setLinearPrecision(2);
    }
  }
  void TearDown() override {
    if (m_style) m_style->setLinearPrecision(m_precision);
    CLineTest::TearDown();
  }
  IKyDimStyle* m_style = nullptr;
  int32_t m_precision = 0;
  AcDbConstructionLine* line(const KyGePoint3d& a, const KyGePoint3d& b, kyrWorkID& id) {
    IKyObject* object = make(IID_IVeskEntityCLine);
    auto* l = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object, IID_IVeskEntityCLine));
    EXPECT_TRUE(l && l->setPoints(a, b));
    id = object->ID();
    return l;
  }
  // Vertical lines at the x positions, from y = 0 up to y = 20.
  std::vector<kyrWorkID> parallel(CParallelLinesSorter& sorter, const std::vector<double>& xs) {
    std::vector<kyrWorkID> ids;
    for (double x : xs) {
      kyrWorkID id;
      line({x, 0, 0}, {x, 20, 0}, id);
      EXPECT_TRUE(sorter.AddLine(id));
      ids.push_back(id);
    }
    return ids;
  }
  template <class Axis>
  static std::vector<Axis*> axesOf(IActiveSorterReader<Axis>& sorter) {
    std::vector<Axis*> axes;
    sorter.GetSorted(axes);
    return axes;
  }
  // What a dimension shows (measured texts with the manager's decimal comma, the grouped text as
  // the dimensioner writes it), "-" for none; with its two definition points' x when asked.
  static std::wstring shown(const kyrWorkID& id, bool points = false) {
    const OpenedDim opened(id);
    IKyDimension* dim = opened.dim();
    if (!dim) return L"-";
    std::wstring text = dim->getDisplayText().c_str();
    if (points) {
      IKyDimensionData* data = opened.face<IKyDimensionData>(IID_IKyDimensionData);
      text += L"@" + std::to_wstring(int(std::lround(data->getDefPoint(1).x))) + L"-" +
              std::to_wstring(int(std::lround(data->getDefPoint(0).x)));
    }
    return text;
  }
  template <class Axis>
  static std::wstring chain(IDimStorage<Axis>& storage, const std::vector<Axis*>& axes, bool points = false) {
    std::wstring out;
    for (Axis* axis : axes) out += (out.empty() ? L"" : L" ") + shown(storage.GetDimID(axis), points);
    return out;
  }
};

TEST_F(DimerTest, GroupedChainCommonDimensionAndUserErasures) {
  CParallelLinesSorter sorter;
  const std::vector<kyrWorkID> ids = parallel(sorter, {0, 6, 12, 18, 21});
  ParallelLinesDimerByWID dimer(&sorter, true, true);
  dimer.SetGroupChainDims(true);
  dimer.Rebuild(true, nullptr);
  gpKyObjManager->updateAll();
  IDimStorage<CStraightAxis>& storage = *dimer.GetStorage();
  const std::vector<CStraightAxis*> axes = axesOf<CStraightAxis>(sorter);
  ASSERT_EQ(axes.size(), 5u);
  EXPECT_EQ(chain(storage, axes, true), L"- 6,00@0-6 - 3x6.00=18.00@0-18 3,00@18-21");
  EXPECT_EQ(shown(storage.GetCommonDimID(), true), L"21,00@0-21");

  // Associative: a moved line takes its dimensions along.
  dimer.Commit();
  OpenedCLine last(ids[4]);
  ASSERT_TRUE(last->move(KyGeVector3d(1, 0, 0)));
  gpKyObjManager->updateAll();
  EXPECT_EQ(shown(storage.GetDimID(axes[4]), true), L"4,00@18-22");
  EXPECT_EQ(shown(storage.GetCommonDimID(), true), L"22,00@0-22");

  // The user erases the first chain dimension: it stays away until chain dimensions are switched
  // off and on again.
  const kyrWorkID first = storage.GetDimID(axes[1]);
  ASSERT_EQ(gpKyObjManager->eraseObject(first), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(dimer.HasErasedDims());
  dimer.Rebuild(true, nullptr);
  gpKyObjManager->updateAll();
  EXPECT_EQ(shown(storage.GetDimID(axes[1])), L"-");
  dimer.SetBuildChainDim(false);
  EXPECT_EQ(chain(storage, axes), L"- - - - -");
  dimer.SetBuildChainDim(true);
  dimer.Rebuild(true, nullptr);
  gpKyObjManager->updateAll();
  EXPECT_EQ(shown(storage.GetDimID(axes[1])), L"6,00");
  EXPECT_TRUE(dimer.GetBuildChainDim());
  EXPECT_TRUE(dimer.GetBuildCommonDim());  // its own erasures are not the user's
}

TEST_F(DimerTest, UngroupedChainAndFamiliesTooSmall) {
  CParallelLinesSorter sorter;
  const std::vector<kyrWorkID> ids = parallel(sorter, {0, 6, 12, 18, 21});
  ParallelLinesDimerByWID dimer(&sorter, true, true);
  dimer.Rebuild(true, nullptr);
  IDimStorage<CStraightAxis>& storage = *dimer.GetStorage();
  std::vector<CStraightAxis*> axes = axesOf<CStraightAxis>(sorter);
  EXPECT_EQ(chain(storage, axes), L"- 6,00 6,00 6,00 3,00");
  // The family shrinks to one line: a full rebuild leaves no dimension.
  for (size_t i = 1; i < ids.size(); ++i) sorter.RemoveLine(ids[i]);
  const kyrWorkID common = storage.GetCommonDimID();
  dimer.Rebuild(true, nullptr);
  EXPECT_TRUE(storage.GetCommonDimID().IsNull());
  EXPECT_EQ(shown(common), L"-");
  std::list<CStraightAxis*> listed;
  storage.GetDimensionedAxes(listed);
  EXPECT_TRUE(listed.empty());
}

TEST_F(DimerTest, StreamBlockBoundsItsCountAndVersion) {
  CParallelLinesSorter sorter;
  parallel(sorter, {0, 6, 12});
  ParallelLinesDimerByWID dimer(&sorter, true, false);
  dimer.SetGroupChainDims(true);
  MObjPtr<IKyrStream> stream = newStream();
  ASSERT_EQ(dimer.onWrite(stream), S_OK);
  stream->seek(0);
  ParallelLinesDimerByWID read(&sorter, false, true);
  ASSERT_EQ(read.onRead(stream), S_OK);
  EXPECT_TRUE(read.GetBuildCommonDim());
  EXPECT_FALSE(read.GetBuildChainDim());
  EXPECT_TRUE(read.GetGroupChainDims());

  // A family of another size than the block's count is refused.
  stream->seek(0);
  CParallelLinesSorter two;
  parallel(two, {0, 6});
  ParallelLinesDimerByWID other(&two, false, true);
  EXPECT_EQ(other.onRead(stream), E_FAIL);

  MObjPtr<IKyrStream> future = newStream();
  future->putVersion(4, 0);
  future->writeVersionBlockEnd();
  future->seek(0);
  EXPECT_EQ(read.onRead(future), HRESULT(0x8004BA10));
}

TEST_F(DimerTest, SettingsKeepTheThreeFlags) {
  CParallelLinesSorter sorter;
  ParallelLinesDimerByWID saved(&sorter, false, true);
  saved.SetGroupChainDims(true);
  EXPECT_TRUE(saved.SaveSettings(L"Tests\\Lines dims"));
  ParallelLinesDimerByWID loaded(&sorter, true, false);
  EXPECT_TRUE(loaded.LoadSettings(L"Tests\\Lines dims"));
  EXPECT_FALSE(loaded.GetBuildCommonDim());
  EXPECT_TRUE(loaded.GetBuildChainDim());
  EXPECT_TRUE(loaded.GetGroupChainDims());
  // Nothing of the dimensioner's own answers a notification about a stranger.
  EXPECT_EQ(loaded.OnDimEvent(make(IID_IKyLine), 2), E_NOTIMPL);
  EXPECT_EQ(loaded.OnDimEvent(kyrWorkID(), 1), E_NOTIMPL);
}

// The chunks' dimensioners over a sorter of axes: by the x of their end points, or by radius.
struct AxisSorter : ActiveSorter<CStraightAxis> {
  bool byRadius = false;
  bool Less(const CStraightAxis* a, const CStraightAxis* b) override {
    if (byRadius) return dynamic_cast<const CPolarAxis*>(a)->GetRadius() < dynamic_cast<const CPolarAxis*>(b)->GetRadius();
    return a->GetAxisEndPoint().x < b->GetAxisEndPoint().x;
  }
};

struct Centre : IPolarGridCentre {
  KyGePoint3d getPolarCentre() override { return KyGePoint3d(); }
};

double measured(const kyrWorkID& id) {
  double value = -1;
  const OpenedDim opened(id);
  if (IKyDimension* dim = opened.dim()) dim->getMeasurement(value);
  return value;
}

TEST_F(DimerTest, ChunkDimensionersOnASorterOfAxes) {
  std::vector<std::unique_ptr<CStraightAxis>> owned;
  AxisSorter sorter;
  for (double x : {30.0, 0.0, 10.0}) {
    auto axis = std::make_unique<CLinearAxis>();
    axis->SetPM(&m_pm);
    axis->SetAxisPoints({x, 0, 0}, {x, 50, 0});
    sorter.Add(axis.get());
    owned.push_back(std::move(axis));
  }
  PointerDimStorage<CStraightAxis> storage;
  ParallelLinesDimer dimer(&sorter, true, true, false, false);
  dimer.SetStorage(&storage);
  dimer.UpdateDims(true, nullptr);
  const std::vector<CStraightAxis*> axes = sorter.GetItems();
  EXPECT_TRUE(storage.GetDimID(axes[0]).IsNull());
  EXPECT_NEAR(measured(storage.GetDimID(axes[1])), 10.0, 1e-9);
  EXPECT_NEAR(measured(storage.GetDimID(axes[2])), 20.0, 1e-9);
  EXPECT_NEAR(measured(storage.GetCommonDimID()), 30.0, 1e-9);
  const auto lineY = [](const kyrWorkID& id) {
    const OpenedDim opened(id);
    return opened.face<IKyLinearDimension>(IID_IKyLinearDimension)->getDimLinePoint().y;
  };
  // The common dimension nearest to the markers above the ends, the chain one row further in.
  EXPECT_GT(lineY(storage.GetCommonDimID()), lineY(storage.GetDimID(axes[1])));
  EXPECT_GT(lineY(storage.GetDimID(axes[1])), 25.0);
  // The same family dimensioned at its start side once rebuilt (the rows still counted inwards
  // from the markers beyond the start points).
  dimer.SetBackDims(true);
  EXPECT_GT(lineY(storage.GetDimID(axes[1])), 25.0);
  dimer.UpdateDims(true, nullptr);
  EXPECT_LT(lineY(storage.GetDimID(axes[1])), 25.0);
  EXPECT_LT(lineY(storage.GetCommonDimID()), lineY(storage.GetDimID(axes[1])));
  EXPECT_LT(lineY(storage.GetCommonDimID()), 0.0);

  // A dimension whose object vanished is made again under a new id.
  const kyrWorkID lost = storage.GetDimID(axes[2]);
  ASSERT_EQ(gpKyObjManager->eraseObject(lost), S_OK);
  dimer.UpdateDims(true, nullptr);
  EXPECT_NE(storage.GetDimID(axes[2]), lost);
  EXPECT_NEAR(measured(storage.GetDimID(axes[2])), 20.0, 1e-9);

  // Concentric arcs: the first measured from the centre, the common one from the centre outwards.
  AxisSorter arcs;
  arcs.byRadius = true;
  for (double r : {20.0, 10.0, 15.0}) {
    auto arc = std::make_unique<CArcAxis>();
    arc->SetPM(&m_pm);
    arc->SetRadius(r);
    arc->SetAngles(0.0, rad(90));
    arcs.Add(arc.get());
    owned.push_back(std::move(arc));
  }
  Centre centre;
  PointerDimStorage<CStraightAxis> polarStorage;
  PolarLinesDimer polar(&arcs, true, true, false);
  polar.SetStorage(&polarStorage);
  polar.SetPolarGrid(&centre);
  polar.UpdateDims(true, nullptr);
  const std::vector<CStraightAxis*> rings = arcs.GetItems();
  EXPECT_NEAR(measured(polarStorage.GetDimID(rings[0])), 10.0, 1e-9);
  EXPECT_NEAR(measured(polarStorage.GetDimID(rings[1])), 5.0, 1e-9);
  EXPECT_NEAR(measured(polarStorage.GetDimID(rings[2])), 5.0, 1e-9);
  EXPECT_NEAR(measured(polarStorage.GetCommonDimID()), 20.0, 1e-9);
}

TEST_F(DimerTest, PointerStorageOrderAndRemoval) {
  PointerDimStorage<CStraightAxis> storage;
  CLinearAxis a, b;
  CStraightAxis* pa = &a;
  CStraightAxis* pb = &b;
  GUID g{};
  g.Data1 = 7;
  storage.SetDimID(pb, kyrWorkID(g));
  storage.SetDimID(pa, kyrWorkID(g));
  std::list<CStraightAxis*> listed{pa};
  storage.GetDimensionedAxes(listed);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed.front(), pa < pb ? pa : pb);
  storage.SetDimID(pa, kyrWorkID(GUID{}, 5));  // a null GUID removes, whatever the integer
  EXPECT_TRUE(storage.GetDimID(pa).IsNull());
  EXPECT_EQ(storage.GetDimID(pa).m_lFlag, -1);
}

TEST_F(DimerTest, RadialChainAndCommonOnABisector) {
  CRadialLinesSorter sorter;
  sorter.SetBaseDirection(KyGeVector3d(std::cos(rad(210)), std::sin(rad(210)), 0));
  std::vector<kyrWorkID> ids;
  for (double deg : {0.0, 90.0, 200.0}) {
    kyrWorkID id;
    line({0, 0, 0}, onCircle(deg, 50.0), id);
    ASSERT_TRUE(sorter.AddLine(id));
  }
  RadialLinesDimerByWID dimer(&sorter, true, true);
  dimer.Rebuild(true, nullptr);
  IDimStorage<CLinearAxis>& storage = *dimer.GetStorage();
  const std::vector<CLinearAxis*> axes = axesOf<CLinearAxis>(sorter);
  ASSERT_EQ(axes.size(), 3u);
  EXPECT_NEAR(axes[0]->GetDirection(false).angleTo(KyGeVector3d(1, 0, 0), KyGeVector3d(0, 0, 1)), rad(160), 1e-9);
  const auto angle = [](const kyrWorkID& id) {
    double value = -1;
    const OpenedDim opened(id);
    if (IKyDimension* dim = opened.dim()) dim->getMeasurement(value);
    return value / 3.141592653589793 * 180.0;
  };
  EXPECT_TRUE(storage.GetDimID(axes[0]).IsNull());
  EXPECT_NEAR(angle(storage.GetDimID(axes[1])), 110.0, 1e-6);
  EXPECT_NEAR(angle(storage.GetDimID(axes[2])), 90.0, 1e-6);
  EXPECT_NEAR(angle(storage.GetCommonDimID()), 200.0, 1e-6);
  const OpenedDim common(storage.GetCommonDimID());
  const KyGePoint3d arc = common.face<IKyAngularDimension>(IID_IKyAngularDimension)->getArcPoint();
  EXPECT_NEAR(std::atan2(arc.y, arc.x), rad(100), 1e-9);

}

}  // namespace

namespace {

// The drawing kyrcad renders in the dimensions' drawing test: five parallel lines spaced 24, 24, 24
// and 12 with grouped chain dimensions, and a fan of three rays.
TEST_F(DimerTest, SavesTheDimensionsDrawing) {
  CParallelLinesSorter sorter;
  for (double x : {0.0, 24.0, 48.0, 72.0, 84.0}) {
    kyrWorkID id;
    line({x, 0, 0}, {x, 80, 0}, id);
    ASSERT_TRUE(sorter.AddLine(id));
  }
  ParallelAxesGOSTNamingRule gost;
  CLinesRenamer renamer(&sorter, &gost);
  renamer.rename();  // 1 to 5 across
  ParallelLinesDimerByWID dimer(&sorter, true, true);
  dimer.SetGroupChainDims(true);
  dimer.Rebuild(true, nullptr);
  dimer.Commit();
  CRadialLinesSorter rays;
  rays.SetBaseDirection(KyGeVector3d(std::cos(rad(210)), std::sin(rad(210)), 0));
  for (double deg : {200.0, 90.0, 0.0}) {
    kyrWorkID id;
    line({160, 30, 0}, onCircle(deg, 60.0, {160, 30, 0}), id);
    ASSERT_TRUE(rays.AddLine(id));
  }
  RadialLinesDimerByWID fan(&rays, true, true);
  fan.Rebuild(true, nullptr);
  fan.Commit();
  gpKyObjManager->updateAll();
  const std::string path = VESKGRID_DIMS_DRAWING;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(m_doc->save(kyrUtf8ToWide(path).c_str()), S_OK);
}

}  // namespace
