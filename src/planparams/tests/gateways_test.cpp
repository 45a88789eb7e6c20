// The gateways to the sibling floor-plan modules, with each module absent and present as a fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrrt/KyrModules.h"
#include "qdcore/QDStorages.h"
#include "qdcore/QDTemplates.h"
#include "tests/QDParamsFixture.h"
#include "module/Held.h"

namespace {
std::vector<std::string> g_calls;

int fakeInputBox(wchar_t* text, int capacity, const wchar_t* prompt, int a, int b, CWnd* parent) {
  g_calls.push_back("InputBox " + kyrWideToUtf8(prompt) + " " + std::to_string(capacity) + " " + std::to_string(a) +
                    " " + std::to_string(b) + (parent ? " parent" : " none"));
  text[0] = L'7', text[1] = 0;
  return 0;
}
int fakeCheckDlg(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) { return int(a + b + c + d); }
int fakeCheckConsistency(int value, IKyDocument*) { return value * 2; }
void fakeAdd(INT_PTR context) { g_calls.push_back("add " + std::to_string(context)); }
void fakeRoomAdd(INT_PTR context, const kyrWorkID* id) {
  g_calls.push_back("room " + std::to_string(context) + " " + std::to_string(id->m_lFlag));
}
void fakeObjectAdd(const GUID*, INT_PTR context, const kyrWorkID*) { g_calls.push_back("object " + std::to_string(context)); }
HRESULT fakeStorage(void** out, IKyDocument*) {
  g_calls.push_back("storage");
  *out = nullptr;
  return E_FAIL;
}

struct Fake {
  HMODULE handle;
  explicit Fake(const wchar_t* name, std::initializer_list<KyrFakeExport> exports) {
    std::vector<KyrFakeExport> table(exports);
    table.push_back({nullptr, nullptr});
    handle = kyrRegisterFakeModule(name, table.data());
  }
  ~Fake() { kyrUnregisterFakeModule(handle); }
};
}  // namespace

class GatewaysTest : public QDParamsFixture {
 protected:
  void SetUp() override {
    start(8);
    g_calls.clear();
  }
};

