// Stream writers and readers of geometry entries, the records they hold, bounding blocks and
// geometry parameters.
#include "kytyp/kyrGeomStream.h"

#include <cmath>

#include "KyrMemStream.h"
#include "kyrcore/kyrtrace.h"

namespace {
// Collects the first failure of a run of reads and refuses values that are not finite, so that a
// reader can read its fields in a row and check once.
class Reader {
 public:
  explicit Reader(IKyrStream* s) : m_s(s) {}
  HRESULT result() const { return m_hr; }
  bool ok() const { return m_hr == S_OK; }
  void fail() {
    if (m_hr == S_OK) m_hr = E_FAIL;
  }
  void check(HRESULT hr) {
    if (hr != S_OK) fail();
  }

  double real() {
    double v = 0.0;
    if (ok()) check(m_s->getDouble(v));
    if (!std::isfinite(v)) {
      fail();
      v = 0.0;
    }
    return v;
  }
  int32_t int32() {
    int32_t v = 0;
    if (ok()) check(m_s->getDword(v));
    return v;
  }
  bool boolean() {
    bool v = false;
    if (ok()) check(m_s->getBool(v));
    return v;
  }
  KyGePoint3d point() {
    KyGePoint3d p;
    if (ok()) check(m_s->getPoint(p));
    if (!finite(p.x, p.y, p.z)) p = KyGePoint3d();
    return p;
  }
  KyGeVector3d vector() {
    KyGeVector3d v;
    if (ok()) check(m_s->getVector(v));
    if (!finite(v.x, v.y, v.z)) v = KyGeVector3d();
    return v;
  }
  KyrStringW text() {
    KyrStringW t;
    if (ok()) check(m_s->getString(t));
    return t;
  }
  void points(kyrPoint3dArray& out) {
    if (ok()) check(m_s->getPointArray(out));
    for (const KyGePoint3d& p : out)
      if (!finite(p.x, p.y, p.z)) return;
  }
  void reals(kyrDoubleArray& out) {
    if (ok()) check(m_s->getDoubleArr(out));
    for (double d : out)
      if (!std::isfinite(d)) {
        fail();
        return;
      }
  }
  void words(kyrDwordArray& out) {
    if (ok()) check(m_s->getDwordArr(out));
  }
  KyGeMatrix3d matrix() {
    KyGeMatrix3d m;
    if (ok()) check(m_s->getMatrix(m));
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (!std::isfinite(m.entry[r][c])) {
          fail();
          return KyGeMatrix3d();
        }
    return m;
  }
  kyrWorkID id() {
    kyrWorkID v;
    if (ok()) check(m_s->getWorkID(v));
    return v;
  }
  // Opens the record's block: E_FAIL for a major other than 1.
  void open() {
    WORD major = 0;
    if (ok()) check(m_s->getVersion(major));
    if (ok() && major != 1) {
      m_s->readVersionBlockEnd();
      fail();
    }
    m_open = ok();
  }
  // Leaves the block; a block left with unread fields of a newer minor is fine.
  HRESULT close() {
    if (m_open) check(m_s->readVersionBlockEnd());
    m_open = false;
    return m_hr;
  }

 private:
  bool finite(double x, double y, double z) {
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) return true;
    fail();
    return false;
  }

  IKyrStream* m_s;
  HRESULT m_hr = S_OK;
  bool m_open = false;
};

bool nonNegative(double v) { return v >= 0.0; }

void putCircArc(IKyrStream* s, const KyGeCircArc3d& a) {
  s->putPoint(a.center());
  s->putVector(a.normal());
  s->putVector(a.refVec());
  s->putDouble(a.radius());
  s->putDouble(a.startAng());
  s->putDouble(a.endAng());
}

