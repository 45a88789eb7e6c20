// Sample geometry the stream tests share: a polyline using every vertex field and one entry of
// every kind, each with its own traits.
#pragma once

#include <vector>

#include "kytyp/KYRGeometry.h"

namespace streamtest {
inline constexpr double kPi = 3.14159265358979323846;

inline kyrPline3d samplePline() {
  kyrPline3d pl;
  pl.addVertex(KyGePoint3d(0, 0, 0), 0.4, 0.5, 1.0);
  pl.addVertex(KyGePoint3d(10, 0, 0), 0.0, 1.0, 1.0);
  pl.addVertex(KyGePoint3d(10, 5, 0), -1.0);
  pl.addVertex(KyGePoint3d(0, 5, 0));
  pl.setVertexData(1, 0xDEADBEEF);
  pl.setRVertexData(2, -3.5);
  pl.setNormalAt(3, KyGeVector3d(0, 0, -1));
  pl.setClosed(true);
  return pl;
}

// One entry of each kind, each with its own traits.
inline std::vector<KyrEntityGeometry> everyKind() {
  std::vector<KyrEntityGeometry> out;
  auto add = [&](KyrEntityGeometry e) {
    e.setColor(int32_t(out.size() * 3 + 1));
    e.setLineType(int32_t(out.size()));
    e.setLineWeight(25);
    e.extendedProps().setIProperty(kKyGeomPropDrawId, int32_t(out.size()));
    e.extendedProps().setSProperty(kKyGeomPropHatchStyle, L"style");
    out.push_back(e);
  };
  add(KyrEntityGeometry(KyGePoint3d(1, 2, 3)));
  add(KyrEntityGeometry(KyGePoint3d(4, 5, 6), kKyrVertex));
  add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 4, 0))));
  add(KyrEntityGeometry() = KyGeLine3d(KyGePoint3d(1, 1, 0), KyGeVector3d(0, 1, 0)));
  add(KyrEntityGeometry() = KyGeRay3d(KyGePoint3d(1, 1, 0), KyGeVector3d(1, 0, 0)));
  add(KyrEntityGeometry() = KyGeCircArc3d(KyGePoint3d(5, 5, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0, 0.25, 2.0));
  add(KyrEntityGeometry() =
          KyGeEllipArc3d(KyGePoint3d(1, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4.0, 2.0, 0.0, kPi));
  KyGePoint3dArray ctrl = {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 2, 0), KyGePoint3d(3, 2, 0), KyGePoint3d(4, 0, 0)};
  add(KyrEntityGeometry() = KyGeNurbCurve3d(3, KyGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, ctrl, KyGeDoubleArray{1, 2, 2, 1}));
  add(KyrEntityGeometry() = KyGeOffsetCurve3d(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0)), KyGeVector3d::kZAxis, 1.5));
  add(KyrEntityGeometry(samplePline()));
  add(KyrEntityGeometry() = KyGePlane(KyGePoint3d(1, 2, 3), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis));
  KyGePoint3dArray net;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) net.push_back(KyGePoint3d(i, j, i * j));
  add(KyrEntityGeometry() = KyGeNurbSurface(2, 2, 3, 3, net, KyGeDoubleArray{0, 0, 0, 1, 1, 1}, KyGeDoubleArray{0, 0, 0, 1, 1, 1}));
  kyrCylinder cyl;
  cyl.m_base = KyGePoint3d(1, 1, 1);
  cyl.m_axis = KyGeVector3d(0, 0, 5);
  cyl.m_radius = 2;
  add(KyrEntityGeometry() = cyl);
  kyrCone cone;
  cone.m_axis = KyGeVector3d(0, 0, 3);
  cone.m_baseRadius = 2;
  cone.m_topRadius = 1;
  add(KyrEntityGeometry() = cone);
  kyrTorus torus;
  torus.m_majorRadius = 5;
  torus.m_minorRadius = 1;
  add(KyrEntityGeometry() = torus);
  kyrSphere sphere;
  sphere.m_center = KyGePoint3d(0, 0, 9);
  sphere.m_radius = 3;
  add(KyrEntityGeometry() = sphere);
  add(KyrEntityGeometry() = kyrTriangle(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), KyGePoint3d(0, 1, 0)));
  kyrMesh mesh;
  mesh.m_points.Add(KyGePoint3d(0, 0, 0));
  mesh.m_points.Add(KyGePoint3d(1, 0, 0));
  mesh.m_points.Add(KyGePoint3d(0, 1, 0));
  mesh.addFace(0, 1, 2);
  add(KyrEntityGeometry() = mesh);
  kyrText text(L"Text ß", KyGePoint3d(1, 2, 0), 3.5, KyGeVector3d(0, 1, 0), kKyrHTextCenter, kKyrVTextMiddle);
  text.m_style = L"Standard";
  text.m_values.Add(1.25);
  text.m_flags = 0x80000001u;
  add(KyrEntityGeometry() = text);
  kyrHatch hatch;
  hatch.m_bSolid = false;
  hatch.m_pattern = L"ANSI31";
  hatch.m_angle = 0.5;
  hatch.m_scale = 2;
  hatch.m_patternKind = 2;
  hatch.addLoop(samplePline());
  kyrPline3d hole;
  const KyGePoint3d h[3] = {KyGePoint3d(2, 1, 0), KyGePoint3d(3, 1, 0), KyGePoint3d(2, 2, 0)};
  hole.set(h, 3);
  hatch.addLoop(hole);
  add(KyrEntityGeometry() = hatch);
  add(KyrEntityGeometry() = kyrArrow(KyGePoint3d(1, 1, 0), KyGeVector3d(0, -1, 0), kArrowOpen30, 2.5, 1.0));
  kyrDimArrow dim;
  dim.m_base = KyGePoint3d(2, 2, 0);
  dim.m_block = L"_ArchTick";
  dim.m_bFlipped = true;
  add(KyrEntityGeometry() = dim);
  kyrRepeatedShape shape;
  shape.m_shape = KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  shape.m_values[0] = 2;
  shape.m_values[2] = 7;
  shape.m_copies.Add(KyrEntityGeometry(KyGePoint3d(0, 0, 0)));
  shape.m_copies.Add(KyrEntityGeometry() = kyrArrow(KyGePoint3d(1, 1, 0), KyGeVector3d::kXAxis, kArrowDot, 1.0));
  add(KyrEntityGeometry() = shape);
  kyrObjGeomRef ref;
  ref.reset();
  ref.m_id = kyrWorkID(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"), 5);
  ref.m_matrix.setToTranslation(KyGeVector3d(1, 2, 3));
  ref.m_flag = 4;
  add(KyrEntityGeometry() = ref);
  add(KyrEntityGeometry());
  return out;
}
}  // namespace streamtest
