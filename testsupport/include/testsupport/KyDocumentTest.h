// The fixture the drawing-entity tests share: a started object manager with one document, objects
// made in it and kept alive, their faces and what they draw, and a save and reopen of the document.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "testsupport/KyDrawingRoundTrip.h"

class KyDocumentTest : public ::testing::Test {
 protected:
  // A derived fixture names its own area's registration the same way before calling this.
  void SetUp() override {
    // Naming a function of the area keeps the linker from dropping its registration.
    volatile auto keepPlain = &kyrRegisterPlainEntities;
    (void)keepPlain;
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
  }
  void TearDown() override {
    m_keep.clear();
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
  }

  // A new object of the class, in the working document unless told otherwise; the fixture keeps it.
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
    // The object stays alive through the document or the fixture; the face may belong to another
    // part of it (the database side), so the reference is given back through the face.
    _safe_release4ptr(static_cast<I*>(part));
    return static_cast<I*>(part);
  }
  static kyrGeomEntArray drawn(IKyObject* object) {
    kyrGeomEntArray entries;
    if (IKyDbEntity* db = face<IKyDbEntity>(object, IID_IKyDbEntity)) db->getGeometry(entries);
    return entries;
  }
  static std::wstring str(const KyrStringW& s) { return s.c_str(); }
  static std::vector<std::wstring> texts(const kyrGeomEntArray& entries) {
    std::vector<std::wstring> out;
    for (const KyrEntityGeometry& e : entries)
      if (e.geometryType() == kKyrText) out.push_back(e.text()->m_text.c_str());
    return out;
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

  IKyDocument* m_doc = nullptr;
  std::vector<MObjPtr<IKyObject>> m_keep;
};