void putNurbCurve(IKyrStream* s, const KyGeNurbCurve3d& c) {
  s->putDword(DWORD(c.degree()));
  kyrDoubleArray knots, weights;
  for (int i = 0; i < c.numKnots(); ++i) knots.Add(c.knotAt(i));
  kyrPoint3dArray points;
  for (int i = 0; i < c.numControlPoints(); ++i) {
    points.Add(c.controlPointAt(i));
    if (c.isRational()) weights.Add(c.weightAt(i));
  }
  s->putDoubleArr(knots);
  s->putPointArray(points);
  s->putDoubleArr(weights);
}

bool getNurbCurve(Reader& r, IKyrStream* s, KyGeNurbCurve3d& c) {
  const int32_t degree = r.int32();
  kyrDoubleArray knots, weights;
  kyrPoint3dArray points;
  r.reals(knots);
  r.points(points);
  r.reals(weights);
  (void)s;
  if (!r.ok()) return false;
  if (points.IsEmpty()) {
    c = KyGeNurbCurve3d();
    return true;
  }
  if (degree < 1 || degree > 32) return false;
  KyGeDoubleArray k(knots.begin(), knots.end()), w(weights.begin(), weights.end());
  KyGePoint3dArray p(points.begin(), points.end());
  return c.set(degree, k, p, w) == KyGe::kOk;
}
}  // namespace

// ---------------------------------------------------------------- polyline

HRESULT kyrSavePline(IKyrStream* s, const kyrPline3d& pl) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putBool(pl.isClosed());
  s->putVector(pl.normal());
  const int n = pl.numVerts();
  kyrPoint3dArray points;
  kyrDoubleArray segs, rdata, normals;
  kyrDwordArray data;
  points.SetSize(n, -1);
  segs.SetSize(3 * int64_t(n), -1);
  data.SetSize(n, -1);
  rdata.SetSize(n, -1);
  normals.SetSize(3 * int64_t(n), -1);
  const KyGeVector3d normal = pl.normal();
  for (int i = 0; i < n; ++i) {
    points[i] = pl.getPointAt(i);
    segs[3 * i] = pl.getBulgeAt(i);
    pl.getWidthsAt(i, segs[3 * i + 1], segs[3 * i + 2]);
    data[i] = pl.getVertexData(i);
    rdata[i] = pl.getRVertexData(i);
    const KyGeVector3d vn = pl.getNormalAt(i);
    const bool own = vn.x != normal.x || vn.y != normal.y || vn.z != normal.z;
    normals[3 * i] = own ? vn.x : 0.0;
    normals[3 * i + 1] = own ? vn.y : 0.0;
    normals[3 * i + 2] = own ? vn.z : 0.0;
  }
  s->putPointArray(points);
  s->putDoubleArr(segs);
  s->putDwordArr(data);
  s->putDoubleArr(rdata);
  s->putDoubleArr(normals);
  return s->writeVersionBlockEnd();
}

HRESULT kyrLoadPline(IKyrStream* s, kyrPline3d& pl) {
  RETERRIF(!s, E_POINTER);
  Reader r(s);
  r.open();
  const bool closed = r.boolean();
  const KyGeVector3d normal = r.vector();
  kyrPoint3dArray points;
  kyrDoubleArray segs, rdata, normals;
  kyrDwordArray data;
  r.points(points);
  r.reals(segs);
  r.words(data);
  r.reals(rdata);
  r.reals(normals);
  if (r.close() != S_OK) return E_FAIL;
  const int n = points.GetSize();
  if (segs.GetSize() != 3 * n || data.GetSize() != n || rdata.GetSize() != n || normals.GetSize() != 3 * n) return E_FAIL;
  kyrPline3d out;
  out.set(nullptr, 0, normal.isZeroLength() ? KyGeVector3d::kZAxis : normal);
  for (int i = 0; i < n; ++i) {
    // Every stored vertex comes back, coincident ones included.
    if (!out.addVertexAt(out.numVerts(), points[i], segs[3 * i], segs[3 * i + 1], segs[3 * i + 2])) return E_FAIL;
    out.setVertexData(i, data[i]);
    out.setRVertexData(i, rdata[i]);
    const KyGeVector3d vn(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
    if (!vn.isZeroLength()) out.setNormalAt(i, vn);
  }
  out.setClosed(closed);
  pl = out;
  return S_OK;
}

// ---------------------------------------------------------------- text, hatch, arrows

HRESULT kyrSaveText(IKyrStream* s, const kyrText& t) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putString(t.m_text);
  s->putString(t.m_style);
  s->putPoint(t.m_position);
  s->putVector(t.m_direction);
  s->putDword(DWORD(t.m_hAlign));
  s->putDword(DWORD(t.m_vAlign));
  s->putDouble(t.m_height);
  s->putDouble(t.m_widthFactor);
  s->putDouble(t.m_oblique);
  s->putDouble(t.m_rotation);
  s->putDword(t.m_flags);
  s->putDword(DWORD(t.m_index));
  s->putDoubleArr(t.m_values);
  s->putVector(t.m_normal);
  s->putDouble(t.m_width);
  s->putDouble(t.m_extra);
  return s->writeVersionBlockEnd();
}

