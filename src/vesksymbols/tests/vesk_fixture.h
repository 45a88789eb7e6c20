// A drawing with the symbols module started in the test: the managers, the entity monitor
// answered from a queue, and helpers that make and read platform entities.
#pragma once

#include <gtest/gtest.h>

#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyJournal.h"
#include "module/VeskModuleTol.h"
#include "module/VeskSymbols.h"
#include "testsupport/KyDocumentTest.h"

class VeskTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    volatile auto keepDimensions = &kyrRegisterDimensions;
    (void)keepDimensions;
    KyDocumentTest::SetUp();
    kyrStartEntityMonitor();
    m_previous = kyrSetInputProvider(&queue);
    VeskSymbolsInit();
    KyJournal::instance().clear();
  }
  void TearDown() override {
    kyrSetInputProvider(m_previous);
    KyDocumentTest::TearDown();
  }

  template <class I>
  static I* as(IKyObject* object, REFIID iid) {
    return face<I>(object, iid);
  }
  IKyObject* line(const KyGePoint3d& a, const KyGePoint3d& b) {
    IKyObject* o = make(IID_IKyLine);
    as<IKyLine>(o, IID_IKyLine)->set(a, b);
    return o;
  }
  IKyObject* polyline(std::initializer_list<KyGePoint3d> points, bool closed = false) {
    IKyObject* o = make(IID_IKyPolyline);
    kyrPline3d p;
    for (const KyGePoint3d& v : points) p.addVertex(v);
    p.setClosed(closed);
    as<IKyPolyline>(o, IID_IKyPolyline)->set(p);
    return o;
  }
  IKyObject* circle(const KyGePoint3d& c, double r) {
    IKyObject* o = make(IID_IKyCircle);
    as<IKyCircle>(o, IID_IKyCircle)->set(c, r);
    return o;
  }
  static kyrPline3d pathOf(IKyObject* o) {
    kyrPline3d p;
    if (IKyPolyline* f = face<IKyPolyline>(o, IID_IKyPolyline)) f->get(p);
    return p;
  }
  static std::vector<std::wstring> journal(const wchar_t* service) { return KyJournal::instance().lines(service); }

  KyInputQueue queue;
  IKyInputProvider* m_previous = nullptr;
};

// Points compared within 1e-6.
inline bool near(const KyGePoint3d& a, const KyGePoint3d& b, double tol = 1e-6) { return a.distanceTo(b) <= tol; }
#define EXPECT_NEAR_POINT(a, b) EXPECT_TRUE(near((a), (b))) << "(" << (a).x << "," << (a).y << "," << (a).z << ")"
