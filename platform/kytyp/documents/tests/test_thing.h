// A small entity class for the documents' tests, with switches that make its reader or writer fail,
// and a fixture that starts the managers with one open document.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"

inline constexpr IID IID_TestThing = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000001");
inline constexpr IID IID_TestThingOld = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000002");
inline constexpr IID IID_TestOther = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000003");

struct TestSwitches {
  bool failRead = false;
  // The writer's puts start failing; the writer itself ignores that and answers S_OK.
  bool failPuts = false;
};
inline TestSwitches g_switches;

class TestThing : public IKyEntity {
 public:
  int32_t m_value = 0;
  KyGePoint3d m_at;
  int m_updates = 0;
  std::vector<int32_t> m_reactions;
  std::vector<int32_t> m_notifies;
  std::wstring m_oldClass;
  bool m_read = false;
  bool m_oldClassBeforeRead = false;
  std::function<void()> m_onUpdate;

  const IID& getClassID() override { return IID_TestThing; }
  void setValue(int32_t v) {
    writeEnabled();
    m_value = v;
  }
  HRESULT onWrite(IKyrStream* s) override {
    if (g_switches.failPuts) s->setFailAfterPuts(1);
    s->putVersion(1, 0);
    s->putDword(DWORD(m_value));
    s->putPoint(m_at);
    s->writeVersionBlockEnd();
    return S_OK;
  }
  HRESULT onRead(IKyrStream* s) override {
    if (g_switches.failRead) return E_FAIL;
    WORD major = 0;
    if (s->getVersion(major) != S_OK) return E_FAIL;
    int32_t v = 0;
    if (FAILED(s->getDword(v)) || FAILED(s->getPoint(m_at))) return E_FAIL;
    s->readVersionBlockEnd();
    m_value = v;
    m_read = true;
    return S_OK;
  }
  HRESULT onDraw(IKyGeometryBuilder* b) override { return b->addCircle(m_at, 1.0) ? S_OK : E_FAIL; }
  HRESULT onTransform(const KyGeMatrix3d& m) override {
    writeEnabled();
    m_at.transformBy(m);
    return S_OK;
  }
  HRESULT onUpdate() override {
    ++m_updates;
    if (m_onUpdate) m_onUpdate();
    return S_OK;
  }
  HRESULT onReactor(IKyObject*, int32_t reason) override {
    m_reactions.push_back(reason);
    return S_OK;
  }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override {
    m_notifies.push_back(code);
    if (code == 0x4000 && values && values->GetSize() == 2) {
      m_oldClass = reinterpret_cast<const wchar_t*>((*values)[1]);
      m_oldClassBeforeRead = !m_read;
    }
    return S_OK;
  }
};

// A second class, for class filters.
class TestOther : public TestThing {
 public:
  const IID& getClassID() override { return IID_TestOther; }
};

// Counted pointer helpers.
template <class T>
T* thingOf(IKyObject* object) {
  void* p = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyEntity, &p))) return nullptr;
  static_cast<IKyEntity*>(p)->Release();
  return dynamic_cast<T*>(static_cast<IKyEntity*>(p));
}

class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_switches = TestSwitches();
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    gpKyObjManager->registerClass(IID_TestThing, CreateAnything<TestThing>, L"Test thing", -1, L"TestThing", 0, &m_module);
    gpKyObjManager->registerClass(IID_TestOther, CreateAnything<TestOther>, L"Other thing", -1, L"TestOther", 0, &m_module);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
    g_switches = TestSwitches();
  }
  // A new thing in the working document; the fixture keeps no reference.
  TestThing* add(int32_t value, const KyGePoint3d& at = KyGePoint3d(0, 0, 0), REFIID cls = IID_TestThing) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    if (!object) return nullptr;
    TestThing* thing = thingOf<TestThing>(object);
    thing->m_value = value;
    thing->m_at = at;
    if (FAILED(gpKyObjManager->addToDocument(object, nullptr))) return nullptr;
    return thing;
  }
  static IKyDbObject* dbOf(TestThing* thing) { return thing->getDbObject(); }
  static IKyDbEntity* dbEntityOf(TestThing* thing) { return dynamic_cast<IKyDbEntity*>(thing->getDbObject()); }

  IKyDocument* m_doc = nullptr;
  int m_module = 0;
};