HRESULT kyrLoadText(IKyrStream* s, kyrText& t) {
  RETERRIF(!s, E_POINTER);
  Reader r(s);
  r.open();
  kyrText out;
  out.m_text = r.text();
  out.m_style = r.text();
  out.m_position = r.point();
  out.m_direction = r.vector();
  out.m_hAlign = r.int32();
  out.m_vAlign = r.int32();
  out.m_height = r.real();
  out.m_widthFactor = r.real();
  out.m_oblique = r.real();
  out.m_rotation = r.real();
  out.m_flags = uint32_t(r.int32());
  out.m_index = r.int32();
  r.reals(out.m_values);
  out.m_normal = r.vector();
  out.m_width = r.real();
  out.m_extra = r.real();
  if (r.close() != S_OK) return E_FAIL;
  if (out.m_hAlign < 0 || out.m_hAlign > 2 || out.m_vAlign < 0 || out.m_vAlign > 2) return E_FAIL;
  t = out;
  return S_OK;
}

HRESULT kyrSaveHatch(IKyrStream* s, const kyrHatch& h) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putBool(h.m_bSolid);
  s->putString(h.m_pattern);
  s->putDouble(h.m_angle);
  s->putDouble(h.m_scale);
  s->putDouble(h.m_spacing);
  s->putBool(h.m_bDouble);
  s->putDword(DWORD(h.m_patternKind));
  s->putDword(h.m_background);
  s->putPoint(h.m_origin);
  s->putDword(DWORD(h.m_loops.GetSize()));
  for (const kyrPline3d& loop : h.m_loops) kyrSavePline(s, loop);
  return s->writeVersionBlockEnd();
}

HRESULT kyrLoadHatch(IKyrStream* s, kyrHatch& h) {
  RETERRIF(!s, E_POINTER);
  Reader r(s);
  r.open();
  kyrHatch out;
  out.m_bSolid = r.boolean();
  out.m_pattern = r.text();
  out.m_angle = r.real();
  out.m_scale = r.real();
  out.m_spacing = r.real();
  out.m_bDouble = r.boolean();
  out.m_patternKind = r.int32();
  out.m_background = uint32_t(r.int32());
  out.m_origin = r.point();
  const uint32_t loops = uint32_t(r.int32());
  // Loops are read one by one, so a false count runs into the end of the block, never into memory.
  for (uint32_t i = 0; r.ok() && i < loops; ++i) {
    kyrPline3d loop;
    r.check(kyrLoadPline(s, loop));
    if (r.ok()) out.m_loops.Add(loop);
  }
  if (r.close() != S_OK) return E_FAIL;
  h = out;
  return S_OK;
}

namespace {
void putArrowFields(IKyrStream* s, const kyrArrow& a) {
  s->putPoint(a.m_base);
  s->putVector(a.m_direction);
  s->putDword(DWORD(a.m_code));
  s->putDouble(a.m_size);
  s->putDouble(a.m_width);
}
void getArrowFields(Reader& r, kyrArrow& a) {
  a.m_base = r.point();
  a.m_direction = r.vector();
  a.m_code = r.int32();
  a.m_size = r.real();
  a.m_width = r.real();
}
}  // namespace