TEST_F(GatewaysTest, AbsentModulesGiveTheFixedAnswersAndTouchNothing) {
  IQDManager& m = manager();
  EXPECT_EQ(m.LibraryDlg(1, 2), -1);
  EXPECT_EQ(m.RenumberDlg(1, 2), -1);
  EXPECT_EQ(m.EditObjectDlg(kyrWorkID(), true, false, nullptr), -1);
  EXPECT_EQ(m.MultiTraceDlg(0, 0, 0, 0), -1);
  EXPECT_EQ(m.TagsDlg(0, false, false, 0), -1);
  EXPECT_EQ(m.DynDimDistanceDlg(0, 0, 0), -1);
  EXPECT_EQ(m.DynDimXYDlg(0, 0, 0, 0, 0), -1);
  EXPECT_EQ(m.ArrangementDlg(0, 0, 0), -1);
  EXPECT_EQ(m.PlotDlg(0, 0), -1);
  EXPECT_EQ(m.RoomListDlg(0, 0), -1);
  EXPECT_EQ(m.PlotFlatDlg(0, 0), -1);
  EXPECT_EQ(m.MainsDlg(0), -1);
  EXPECT_EQ(m.PlanWizardDlg(0, 0, 0, 0), -1);
  EXPECT_EQ(m.IFCImportDlg(0, 0), -1);
  EXPECT_EQ(m.CreateObjects(0, 0), -1);
  EXPECT_EQ(m.GetApplication(0), -1);
  EXPECT_EQ(m.CheckConsistencyDlg(0, 0, 0, 0), 3);
  EXPECT_EQ(m.CutEntities(0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(m.PlotObjects(0), 0);
  EXPECT_EQ(m.CheckConsistency(1, nullptr), 0);
  wchar_t text[8] = L"keep";
  EXPECT_EQ(m.InputBoxDlg(text, 8, L"Number", 0, 1, nullptr), -1);
  EXPECT_EQ(std::wstring(text), L"keep");
  IMContour* contour = reinterpret_cast<IMContour*>(&text);
  EXPECT_FALSE(m.CreateMContour(&contour));
  EXPECT_EQ(contour, nullptr);
  EXPECT_TRUE(m.GetAcComplex(*reinterpret_cast<QD_ComponentList*>(&text), kyrWorkID()));
  EXPECT_TRUE(m.DrawComplex(0, nullptr, 0));
  EXPECT_TRUE(m.DrawAcComplex(kyrWorkIDArray(), 0));
  EXPECT_EQ(m.CreateConjuncter(), nullptr);
  EXPECT_EQ(m.GetDrawingManager(), nullptr);
  EXPECT_EQ(m.GetRoomsImportExport(), nullptr);
  EXPECT_EQ(m.GetPlanStorageAcad(nullptr), nullptr);
  m.ConjugateAll(1);
  m.ConjugateRect(KyGePoint3d(), KyGePoint3d(1, 1, 0), 1);
  m.AddObject(6, 1, kyrWorkID());
  CoreRef<IMList> all(m.GetAllTemplates(nullptr));
  ASSERT_TRUE(all.p);
  EXPECT_EQ(all->count(), 0);
  EXPECT_EQ(m.FindTemplateByName(L"Wall", nullptr), nullptr);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(GatewaysTest, PresentModulesGetTheArgumentsUnchanged) {
  Fake dialogs(L"QDDialogs.dll", {{"QD_InputBoxDlg", reinterpret_cast<void*>(&fakeInputBox)},
                                  {"QD_CheckConsistencyDlg", reinterpret_cast<void*>(&fakeCheckDlg)}});
  Fake objects(L"QDObjects.dll", {{"QD_CheckConsistency", reinterpret_cast<void*>(&fakeCheckConsistency)}});
  wchar_t text[255] = L"";
  EXPECT_EQ(manager().InputBoxDlg(text, 255, L"Number", 0, 1, nullptr), 0);
  EXPECT_EQ(std::wstring(text), L"7");
  EXPECT_EQ(manager().CheckConsistencyDlg(1, 2, 3, 4), 10);
  EXPECT_EQ(manager().CheckConsistency(21, nullptr), 42);
  // An export the fake lacks gives the fixed answer.
  EXPECT_EQ(manager().PlotDlg(0, 0), -1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"InputBox Number 255 0 1 none"}));
}

TEST_F(GatewaysTest, AModuleLoadedLaterIsReachedOnTheNextCall) {
  EXPECT_EQ(manager().CheckConsistencyDlg(1, 1, 1, 1), 3);
  Fake dialogs(L"QDDialogs.dll", {{"QD_CheckConsistencyDlg", reinterpret_cast<void*>(&fakeCheckDlg)}});
  EXPECT_EQ(manager().CheckConsistencyDlg(1, 1, 1, 1), 4);
}

TEST_F(GatewaysTest, AddObjectChoosesTheExportByKind) {
  Fake commands(L"QDCommands.dll", {{"QD_FlatPartAdd", reinterpret_cast<void*>(&fakeAdd)},
                                    {"QD_RoomAdd", reinterpret_cast<void*>(&fakeRoomAdd)},
                                    {"QD_ObjectAdd", reinterpret_cast<void*>(&fakeObjectAdd)}});
  manager().AddObject(44, 5, kyrWorkID());
  manager().AddObject(6, 6, kyrWorkID(GUID{}, 9));
  manager().AddObject(31, 7, kyrWorkID());
  manager().AddObject(1, 8, kyrWorkID());
  manager().AddObject(22, 9, kyrWorkID());  // its export is missing
  EXPECT_EQ(g_calls, (std::vector<std::string>{"add 5", "room 6 9", "object 7"}));
}

TEST_F(GatewaysTest, PlanStorageComesFromTheArchitecturalGateInKind32) {
  Fake objects(L"QDObjects.dll", {{"QD_GetPlanStorageAcad", reinterpret_cast<void*>(&fakeStorage)}});
  EXPECT_EQ(manager().GetPlanStorageAcad(nullptr), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"storage"}));
  start(32);
  g_calls.clear();
  EXPECT_EQ(manager().GetPlanStorageAcad(nullptr), nullptr);
  EXPECT_TRUE(g_calls.empty());
}
