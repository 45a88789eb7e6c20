// rodsave and guidtest against stand-ins of the objects manager and the context: the export of bars
// into the rod-axes file, and a damaged file left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kyrrt/KyrText.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyManagerSwap.h"
#include "kytyp/kyrPline3d.h"
#include "module/rfDiagnostics.h"
#include "module/rfModuleEntry.h"
#include "testsupport/KyDocumentTest.h"

namespace {

// A bar as rodsave sees it: an entity of the bar class (optionally a clamp) with a stream of its own.
class FakeBar : public IKyEntity {
 public:
  FakeBar(const GUID& guid, bool clamp) : m_id(guid) {
    RegisterInterface(CLSID_ReinforcementBar, static_cast<IKyEntity*>(this));
    if (clamp) RegisterInterface(CLSID_ReinforcementClamp, static_cast<IKyEntity*>(this));
  }
  const kyrWorkID& ID() override { return m_id; }
  HRESULT onWrite(IKyrStream* stream) override {
    stream->putVersion(4, 1, 0);
    stream->putDouble(12.0);
    stream->writeVersionBlockEnd();
    return S_OK;
  }
  HRESULT onRead(IKyrStream*) override { return E_NOTIMPL; }

 private:
  kyrWorkID m_id;
};

HRESULT fullAxis(IKyObject*, kyrPline3d& axis) {
  axis.addVertex(KyGePoint3d(0, 0, 0));
  axis.addVertex(KyGePoint3d(1000, 0, 0), 0.5);
  axis.addVertex(KyGePoint3d(1000, 200, 0));
  return S_OK;
}

// Answers the selection and the objects of the test.
class PickingManager : public IKyObjectsManager {
 public:
  HRESULT eraseObject(const kyrWorkID&) override { return E_NOTIMPL; }
  IKyObject* getObject(const kyrWorkID& id) override {
    auto it = objects.find(id.m_guid.Data1);
    if (it == objects.end()) return nullptr;
    it->second->AddRef();
    return it->second;
  }
  HRESULT selectObjects(kyrWorkIDArray& ids, int32_t, const wchar_t*, const IID*, KyGePoint3d*, KyPickResult*) override {
    ids = picked;
    return answer;
  }
  std::map<unsigned long, IKyObject*> objects;
  kyrWorkIDArray picked;
  HRESULT answer = S_OK;
};

class Messages : public KyContextForwarder {
 public:
  Messages() : KyContextForwarder(kyrDefaultContext()) {}
  void ShowMessage(const wchar_t* text, int) override { said += text + std::wstring(L"\n"); }
  std::wstring said;
};

class RodSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pfnRodFullAxis = fullAxis;
    path = kyrWideToUtf8(RodAxesPath().c_str());
    ASSERT_FALSE(path.empty());
    std::filesystem::remove(path);
    add(new FakeBar(KYR_GUID("00000001-0000-4000-8000-0000000000B1"), false));
    add(new FakeBar(KYR_GUID("00000002-0000-4000-8000-0000000000B2"), true));
  }
  void TearDown() override {
    g_pfnRodFullAxis = nullptr;
    for (auto& [key, object] : manager.objects) object->Release();
  }
  void add(IKyObject* object) {
    manager.objects[object->ID().m_guid.Data1] = object;
    manager.picked.Add(object->ID());
  }
  HRESULT run() {
    KyManagerSwap<IKyObjectsManager> m(gpKyObjManager, &manager);
    KyManagerSwap<IKyContext> c(gpKyContext, &messages);
    return RodSaveCommand().Execute(nullptr);
  }
  std::string file() const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  PickingManager manager;
  Messages messages;
  std::string path;
};

TEST_F(RodSaveTest, AppendsEachBarWithItsStreamAndAxis) {
  ASSERT_EQ(run(), S_OK);
  EXPECT_EQ(messages.said, L"2 rods written\n");
  const std::string once = file();
  EXPECT_EQ(count(once, "<rod "), 2u);
  EXPECT_EQ(count(once, "clamp=\"false\""), 1u);
  EXPECT_EQ(count(once, "clamp=\"true\""), 1u);
  EXPECT_EQ(count(once, "<stream>"), 2u);
  EXPECT_EQ(count(once, "<vertex "), 6u);
  EXPECT_NE(once.find("bulge=\"0.5\""), std::string::npos);
  // A second run keeps the first one's rods and adds its own, each with an id of its own.
  ASSERT_EQ(run(), S_OK);
  const std::string twice = file();
  EXPECT_EQ(count(twice, "<rod "), 4u);
  const size_t first = twice.find("id=\"{"), second = twice.find("id=\"{", first + 1);
  EXPECT_NE(twice.substr(first, 44), twice.substr(second, 44));
}