HRESULT kyrSaveArrow(IKyrStream* s, const kyrArrow& a) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  putArrowFields(s, a);
  return s->writeVersionBlockEnd();
}

HRESULT kyrLoadArrow(IKyrStream* s, kyrArrow& a) {
  RETERRIF(!s, E_POINTER);
  Reader r(s);
  r.open();
  kyrArrow out;
  getArrowFields(r, out);
  if (r.close() != S_OK) return E_FAIL;
  a = out;
  return S_OK;
}

HRESULT kyrSaveDimArrow(IKyrStream* s, const kyrDimArrow& a) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  putArrowFields(s, a);
  s->putString(a.m_block);
  s->putBool(a.m_bFlipped);
  return s->writeVersionBlockEnd();
}

HRESULT kyrLoadDimArrow(IKyrStream* s, kyrDimArrow& a) {
  RETERRIF(!s, E_POINTER);
  Reader r(s);
  r.open();
  kyrDimArrow out;
  getArrowFields(r, out);
  out.m_block = r.text();
  out.m_bFlipped = r.boolean();
  if (r.close() != S_OK) return E_FAIL;
  a = out;
  return S_OK;
}

// ---------------------------------------------------------------- geometry parameter

HRESULT kyrWriteGeometryParam(IKyrStream* s, const KyGeometryParam& p) {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0, 0);
  s->putWorkID(p.m_id);
  s->putWorkIDArr(p.m_complexId.m_path);
  s->putDword(DWORD(p.m_complexId.m_subent.m_type));
  s->putInt64(p.m_complexId.m_subent.m_index);
  s->putWorkID(p.m_id2);
  s->putDouble(p.m_param1);
  s->putDouble(p.m_param2);
  s->putDword(DWORD(p.m_kind));
  return s->writeVersionBlockEnd();
}

HRESULT kyrReadGeometryParam(IKyrStream* s, KyGeometryParam& p) {
  RETERRIF(!s, E_POINTER);
  Reader r(s);
  r.open();
  KyGeometryParam out;
  out.m_id = r.id();
  if (r.ok()) r.check(s->getWorkIDArr(out.m_complexId.m_path));
  out.m_complexId.m_subent.m_type = r.int32();
  if (r.ok()) r.check(s->getInt64(out.m_complexId.m_subent.m_index));
  out.m_id2 = r.id();
  out.m_param1 = r.real();
  out.m_param2 = r.real();
  out.m_kind = r.int32();
  if (r.close() != S_OK) return E_FAIL;
  p = out;
  return S_OK;
}

// ---------------------------------------------------------------- bounding block

HRESULT kyrStreamPutBoundBlock(KyrMemStream& s, const _kyrBoundBlock& b) {
  s.putBool(b.m_bOrtho);
  s.putPointArray(b.m_points);
  s.putBool(b.m_bValid);
  s.putPoint(b.basePoint());
  for (int i = 0; i < 3; ++i) s.putVector(b.m_dir[i]);
  return s.getError();
}

HRESULT kyrStreamGetBoundBlock(KyrMemStream& s, _kyrBoundBlock& b) {
  Reader r(&s);
  _kyrBoundBlock out(false);
  out.m_bOrtho = r.boolean();
  r.points(out.m_points);
  out.m_bValid = r.boolean();
  const KyGePoint3d base = r.point();
  KyGeVector3d dir[3];
  for (int i = 0; i < 3; ++i) dir[i] = r.vector();
  if (!r.ok()) return E_FAIL;
  out.m_base[0] = base.x;
  out.m_base[1] = base.y;
  out.m_base[2] = base.z;
  for (int i = 0; i < 3; ++i) out.m_dir[i] = dir[i];
  b = out;
  return S_OK;
}

