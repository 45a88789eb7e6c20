// Templates of the document's libraries through a fake of the floor-plan library module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrrt/KyrModules.h"
#include "module/Held.h"
#include "qdcore/QDStorages.h"
#include "qdcore/QDTemplates.h"
#include "tests/QDParamsFixture.h"
#include "wincompat/kyrunknown.h"

namespace {
class FakeLibrary : public KyrUnknownImpl<ITemplatesLibrary, IID_ITemplatesLibrary> {
 public:
  explicit FakeLibrary(std::vector<std::pair<std::wstring, std::wstring>> templates) {
    for (const auto& [name, id] : templates) {
      ITemplate* t = CreateTemplate();
      t->setName(name.c_str());
      t->setIdText(id.c_str());
      m_templates.push_back(t);
    }
  }
  ~FakeLibrary() override {
    for (ITemplate* t : m_templates) t->Release();
  }
  int getTemplateCount() override { return int(m_templates.size()); }
  ITemplate* getTemplate(int index) override {
    if (index < 0 || index >= getTemplateCount()) return nullptr;
    m_templates[size_t(index)]->AddRef();
    return m_templates[size_t(index)];
  }
  ITemplate* findTemplate(const wchar_t* name) override {
    for (ITemplate* t : m_templates)
      if (t->getName() == name) {
        t->AddRef();
        return t;
      }
    return nullptr;
  }
  uint32_t compare(ITemplate*, ITemplate*) override { return 0; }
  long registerTemplate(ITemplate*) override { return E_NOTIMPL; }
  int profileChanges = 0;
  void profileChanged() override { ++profileChanges; }

 private:
  std::vector<ITemplate*> m_templates;
};

FakeLibrary* g_first = nullptr;
FakeLibrary* g_second = nullptr;
int g_libraryCalls = 0;

HRESULT fakeLibraries(IMList** out, IKyDocument*) {
  ++g_libraryCalls;
  IMList* list = CreateList();
  list->add(static_cast<IUnknown*>(g_first));
  list->add(static_cast<IUnknown*>(g_second));
  *out = list;
  return S_OK;
}
HRESULT fakeActive(ITemplatesLibrary** out, IKyDocument*) {
  g_first->AddRef();
  *out = g_first;
  return S_OK;
}
}  // namespace

class TemplatesTest : public QDParamsFixture {
 protected:
  void SetUp() override {
    g_first = new FakeLibrary({{L"Wall", L"W-1"}, {L"Door", L"D-1"}});
    g_second = new FakeLibrary({{L"Wall", L"W-2"}, {L"Stair", L"S-2"}});
    g_libraryCalls = 0;
    const KyrFakeExport exports[] = {{"QD_GetTemplatesLibraries", reinterpret_cast<void*>(&fakeLibraries)},
                                     {"QD_GetActiveTemplatesLibrary", reinterpret_cast<void*>(&fakeActive)},
                                     {nullptr, nullptr}};
    m_library = kyrRegisterFakeModule(L"QDLibrary.dll", exports);
  }
  void TearDown() override {
    QDParamsFixture::TearDown();
    kyrUnregisterFakeModule(m_library);
    g_first->Release();
    g_second->Release();
  }
  HMODULE m_library = nullptr;
};

TEST_F(TemplatesTest, SearchesGoThroughTheLibrariesInTheirOrder) {
  start(8);
  CoreRef<IMList> all(manager().GetAllTemplates(nullptr));
  EXPECT_EQ(all->count(), 4);
  ITemplate* wall = manager().FindTemplateByName(L"Wall", nullptr);
  ASSERT_TRUE(wall);
  EXPECT_EQ(std::wstring(wall->getIdText().c_str()), L"W-1");
  wall->Release();
  ITemplate* stair = manager().FindTemplateById(L"S-2", nullptr);
  ASSERT_TRUE(stair);
  EXPECT_EQ(std::wstring(stair->getName().c_str()), L"Stair");
  stair->Release();
  EXPECT_EQ(manager().FindTemplateByName(L"", nullptr), nullptr);
  EXPECT_EQ(manager().FindTemplateById(L"none", nullptr), nullptr);
}

TEST_F(TemplatesTest, OtherProductKindsDoNotAskTheLibrary) {
  start(2);
  EXPECT_EQ(manager().FindTemplateByName(L"Wall", nullptr), nullptr);
  CoreRef<IMList> all(manager().GetAllTemplates(nullptr));
  EXPECT_EQ(all->count(), 0);
  EXPECT_EQ(g_libraryCalls, 0);
}

TEST_F(TemplatesTest, TheActiveLibraryHearsOfANewProfile) {
  start(8);
  IKyQDProfiles* raw = nullptr;
  manager().GetProfiles(&raw);
  MObjPtr<IKyQDProfiles> profiles = Held(raw);
  MObjPtr<IKyQDProfile> admin = Held(profiles->FindProfile(L"admin"));
  ASSERT_EQ(profiles->SetCurrent(admin, L""), S_OK);
  EXPECT_EQ(g_first->profileChanges, 1);
}
