// The drilling tests' fixture: a document with the drilling classes registered, stand-ins of the
// drilling objects a grid links (a ground profile, a trace, utility lines) that answer just what
// the grid and the manager ask of them, and helpers for drawn entries and scratch files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/CKyGNBEditManager.h"
#include "objects/grid/CKyGNBGrid.h"
#include "module/CKyGNBManager.h"
#include "objects/profile/CKyGNBProfile.h"
#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyJournal.h"
#include "testsupport/KyDocumentTest.h"

// A linked drilling object of the tests: a profile (first point's H), utility lines (X) or a trace.
class GNBTestObject : public KyScaledEntity<IKyEntity>, public IKyGNBProfile, public IKyGNBTrace, public IKyGNBUtilityLines {
 public:
  static inline int s_kind = 0;  // what the next object made is: 2 profile, 3 trace, 4 utility lines
  GNBTestObject() : m_kind(s_kind) {
    if (m_kind == 2) RegisterInterface(IID_IKyGNBProfile, static_cast<IKyGNBProfile*>(this));
    if (m_kind == 3) RegisterInterface(IID_IKyGNBTrace, static_cast<IKyGNBTrace*>(this));
    if (m_kind == 4) RegisterInterface(IID_IKyGNBUtilityLines, static_cast<IKyGNBUtilityLines*>(this));
  }
  HRESULT onWrite(IKyrStream* stream) override { return stream->putDouble(m_value); }
  HRESULT onRead(IKyrStream* stream) override { return stream->getDouble(m_value); }
  HRESULT onDraw(IKyGeometryBuilder* b) override {
    b->addPoint(KyGePoint3d(m_value, 0, 0));
    return S_OK;
  }
  kyrWorkID GetGridID() override { return m_grid; }
  HRESULT AttachToGrid(const kyrWorkID& grid, int) override {
    m_grid = grid;
    MObjPtr<IKyObject> g(gpKyObjManager->getObject(grid), false);
    if (auto* db = GNBFace<IKyDbObject>(g.p, IID_IKyDbObject)) db->addDependent(ID());
    return S_OK;
  }
  HRESULT GetPoints(KyrArray<KyGePoint3d>& points, int) override {
    points.RemoveAll();
    points.Add(KyGePoint3d(0, 0, m_value));
    return S_OK;
  }
  HRESULT SetPoints(const KyrArray<KyGePoint3d>&, int) override { return S_OK; }
  double GetDepthAt(const KyGePoint3d&) override { return 0.0; }
  HRESULT GetHatch(KyrEntityGeometry&) override { return S_OK; }
  HRESULT SetHatch(const KyrEntityGeometry&) override { return S_OK; }
  HRESULT GetDepths(KyrArray<double>&, const KyrArray<KyGePoint3d>&) override { return E_FAIL; }
  HRESULT GetVertices(KyrArray<KyGePoint3d>&, bool) override { return S_OK; }
  HRESULT SetVertices(const KyrArray<KyGePoint3d>&, bool) override { return S_OK; }
  HRESULT GetShaftHatch(KyrEntityGeometry&) override { return S_OK; }
  HRESULT SetShaftHatch(const KyrEntityGeometry&) override { return S_OK; }
  HRESULT GetPickets(GNBPicketArray&, double, int) override { return E_FAIL; }
  int GetForm() override { return 0; }
  HRESULT SetForm(int) override { return S_OK; }
  KyGePoint3d GetPoint(bool) override { return KyGePoint3d(m_value, 0, 0); }
  HRESULT SetPoint(KyGePoint3d&, bool) override { return S_OK; }
  HRESULT GetSectionHatch(KyrEntityGeometry&) override { return S_OK; }
  HRESULT SetSectionHatch(const KyrEntityGeometry&) override { return S_OK; }
  HRESULT GetProperty(const wchar_t*, KYRVariant&) override { return E_FAIL; }
  HRESULT SetProperty(const wchar_t*, const KYRVariant&) override { return E_FAIL; }

  double m_value = 0.0;
  kyrWorkID m_grid;
  int m_kind;
};

inline const IID kTestObjectClass = KYR_GUID("0000FF01-0023-AAAA-AAAA-050B00000000");

class GNBTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    GNBRegisterStrings();
    GNBRegisterObjectStrings();
    GNBRegisterGridClass();
    GNBRegisterProfileClass();
    GNBRegisterTraceClass();
    GNBRegisterUtilityLinesClass();
    GNBRegisterEditController();
    gpKyObjManager->registerClass(kTestObjectClass, CreateAnything<GNBTestObject>, L"Test", -1, L"GNBTestObject", 0,
                                  nullptr);
    KyJournal::instance().clear();
  }

  IKyObject* makeGrid(CKyGNBGrid** grid = nullptr) {
    IKyObject* o = make(IID_IKyGNBGrid);
    if (grid) *grid = dynamic_cast<CKyGNBGrid*>(o);
    return o;
  }
  IKyGNBGrid* gridOf(IKyObject* o) { return face<IKyGNBGrid>(o, IID_IKyGNBGrid); }
  GNBTestObject* makeLinked(int kind, double value, IKyObject* grid) {
    GNBTestObject::s_kind = kind;
    auto* o = dynamic_cast<GNBTestObject*>(make(kTestObjectClass));
    o->m_value = value;
    if (grid) o->AttachToGrid(grid->ID(), 0);
    return o;
  }

  // The texts drawn, in order.
  static std::vector<std::wstring> labels(IKyObject* o) { return texts(drawn(o)); }
  // The lines drawn with a draw id in [from, to).
  static int linesWithIds(IKyObject* o, int32_t from, int32_t to) {
    int n = 0;
    for (const KyrEntityGeometry& e : drawn(o)) {
      int32_t id = -1;
      if (e.geometryType() == kKyrLine && e.extendedProps().getIProperty(256, id) && id >= from && id < to) ++n;
    }
    return n;
  }

  // A scratch file with the text, gone with the test.
  std::wstring scratch(const std::string& name, const std::string& text) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "kygnb_tests";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / name;
    std::ofstream(file) << text;
    m_files.push_back(file);
    return file.wstring();
  }
  void TearDown() override {
    for (const auto& f : m_files) std::filesystem::remove(f);
    KyDocumentTest::TearDown();
  }
  std::vector<std::filesystem::path> m_files;
};
