// Shapes and service objects the geometry services tests share.
#pragma once

#include <gtest/gtest.h>

#include "kytyp/KyGeometryServices.h"
#include "kytyp/kyrPline3d.h"

constexpr double kPi = 3.14159265358979323846;

// Counter-clockwise from (x0, y0).
inline kyrPline3d rect(double x0, double y0, double x1, double y1) {
  KyGePoint3d pts[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  return kyrPline3d(pts, 4, KyGeVector3d::kZAxis, true);
}

// A full circle of two half-circle arcs.
inline kyrPline3d disc(double cx, double cy, double r) {
  kyrPline3d p;
  p.addVertex(KyGePoint3d(cx + r, cy, 0), 1.0);
  p.addVertex(KyGePoint3d(cx - r, cy, 0), 1.0);
  p.setClosed(true);
  return p;
}

// A service by its factory, as interface I; the interface pointer holds the object, which goes to
// *objectOut when asked for.
template <class I>
I* make(HRESULT (*factory)(IKyObject**), REFIID iid, IKyObject** objectOut = nullptr) {
  IKyObject* object = nullptr;
  EXPECT_EQ(factory(&object), S_OK);
  if (!object) return nullptr;
  void* p = nullptr;
  EXPECT_EQ(object->QueryInterface(iid, &p), S_OK);
  object->Release();
  if (objectOut) *objectOut = object;
  return static_cast<I*>(p);
}
