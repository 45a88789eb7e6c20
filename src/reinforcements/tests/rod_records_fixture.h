// Hand-built streams of the bar's older records, laid out field by field as the records were
// written: the flat records of majors 1 and 2 (bar and frame), the 4.0 record without sketch
// geometry, and path records. Shared by the tests and the fixture writer.
#pragma once

#include <vector>

#include "kyRod.h"
#include "kytyp/IKyrStream.h"

namespace rodrecords {

inline const wchar_t kStandard[] = L"ГОСТ 5781-82";
inline const wchar_t kClass[] = L"А-III (А400)";

// What a flat record of major 2 holds.
struct Flat2 {
  WORD minor = 1, revision = 0;
  DWORD flags = 0;
  int view = kRodViewOutline;
  double diameter = 12.0;
  double offset = 0.0;
  BYTE method = 1;
  std::vector<KyGePoint3d> knots = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}};
  kyrWorkIDArray knotIds;
  kyrWorkIDArray segmentObjects;
  int32_t horizontalCount = 1;
  bool showsAxis = true;
  int32_t ankers[2] = {0, 0};
  // What a dot keeps of the same record.
  KyGeometryParam snap;
  KyGePoint3d point{0, 0, 0};
  KyGeVector3d direction{0, 0, 0};
  bool flipped = false;
};

inline void writeFlat2(IKyrStream* s, const Flat2& r, WORD major = 2) {
  s->putVersion(major, r.minor, r.revision);
  s->putDword(r.flags | (DWORD(r.view & 3) << 16));
  s->putString(L"А-III (А400)");
  s->putString(L"P1");
  s->putString(L"Type");
  s->putString(L"designation");
  s->putString(kStandard);
  s->putDouble(r.diameter);
  s->putDouble(3.0);
  s->putDouble(r.offset);
  s->putDouble(0.0);
  s->putByte(r.method);
  s->putWorkID(kyrWorkID());
  s->putWorkIDArr(r.segmentObjects);
  s->putDouble(0.888);
  r.snap.write(s);
  s->putPoint(r.point);
  s->putDouble(0.0);
  kyrPline3d base;
  for (const KyGePoint3d& p : r.knots) base.addVertex(p);
  s->putGE(KyrEntityGeometry(base));
  int k = 0;
  for (const KyGePoint3d& p : r.knots) {
    (void)p;
    s->putVersion(2, 0);
    s->putDouble(0.0);
    KyGeometryParam().write(s);
    s->putBool(false);
    if (r.flags & 0x1000) s->putWorkID(k < r.knotIds.GetSize() ? r.knotIds[k] : kyrWorkID());
    if (r.method == 0) s->putDouble(25.0);  // the knot's bend
    s->writeVersionBlockEnd();
    ++k;
  }
  for (int e = 0; e < 2; ++e) {
    s->putVersion(1, 0);
    s->putDword(DWORD(r.ankers[e]));
    s->putDouble(60.0);
    s->putDouble(0.0);
    s->writeVersionBlockEnd();
  }
  const int m = r.minor, v = r.revision;
  if (m >= 1 || v >= 1) s->putDouble(0.0);
  if (m >= 1 || v >= 2) s->putDword(0);
  if (m >= 1 || v >= 3) {
    s->putDword(0);
    s->putWorkID(kyrWorkID());
  }
  if (m >= 1 || v >= 4) {
    s->putVector(r.direction);
    s->putBool(r.flipped);
  }
  if (m >= 1 || v >= 5) s->putBool(true);
  if (m >= 1 || v >= 6) s->putBool(true);
  if (m >= 1) s->putDword(DWORD(r.horizontalCount));
  if (m >= 2) s->putWorkID(kyrWorkID());
  if (m >= 3) s->putBool(r.showsAxis);
  s->writeVersionBlockEnd();
}

// A flat record of major 1 (minor 1): two knots.
inline void writeFlat1(IKyrStream* s, DWORD flags, const kyrWorkIDArray& segmentObjects) {
  s->putVersion(1, 1, 0);
  s->putDword(flags);
  kyrPline3d base;
  base.addVertex(KyGePoint3d(0, 0, 0));
  base.addVertex(KyGePoint3d(800, 0, 0));
  s->putGE(KyrEntityGeometry(base));
  s->putGE(KyrEntityGeometry(base));
  KyrArray<double, double> radii;
  radii.Add(0.0);
  s->putDoubleArr(radii);
  for (int k = 0; k < 2; ++k) KyGeometryParam().write(s);
  for (int i = 0; i < 3; ++i) s->putDouble(0.0);
  s->putDword(0);
  s->putDword(0);
  for (int i = 0; i < 4; ++i) s->putDouble(0.0);
  s->putWorkIDArr(segmentObjects);
  s->putDouble(10.0);
  s->putString(kClass);
  s->putString(kStandard);
  s->putString(L"P2");
  s->putString(L"Type");
  s->putDword(2);
  for (int k = 0; k < 2; ++k) KyGeometryParam().write(s);
  s->putDouble(3.0);
  for (int e = 0; e < 2; ++e) {
    s->putVersion(1, 0);
    s->putDouble(0.0);
    s->writeVersionBlockEnd();
  }
  s->putDword(1);
  s->writeVersionBlockEnd();
}

// A dot's flat record of major 1: the dot's flag, its centre, length, snap, rebar data and the
// references of the knots it once had (read over from minor 0 revision 1 on).
inline void writeDot1(IKyrStream* s, WORD minor, WORD revision, const KyGePoint3d& centre, const KyGeometryParam& snap) {
  s->putVersion(1, minor, revision);
  s->putDword(0x80);
  s->putPoint(centre);
  s->putDouble(300.0);
  snap.write(s);
  s->putDouble(14.0);
  s->putString(kClass);
  s->putString(kStandard);
  s->putString(L"P5");
  s->putString(L"Type");
  s->putDword(2);
  if (minor != 0 || revision != 0) {
    for (int k = 0; k < 2; ++k) KyGeometryParam().write(s);
    s->putDouble(0.0);
  }
  if (minor != 0 || revision > 1) s->putDword(0);
  s->writeVersionBlockEnd();
}

// The current layout of major 4 with the given minor (4.0 has no sketch geometry), or major 3.
inline void writeBar4(IKyrStream* s, VeskRod& bar, WORD major, WORD minor, DWORD view) {
  s->putVersion(major, minor);
  MObjPtr<IKyrStream> base(kyrCreateStream(s), false);
  bar.VeskBaseRod::onWrite(base);
  s->putStream(base);
  MObjPtr<IKyrStream> model(kyrCreateStream(s), false);
  bar.model().Write(model);
  s->putStream(model);
  s->putWorkID(kyrWorkID());
  s->putWorkIDArr(kyrWorkIDArray());
  s->putDword(view);
  s->putBool(false);
  s->putBool(false);
  if (major == 4 && minor >= 1) s->putGEArr(bar.GetSketchGeometry(), true);
  s->writeVersionBlockEnd();
}

inline void writePath(IKyrStream* s, WORD major, const kyrPline3d& path, double offset) {
  s->putVersion(major, 0);
  KyGeometryParam().write(s);
  s->putGE(KyrEntityGeometry(path));
  s->putDouble(offset);
  s->writeVersionBlockEnd();
}

}  // namespace rodrecords