TEST_F(RodSaveTest, ObjectsThatAreNoBarsWriteNothing) {
  manager.picked.RemoveAll();
  manager.picked.Add(kyrWorkID(KYR_GUID("00000009-0000-4000-8000-0000000000B9")));
  ASSERT_EQ(run(), S_OK);
  EXPECT_EQ(messages.said, L"0 rods written\n");
  EXPECT_NE(file().find("<rods/>"), std::string::npos);
  // A bar whose axis cannot be had is left out; the others go on.
  g_pfnRodFullAxis = [](IKyObject* bar, kyrPline3d& axis) {
    return bar->isKindOf(CLSID_ReinforcementClamp) ? E_FAIL : fullAxis(bar, axis);
  };
  manager.picked.RemoveAll();
  for (auto& [key, object] : manager.objects) manager.picked.Add(object->ID());
  messages.said.clear();
  ASSERT_EQ(run(), S_OK);
  EXPECT_EQ(messages.said, L"1 rods written\n");
}

TEST_F(RodSaveTest, ADamagedFileIsLeftAsItIs) {
  ASSERT_EQ(run(), S_OK);
  for (const std::string& damaged : {std::string("<rods><rod id="), std::string("<other/>")}) {
    std::ofstream(path, std::ios::trunc) << damaged;
    messages.said.clear();
    ASSERT_EQ(run(), S_OK);
    EXPECT_NE(messages.said.find(L"cannot be read"), std::wstring::npos) << damaged;
    EXPECT_EQ(file(), damaged);
  }
  // A cancelled selection ends the command before the file is touched.
  std::filesystem::remove(path);
  manager.answer = E_ABORT;
  ASSERT_EQ(run(), S_OK);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// ---- guidtest on the platform's documents ----

// The platform's manager, with the pick answered by the test and, when told, a wrong id for a GUID.
class PickingForwarder : public IKyObjectsManager {
 public:
  explicit PickingForwarder(IKyObjectsManager* inner) : m_inner(inner) {}
  HRESULT eraseObject(const kyrWorkID& id) override { return m_inner->eraseObject(id); }
  IKyObject* getObject(const kyrWorkID& id) override { return m_inner->getObject(id); }
  kyrWorkID getObjectIDByGUID(const GUID& guid, IKyDocument* doc) override {
    searched = doc;
    return wrong.IsNull() ? m_inner->getObjectIDByGUID(guid, doc) : wrong;
  }
  HRESULT selectObjects(kyrWorkIDArray& ids, int32_t, const wchar_t*, const IID*, KyGePoint3d*, KyPickResult*) override {
    ids = picked;
    return ids.IsEmpty() ? S_FALSE : S_OK;
  }
  kyrWorkIDArray picked;
  kyrWorkID wrong;
  IKyDocument* searched = nullptr;

 private:
  IKyObjectsManager* m_inner;
};

class GuidTestTest : public KyDocumentTest {};

TEST_F(GuidTestTest, FindsAnObjectOfASpaceInItsOwnerDocument) {
  IKyDocument* space = nullptr;
  ASSERT_EQ(m_doc->createSubDocument(L"Sheet", false, &space), S_OK);
  MObjPtr<IKyObject> line(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  ASSERT_EQ(gpKyObjManager->addToDocument(line, space), S_OK);
  PickingForwarder manager(gpKyObjManager);
  Messages messages;
  {
    KyManagerSwap<IKyObjectsManager> m(gpKyObjManager, &manager);
    KyManagerSwap<IKyContext> c(gpKyContext, &messages);
    EXPECT_EQ(GuidTestCommand().Execute(nullptr), S_OK);  // nothing picked: nothing said
    EXPECT_TRUE(messages.said.empty());
    manager.picked.Add(line->ID());
    EXPECT_EQ(GuidTestCommand().Execute(nullptr), S_OK);
    EXPECT_EQ(messages.said, L"GOOD!\n");
    EXPECT_EQ(manager.searched, m_doc);
    manager.wrong = kyrWorkID(KYR_GUID("0000000F-0000-4000-8000-0000000000BF"));
    messages.said.clear();
    GuidTestCommand().Execute(nullptr);
  }
  const std::wstring id = line->ID().ToString().c_str();
  EXPECT_EQ(messages.said, L"BAD!\nSelected GUID: " + id + L"\nSelected ID: " + id +
                               L"\nGot ID: {0000000F-0000-4000-8000-0000000000BF}\n");
  space->Release();
}

}  // namespace