// ---------------------------------------------------------------- entries

namespace {
void putHeld(KyrMemStream& s, const KyrEntityGeometry& e) {
  switch (e.geometryType()) {
    case kKyrPoint:
    case kKyrVertex: s.putPoint(*e.point()); break;
    case kKyrLine:
      s.putPoint(e.line()->startPoint());
      s.putPoint(e.line()->endPoint());
      break;
    case kKyrXLine:
      s.putPoint(e.xline()->pointOnLine());
      s.putVector(e.xline()->direction());
      break;
    case kKyrRay:
      s.putPoint(e.ray()->pointOnLine());
      s.putVector(e.ray()->direction());
      break;
    case kKyrCircArc: putCircArc(&s, *e.circArc()); break;
    case kKyrEllipticArc: {
      const KyGeEllipArc3d& a = *e.ellipArc();
      s.putPoint(a.center());
      s.putVector(a.majorAxis());
      s.putVector(a.minorAxis());
      s.putDouble(a.majorRadius());
      s.putDouble(a.minorRadius());
      s.putDouble(a.startAng());
      s.putDouble(a.endAng());
      break;
    }
    case kKyrSpline: putNurbCurve(&s, *e.spline()); break;
    case kKyrOffsetCurve: {
      const KyGeOffsetCurve3d& c = *e.offsetCurve();
      s.putGE(c.curve() ? KyrEntityGeometry(*c.curve()) : KyrEntityGeometry());
      s.putVector(c.normal());
      s.putDouble(c.offsetDistance());
      s.putBool(c.paramDirection());
      s.putMatrix(c.transformation());
      break;
    }
    case kKyrPolyline: kyrSavePline(&s, *e.pline()); break;
    case kKyrPlaneSegment: {
      KyGePoint3d o;
      KyGeVector3d u, v;
      e.planeSegment()->getCoordSystem(o, u, v);
      s.putPoint(o);
      s.putVector(u);
      s.putVector(v);
      break;
    }
    case kKyrNurbSurface: {
      int du = 0, dv = 0, nu = 0, nv = 0;
      KyGePoint3dArray ctrl;
      KyGeDoubleArray ku, kv, w;
      e.nurbSurface()->getDefinition(du, dv, nu, nv, ctrl, ku, kv, w);
      s.putDword(DWORD(du));
      s.putDword(DWORD(dv));
      s.putDword(DWORD(nu));
      s.putDword(DWORD(nv));
      kyrPoint3dArray points;
      kyrDoubleArray knotsU, knotsV, weights;
      points.Append(int64_t(ctrl.size()), ctrl.data());
      knotsU.Append(int64_t(ku.size()), ku.data());
      knotsV.Append(int64_t(kv.size()), kv.data());
      weights.Append(int64_t(w.size()), w.data());
      s.putPointArray(points);
      s.putDoubleArr(knotsU);
      s.putDoubleArr(knotsV);
      s.putDoubleArr(weights);
      break;
    }
    case kKyrCylinder: {
      const kyrCylinder& c = *e.cylinder();
      s.putPoint(c.m_base);
      s.putVector(c.m_axis);
      s.putDouble(c.m_radius);
      break;
    }
    case kKyrCone: {
      const kyrCone& c = *e.cone();
      s.putPoint(c.m_base);
      s.putVector(c.m_axis);
      s.putDouble(c.m_baseRadius);
      s.putDouble(c.m_topRadius);
      break;
    }
    case kKyrTorus: {
      const kyrTorus& c = *e.torus();
      s.putPoint(c.m_center);
      s.putVector(c.m_normal);
      s.putDouble(c.m_majorRadius);
      s.putDouble(c.m_minorRadius);
      break;
    }
    case kKyrSphere:
      s.putPoint(e.sphere()->m_center);
      s.putDouble(e.sphere()->m_radius);
      break;
    case kKyrTriangle:
      for (int i = 0; i < 3; ++i) s.putPoint(e.triangle()->m_pt[i]);
      break;
    case kKyrMesh: {
      const kyrMesh& m = *e.mesh();
      s.putPointArray(m.m_points);
      kyrDwordArray faces;
      for (int32_t f : m.m_faces) faces.Add(DWORD(f));
      s.putDwordArr(faces);
      break;
    }
    case kKyrText: kyrSaveText(&s, *e.text()); break;
    case kKyrHatch: kyrSaveHatch(&s, *e.hatch()); break;
    case kKyrArrow: kyrSaveArrow(&s, *e.arrow()); break;
    case kKyrDimArrow: kyrSaveDimArrow(&s, *e.dimArrow()); break;
    case kKyrRepeatedShape: {
      const kyrRepeatedShape& r = *e.repeatedShape();
      s.putGE(r.m_shape);
      for (double v : r.m_values) s.putDouble(v);
      s.putGEArr(r.m_copies, false);
      break;
    }
    case kKyrObjGeomRef: {
      const kyrObjGeomRef& r = *e.objGeomRef();
      s.putWorkID(r.m_id);
      s.putMatrix(r.m_matrix);
      s.putDword(DWORD(r.m_flag));
      break;
    }
    default: break;
  }
}

// Reads the held geometry of the kind into out (fresh); false on any failure.
bool getHeld(KyrMemStream& s, Reader& r, int32_t kind, KyrEntityGeometry& out) {
  switch (kind) {
    case kKyrNull: return true;
    case kKyrPoint:
    case kKyrVertex: {
      const KyGePoint3d p = r.point();
      if (r.ok()) out.setPoint(p, kind);
      return r.ok();
    }
    case kKyrLine: {
      const KyGePoint3d a = r.point(), b = r.point();
      if (r.ok()) out = KyGeLineSeg3d(a, b);
      return r.ok();
    }
    case kKyrXLine:
    case kKyrRay: {
      const KyGePoint3d p = r.point();
      const KyGeVector3d d = r.vector();
      if (!r.ok() || d.isZeroLength()) return false;
      if (kind == kKyrXLine) out = KyGeLine3d(p, d);
      else out = KyGeRay3d(p, d);
      return true;
    }
    case kKyrCircArc: {
      const KyGePoint3d c = r.point();
      const KyGeVector3d n = r.vector(), ref = r.vector();
      const double radius = r.real(), a0 = r.real(), a1 = r.real();
      if (!r.ok() || n.isZeroLength() || ref.isZeroLength() || !(radius > 0.0)) return false;
      if (!n.isPerpendicularTo(ref)) return false;
      out = KyGeCircArc3d(c, n, ref, radius, a0, a1);
      return true;
    }
    case kKyrEllipticArc: {
      const KyGePoint3d c = r.point();
      const KyGeVector3d major = r.vector(), minor = r.vector();
      const double r1 = r.real(), r2 = r.real(), a0 = r.real(), a1 = r.real();
      if (!r.ok()) return false;
      KyGeEllipArc3d arc;
      if (!arc.set(c, major, minor, r1, r2, a0, a1)) return false;
      out = arc;
      return true;
    }
    case kKyrSpline: {
      KyGeNurbCurve3d c;
      if (!getNurbCurve(r, &s, c)) return false;
      out = c;
      return true;
    }
    case kKyrOffsetCurve: {
      KyrEntityGeometry base;
      r.check(s.getGE(base));
      const KyGeVector3d n = r.vector();
      const double d = r.real();
      const bool same = r.boolean();
      const KyGeMatrix3d m = r.matrix();
      if (!r.ok() || !base.asCurve() || n.isZeroLength()) return false;
      KyGeOffsetCurve3d c(*base.asCurve(), n, d);
      if (!same) c.reverseParam();
      c.transformBy(m);
      out = c;
      return true;
    }
    case kKyrPolyline: {
      kyrPline3d pl;
      r.check(kyrLoadPline(&s, pl));
      if (r.ok()) out = pl;
      return r.ok();
    }
    case kKyrPlaneSegment: {
      const KyGePoint3d o = r.point();
      const KyGeVector3d u = r.vector(), v = r.vector();
      if (!r.ok() || u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return false;
      out = KyGePlane(o, u, v);
      return true;
    }
    case kKyrNurbSurface: {
      const int32_t du = r.int32(), dv = r.int32(), nu = r.int32(), nv = r.int32();
      kyrPoint3dArray points;
      kyrDoubleArray knotsU, knotsV, weights;
      r.points(points);
      r.reals(knotsU);
      r.reals(knotsV);
      r.reals(weights);
      if (!r.ok() || du < 0 || dv < 0 || nu < 0 || nv < 0 || du > 32 || dv > 32) return false;
      if (int64_t(nu) * nv != points.GetSize()) return false;
      KyGeNurbSurface surface;
      if (!points.IsEmpty() &&
          !surface.set(du, dv, nu, nv, KyGePoint3dArray(points.begin(), points.end()), KyGeDoubleArray(knotsU.begin(), knotsU.end()),
                       KyGeDoubleArray(knotsV.begin(), knotsV.end()), KyGeDoubleArray(weights.begin(), weights.end())))
        return false;
      out = surface;
      return true;
    }
    case kKyrCylinder: {
      kyrCylinder c;
      c.m_base = r.point();
      c.m_axis = r.vector();
      c.m_radius = r.real();
      if (!r.ok() || !nonNegative(c.m_radius)) return false;
      out = c;
      return true;
    }
    case kKyrCone: {
      kyrCone c;
      c.m_base = r.point();
      c.m_axis = r.vector();
      c.m_baseRadius = r.real();
      c.m_topRadius = r.real();
      if (!r.ok() || !nonNegative(c.m_baseRadius) || !nonNegative(c.m_topRadius)) return false;
      out = c;
      return true;
    }
    case kKyrTorus: {
      kyrTorus c;
      c.m_center = r.point();
      c.m_normal = r.vector();
      c.m_majorRadius = r.real();
      c.m_minorRadius = r.real();
      if (!r.ok() || !nonNegative(c.m_majorRadius) || !nonNegative(c.m_minorRadius)) return false;
      out = c;
      return true;
    }
    case kKyrSphere: {
      kyrSphere c;
      c.m_center = r.point();
      c.m_radius = r.real();
      if (!r.ok() || !nonNegative(c.m_radius)) return false;
      out = c;
      return true;
    }
    case kKyrTriangle: {
      kyrTriangle t;
      for (int i = 0; i < 3; ++i) t.m_pt[i] = r.point();
      if (r.ok()) out = t;
      return r.ok();
    }
    case kKyrMesh: {
      kyrMesh m;
      kyrDwordArray faces;
      r.points(m.m_points);
      r.words(faces);
      if (!r.ok() || faces.GetSize() % 3 != 0) return false;
      for (DWORD f : faces)
        if (f >= DWORD(m.m_points.GetSize())) return false;
      for (DWORD f : faces) m.m_faces.Add(int32_t(f));
      out = m;
      return true;
    }
    case kKyrText: {
      kyrText t;
      r.check(kyrLoadText(&s, t));
      if (r.ok()) out = t;
      return r.ok();
    }
    case kKyrHatch: {
      kyrHatch h;
      r.check(kyrLoadHatch(&s, h));
      if (r.ok()) out = h;
      return r.ok();
    }
    case kKyrArrow: {
      kyrArrow a;
      r.check(kyrLoadArrow(&s, a));
      if (r.ok()) out = a;
      return r.ok();
    }
    case kKyrDimArrow: {
      kyrDimArrow a;
      r.check(kyrLoadDimArrow(&s, a));
      if (r.ok()) out = a;
      return r.ok();
    }
    case kKyrRepeatedShape: {
      kyrRepeatedShape rs;
      r.check(s.getGE(rs.m_shape));
      for (double& v : rs.m_values) v = r.real();
      if (r.ok()) r.check(s.getGEArr(rs.m_copies, nullptr));
      if (r.ok()) out = rs;
      return r.ok();
    }
    case kKyrObjGeomRef: {
      kyrObjGeomRef g;
      g.m_id = r.id();
      g.m_matrix = r.matrix();
      g.m_flag = r.int32();
      if (r.ok()) out = g;
      return r.ok();
    }
    default: return false;
  }
}
}  // namespace

HRESULT kyrStreamPutEntry(KyrMemStream& s, const KyrEntityGeometry& e) {
  s.putVersion(1, 0, 0);
  s.putDword(DWORD(e.geometryType()));
  s.putDword(DWORD(e.color()));
  s.putDword(DWORD(e.lineType()));
  s.putDword(DWORD(e.lineWeight()));
  const KyGeomExtendedPropArray& props = e.extendedProps();
  s.putDword(DWORD(props.GetSize()));
  for (const KyGeomExtendedProp& p : props) {
    s.putDword(DWORD(p.m_id));
    s.putBool(p.m_bString);
    if (p.m_bString) s.putString(p.m_sValue);
    else s.putDword(DWORD(p.m_iValue));
  }
  putHeld(s, e);
  return s.writeVersionBlockEnd();
}

HRESULT kyrStreamGetEntry(KyrMemStream& s, KyrEntityGeometry& e) {
  Reader r(&s);
  r.open();
  const int32_t kind = r.int32();
  const int32_t colour = r.int32(), lineType = r.int32(), lineWeight = r.int32();
  const uint32_t count = uint32_t(r.int32());
  KyGeomExtendedPropArray props;
  for (uint32_t i = 0; r.ok() && i < count; ++i) {
    KyGeomExtendedProp p;
    p.m_id = r.int32();
    p.m_bString = r.boolean();
    if (p.m_bString) p.m_sValue = r.text();
    else p.m_iValue = r.int32();
    if (r.ok()) props.Add(p);
  }
  KyrEntityGeometry out;
  if (r.ok() && !getHeld(s, r, kind, out)) r.fail();
  if (r.close() != S_OK) return E_FAIL;
  out.setColor(colour);
  out.setLineType(lineType);
  out.setLineWeight(lineWeight);
  out.extendedProps() = props;
  e = out;
  return S_OK;
}

// ---------------------------------------------------------------- members of the records

HRESULT KyrEntityGeometry::save(IKyrStream* stream) const {
  RETERRIF(!stream, E_POINTER);
  return stream->putGE(*this);
}
HRESULT KyrEntityGeometry::load(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  return stream->getGE(*this);
}
HRESULT kyrPline3d::save(IKyrStream* stream) const { return kyrSavePline(stream, *this); }
HRESULT kyrPline3d::load(IKyrStream* stream) { return kyrLoadPline(stream, *this); }
HRESULT kyrText::save(IKyrStream* stream) const { return kyrSaveText(stream, *this); }
HRESULT kyrText::load(IKyrStream* stream) { return kyrLoadText(stream, *this); }
HRESULT kyrHatch::save(IKyrStream* stream) const { return kyrSaveHatch(stream, *this); }
HRESULT kyrHatch::load(IKyrStream* stream) { return kyrLoadHatch(stream, *this); }
HRESULT kyrArrow::save(IKyrStream* stream) const { return kyrSaveArrow(stream, *this); }
HRESULT kyrArrow::load(IKyrStream* stream) { return kyrLoadArrow(stream, *this); }
HRESULT kyrDimArrow::save(IKyrStream* stream) const { return kyrSaveDimArrow(stream, *this); }
HRESULT kyrDimArrow::load(IKyrStream* stream) { return kyrLoadDimArrow(stream, *this); }
HRESULT _kyrBoundBlock::save(IKyrStream* stream) const {
  RETERRIF(!stream, E_POINTER);
  return stream->putBoundBlock(*this);
}
HRESULT _kyrBoundBlock::load(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  return stream->getBoundBlock(*this);
}
