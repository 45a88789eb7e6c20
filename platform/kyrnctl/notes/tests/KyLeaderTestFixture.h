// The fixture the leader symbol and mark tests share: a started object manager with one document,
// objects made in it and kept alive, their faces, what they draw, and grips dragged the way the
// platform drags them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKyBaseLeader.h"
#include "IKyCombChainNotes.h"
#include "IKyDocument.h"
#include "IKyEntity.h"
#include "IKyNotes.h"
#include "IKyPlainEntities.h"
#include "KyDrawingRoundTrip.h"
#include "KyGrips.h"
#include "kyrGeomPrims.h"

inline bool same(const KyGePoint3d& a, const KyGePoint3d& b) { return a.distanceTo(b) < 1e-7; }

class KyLeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taking their addresses keeps the registrations in the linked test.
    volatile auto keepNotes = &kyrRegisterNotes;
    volatile auto keepComb = &kyrRegisterCombNote;
    volatile auto keepChain = &kyrRegisterChainNote;
    volatile auto keepPlain = &kyrRegisterPlainEntities;
    (void)keepNotes;
    (void)keepComb;
    (void)keepChain;
    (void)keepPlain;
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    m_keep.clear();
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
  }

  IKyObject* make(REFIID cls, bool inDocument = true) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
    if (!object) return nullptr;
    if (inDocument && FAILED(gpKyObjManager->addToDocument(object, nullptr))) return nullptr;
    m_keep.push_back(object);
    return object.p;
  }
  template <class I>
  static I* face(IKyObject* object, REFIID iid) {
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &part))) return nullptr;
    _safe_release4ptr(static_cast<I*>(part));
    return static_cast<I*>(part);
  }
  static IKyEntity* entity(IKyObject* object) { return face<IKyEntity>(object, IID_IKyEntity); }
  static kyrGeomEntArray drawn(IKyObject* object) {
    kyrGeomEntArray entries;
    if (IKyDbEntity* db = face<IKyDbEntity>(object, IID_IKyDbEntity)) db->getGeometry(entries);
    return entries;
  }
  static size_t count(const kyrGeomEntArray& entries, int32_t kind) {
    size_t n = 0;
    for (const KyrEntityGeometry& e : entries) n += e.geometryType() == kind;
    return n;
  }
  static std::wstring str(const KyrStringW& s) { return s.c_str(); }

  // A line from a to b and a reference to the point at on it.
  IKyObject* line(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& at, KyGeometryParam& param) {
    IKyObject* object = make(IID_IKyLine);
    face<IKyLine>(object, IID_IKyLine)->set(a, b);
    face<IKyDbEntity>(object, IID_IKyDbEntity)->getGeometryParamAtPoint(param, at);
    return object;
  }
  static void moveLine(IKyObject* object, const KyGePoint3d& a, const KyGePoint3d& b) {
    face<IKyLine>(object, IID_IKyLine)->set(a, b);
    gpKyObjManager->updateAll();
  }

  // Saves the document and opens it again; answers its objects, kept alive, in their order. Each
  // must draw as it did before.
  std::vector<IKyObject*> saveAndReopen() {
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    std::vector<kyrGeomEntArray> before;
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
      before.push_back(drawn(o.p));
    }
    m_keep.clear();
    std::vector<IKyObject*> objects;
    const HRESULT hr = kyrTestSaveAndReopen(m_doc);
    EXPECT_EQ(hr, S_OK);
    if (FAILED(hr)) return objects;
    m_doc->getObjectIds(ids);
    EXPECT_EQ(size_t(ids.GetSize()), before.size());
    for (int i = 0; i < ids.GetSize(); ++i) {
      MObjPtr<IKyObject> o(gpKyObjManager->getObject(ids[i]), false);
      m_keep.push_back(o);
      if (size_t(i) < before.size()) {
        EXPECT_TRUE(drawn(o.p).isEqualTo(before[i])) << i;
      }
      objects.push_back(o.p);
    }
    return objects;
  }
  // The first of objects of class cls, null without one.
  static IKyObject* firstOf(const std::vector<IKyObject*>& objects, REFIID cls) {
    for (IKyObject* o : objects)
      if (o && o->isKindOf(cls)) return o;
    return nullptr;
  }

  static INT_PTR find(const KyGripDataArray& grips, INT_PTR key) {
    for (int i = 0; i < grips.GetSize(); ++i)
      if (grips[i]->m_id == key) return i;
    return -1;
  }
  // Drags the grip of key by offset through the entity, as the platform does after a drag.
  static HRESULT drag(IKyEntity* e, INT_PTR key, const KyGeVector3d& offset) {
    KyGripDataArray grips;
    e->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
    const INT_PTR at = find(grips, key);
    HRESULT hr = E_FAIL;
    if (at >= 0) {
      KyGripDataArray one;
      one.Add(grips[at]);
      hr = e->moveGrips(one, offset, 0);
    }
    kyrDeleteGrips(grips);
    return hr;
  }

  IKyDocument* m_doc = nullptr;
  std::vector<MObjPtr<IKyObject>> m_keep;
};
