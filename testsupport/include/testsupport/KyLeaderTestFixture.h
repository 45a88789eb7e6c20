// The fixture the leader symbol and mark tests share: the document fixture with lines to refer to
// and grips dragged the way the platform drags them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/CKyBaseLeader.h"
#include "kyrnctl/IKyCombChainNotes.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kyrnctl/IKyNotes.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "testsupport/KyDocumentTest.h"
#include "kyrnctl/KyGrips.h"
#include "kytyp/kyrGeomPrims.h"

inline bool same(const KyGePoint3d& a, const KyGePoint3d& b) { return a.distanceTo(b) < 1e-7; }

class KyLeaderTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    volatile auto keepNotes = &kyrRegisterNotes;
    volatile auto keepComb = &kyrRegisterCombNote;
    volatile auto keepChain = &kyrRegisterChainNote;
    (void)keepNotes;
    (void)keepComb;
    (void)keepChain;
    KyDocumentTest::SetUp();
  }

  static IKyEntity* entity(IKyObject* object) { return face<IKyEntity>(object, IID_IKyEntity); }
  static size_t count(const kyrGeomEntArray& entries, int32_t kind) {
    size_t n = 0;
    for (const KyrEntityGeometry& e : entries) n += e.geometryType() == kind;
    return n;
  }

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
};
