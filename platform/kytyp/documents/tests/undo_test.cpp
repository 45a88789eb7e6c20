// Undo records and document undo and redo of whole steps.
#include "kytyp/IKyUndoRecord.h"
#include "test_thing.h"

namespace {

class UndoTest : public DocumentsTest {
 protected:
  MObjPtr<IKyObject> newRecord() { return MObjPtr<IKyObject>(gpKyObjManager->createObject(CLSID_KyUndoRecord, 0), false); }
  static IKyUndoRecord* rec(IKyObject* o) {
    void* p = nullptr;
    if (FAILED(o->QueryInterface(IID_IKyUndoRecord, &p))) return nullptr;
    o->Release();
    return static_cast<IKyUndoRecord*>(p);
  }
};

TEST_F(UndoTest, CancelPutsRecordedObjectsBack) {
  TestThing* t = add(1);
  for (int flag : {0, 1}) {
    MObjPtr<IKyObject> r = newRecord();
    ASSERT_TRUE(r);
    ASSERT_EQ(rec(r)->start(dbOf(t)), S_OK);
    t->setValue(50);
    dbEntityOf(t)->setColor(255);
    TestThing* made = add(9);
    kyrWorkIDArray changed;
    rec(r)->getChangedObjects(changed);
    EXPECT_EQ(changed.GetSize(), 2) << flag;
    EXPECT_EQ(rec(r)->cancel(flag), S_OK);
    EXPECT_EQ(t->m_value, 1) << flag;
    EXPECT_EQ(dbEntityOf(t)->getColor(), 0xFE000000u) << flag;
    // Only flag 1 also erases what was made inside the scope.
    EXPECT_EQ(dbOf(made)->getDocumentID() == GUID{}, flag == 1) << flag;
  }
}

TEST_F(UndoTest, ReleaseKeepsAndIsOneUndoStep) {
  TestThing* t = add(1);
  const int steps = m_doc->getUndoCount();
  {
    MObjPtr<IKyObject> r = newRecord();
    rec(r)->start(dbOf(t));
    t->setValue(2);
  }
  EXPECT_EQ(t->m_value, 2);
  EXPECT_EQ(m_doc->getUndoCount(), steps + 1);
  EXPECT_EQ(m_doc->undo(), S_OK);
  EXPECT_EQ(t->m_value, 1);
}

TEST_F(UndoTest, RecordsNestAndRestoreAfterLaterRecords) {
  TestThing* t = add(1);
  MObjPtr<IKyObject> outer = newRecord();
  rec(outer)->start(dbOf(t));
  t->setValue(2);
  {
    MObjPtr<IKyObject> inner = newRecord();
    rec(inner)->start(dbOf(t));
    t->setValue(3);
    rec(inner)->cancel(0);
    EXPECT_EQ(t->m_value, 2);
    t->setValue(4);
  }
  MObjPtr<IKyObject> later = newRecord();
  rec(later)->start(dbOf(t));
  t->setValue(5);
  rec(later)->cancel(0);
  // The outer record still knows the state it started from.
  rec(outer)->cancel(0);
  EXPECT_EQ(t->m_value, 1);
}

TEST_F(UndoTest, DocumentUndoAndRedoOfACommand) {
  TestThing* kept = add(1);
  TestThing* doomed = add(2);
  kyrWorkID madeId;
  {
    KyrUndoStepScope command(L"edit");
    kept->setValue(10);
    doomed->getDbObject()->erase();
    {
      KyrUndoStepScope nested(L"inner");
      madeId = add(3)->ID();
    }
    EXPECT_EQ(m_doc->undo(), E_UNEXPECTED);
  }
  ASSERT_EQ(m_doc->getUndoCount(), 1);
  EXPECT_EQ(m_doc->undo(), S_OK);
  EXPECT_EQ(kept->m_value, 1);
  EXPECT_NE(gpKyObjManager->getObject(doomed->ID()), nullptr);
  gpKyObjManager->getObject(doomed->ID())->Release();
  EXPECT_EQ(gpKyObjManager->getObject(madeId), nullptr);
  EXPECT_EQ(m_doc->getRedoCount(), 1);
  EXPECT_EQ(m_doc->redo(), S_OK);
  EXPECT_EQ(kept->m_value, 10);
  EXPECT_EQ(gpKyObjManager->getObject(doomed->ID()), nullptr);
  MObjPtr<IKyObject> made(gpKyObjManager->getObject(madeId), false);
  ASSERT_TRUE(made);
  EXPECT_EQ(thingOf<TestThing>(made)->m_value, 3);
  EXPECT_EQ(m_doc->redo(), S_FALSE);
  // A step that changed nothing leaves no undo step.
  { KyrUndoStepScope idle(L"idle"); }
  EXPECT_EQ(m_doc->getUndoCount(), 1);
}

}  // namespace
