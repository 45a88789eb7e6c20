// Stream writers and readers of geometry entries, the records they hold, bounding blocks and
// geometry parameters: each record is mapped once by a transfer function that runs in both
// directions (StreamTransfer.h), and the kinds of an entry are dispatched in one place.
#include "kytyp/kyrGeomStream.h"

#include "GeomForms.h"
#include "KyrMemStream.h"
#include "StreamTransfer.h"
#include "kyrcore/kyrtrace.h"

// IKyrStream::getLineEntry knows the line's kind by its number.
static_assert(kKyrLine == 0x100);

namespace kyrstream {

// ---------------------------------------------------------------- polyline

PlineForm PlineForm::of(const kyrPline3d& pl) {
  const int n = pl.numVerts();
  PlineForm f{pl.isClosed(), pl.normal(), {}, {}, {}, {}, {}};
  f.points.SetSize(n, -1);
  f.segments.SetSize(3 * int64_t(n), -1);
  f.data.SetSize(n, -1);
  f.realData.SetSize(n, -1);
  f.normals.SetSize(3 * int64_t(n), -1);
  for (int i = 0; i < n; ++i) {
    f.points[i] = pl.getPointAt(i);
    f.segments[3 * i] = pl.getBulgeAt(i);
    pl.getWidthsAt(i, f.segments[3 * i + 1], f.segments[3 * i + 2]);
    f.data[i] = pl.getVertexData(i);
    f.realData[i] = pl.getRVertexData(i);
    const KyGeVector3d vn = pl.getNormalAt(i);
    const bool own = vn.x != f.normal.x || vn.y != f.normal.y || vn.z != f.normal.z;
    f.normals[3 * i] = own ? vn.x : 0.0;
    f.normals[3 * i + 1] = own ? vn.y : 0.0;
    f.normals[3 * i + 2] = own ? vn.z : 0.0;
  }
  return f;
}

// Built in place: a reader fills a fresh polyline and drops it when the read fails.
bool PlineForm::build(kyrPline3d& pl) const {
  const int n = points.GetSize();
  if (segments.GetSize() != 3 * n || data.GetSize() != n || realData.GetSize() != n || normals.GetSize() != 3 * n) return false;
  pl.set(nullptr, 0, normal.isZeroLength() ? KyGeVector3d::kZAxis : normal);
  for (int i = 0; i < n; ++i) {
    // Every stored vertex comes back, coincident ones included.
    if (!pl.addVertexAt(pl.numVerts(), points[i], segments[3 * i], segments[3 * i + 1], segments[3 * i + 2])) return false;
    pl.setVertexData(i, data[i]);
    pl.setRVertexData(i, realData[i]);
    const KyGeVector3d vn(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
    if (!vn.isZeroLength()) pl.setNormalAt(i, vn);
  }
  pl.setClosed(closed);
  return true;
}

template <class Dir, Is<kyrPline3d> P>
void transfer(Dir& d, P& pl) {
  d.template via<PlineForm>(pl);
}

// ---------------------------------------------------------------- records with their own fields

inline bool isAlignment(int32_t a) { return a >= 0 && a <= 2; }

template <class Dir, Is<kyrText> T>
void transfer(Dir& d, T& t) {
  d(t.m_text, t.m_style, t.m_position, t.m_direction, t.m_hAlign, t.m_vAlign, t.m_height, t.m_widthFactor, t.m_oblique,
    t.m_rotation, t.m_flags, t.m_index, t.m_values, t.m_normal, t.m_width, t.m_extra);
  d.check([&] { return isAlignment(t.m_hAlign) && isAlignment(t.m_vAlign); });
}

template <class Dir, Is<kyrHatch> H>
void transfer(Dir& d, H& h) {
  d(h.m_bSolid, h.m_pattern, h.m_angle, h.m_scale, h.m_spacing, h.m_bDouble, h.m_patternKind, h.m_background, h.m_origin);
  d.list(h.m_loops, [&](auto& loop) { d.record(loop); });
}

template <class Dir, Is<kyrArrow> A>
void transfer(Dir& d, A& a) {
  d(a.m_base, a.m_direction, a.m_code, a.m_size, a.m_width);
}

template <class Dir, Is<kyrDimArrow> A>
void transfer(Dir& d, A& a) {
  using Arrow = std::conditional_t<std::is_const_v<A>, const kyrArrow, kyrArrow>;
  transfer(d, static_cast<Arrow&>(a));
  d(a.m_block, a.m_bFlipped);
}

template <class Dir, Is<KyGeometryParam> P>
void transfer(Dir& d, P& p) {
  d(p.m_id, p.m_complexId.m_path, p.m_complexId.m_subent.m_type, p.m_complexId.m_subent.m_index, p.m_id2, p.m_param1,
    p.m_param2, p.m_kind);
}

// The base point is stored as a point; the block keeps it as three numbers.
template <class Dir, Is<_kyrBoundBlock> B>
void transfer(Dir& d, B& b) {
  KyGePoint3d base = b.basePoint();
  d(b.m_bOrtho, b.m_points, b.m_bValid, base, b.m_dir);
  if constexpr (Dir::kReading) {
    b.m_base[0] = base.x;
    b.m_base[1] = base.y;
    b.m_base[2] = base.z;
  }
}

template <class Dir, Is<kyrCylinder> C>
void transfer(Dir& d, C& c) {
  d(c.m_base, c.m_axis, c.m_radius);
  d.check([&] { return c.m_radius >= 0.0; });
}

template <class Dir, Is<kyrCone> C>
void transfer(Dir& d, C& c) {
  d(c.m_base, c.m_axis, c.m_baseRadius, c.m_topRadius);
  d.check([&] { return c.m_baseRadius >= 0.0 && c.m_topRadius >= 0.0; });
}

template <class Dir, Is<kyrTorus> C>
void transfer(Dir& d, C& c) {
  d(c.m_center, c.m_normal, c.m_majorRadius, c.m_minorRadius);
  d.check([&] { return c.m_majorRadius >= 0.0 && c.m_minorRadius >= 0.0; });
}

template <class Dir, Is<kyrSphere> C>
void transfer(Dir& d, C& c) {
  d(c.m_center, c.m_radius);
  d.check([&] { return c.m_radius >= 0.0; });
}

template <class Dir, Is<kyrTriangle> T>
void transfer(Dir& d, T& t) {
  d(t.m_pt);
}

// Faces are triples of indices of the mesh's points.
template <class Dir, Is<kyrMesh> M>
void transfer(Dir& d, M& m) {
  d(m.m_points, m.m_faces);
  d.check([&] {
    if (m.m_faces.GetSize() % 3 != 0) return false;
    for (int32_t f : m.m_faces)
      if (uint32_t(f) >= uint32_t(m.m_points.GetSize())) return false;
    return true;
  });
}

template <class Dir, Is<kyrRepeatedShape> R>
void transfer(Dir& d, R& r) {
  d(r.m_shape, r.m_values, r.m_copies);
}

template <class Dir, Is<kyrObjGeomRef> R>
void transfer(Dir& d, R& r) {
  d(r.m_id, r.m_matrix, r.m_flag);
}

template <class Dir, Is<KyGeomExtendedProp> P>
void transfer(Dir& d, P& p) {
  d(p.m_id, p.m_bString);
  if (p.m_bString) d(p.m_sValue);
  else d(p.m_iValue);
}

// ---------------------------------------------------------------- entries

// The geometry an entry holds, by its kind: the one list of the kinds the format knows.
template <class Dir, Is<KyrEntityGeometry> E>
void transferHeld(Dir& d, int32_t kind, E& e) {
  constexpr bool versioned = true;
  switch (kind) {
    case kKyrNull: return;
    case kKyrPoint: return d.template via<PointForm<kKyrPoint>>(e);
    case kKyrVertex: return d.template via<PointForm<kKyrVertex>>(e);
    case kKyrLine: return d.template via<LineForm>(e);
    case kKyrXLine: return d.template via<LinearForm<KyGeLine3d>>(e);
    case kKyrRay: return d.template via<LinearForm<KyGeRay3d>>(e);
    case kKyrCircArc: return d.template via<CircArcForm>(e);
    case kKyrEllipticArc: return d.template via<EllipArcForm>(e);
    case kKyrSpline: return d.template via<NurbCurveForm>(e);
    case kKyrOffsetCurve: return d.template via<OffsetCurveForm>(e);
    case kKyrPolyline: return d.template held<kyrPline3d, versioned>(e, [](auto& x) { return x.pline(); });
    case kKyrPlaneSegment: return d.template via<PlaneForm>(e);
    case kKyrNurbSurface: return d.template via<NurbSurfaceForm>(e);
    case kKyrCylinder: return d.template held<kyrCylinder>(e, [](auto& x) { return x.cylinder(); });
    case kKyrCone: return d.template held<kyrCone>(e, [](auto& x) { return x.cone(); });
    case kKyrTorus: return d.template held<kyrTorus>(e, [](auto& x) { return x.torus(); });
    case kKyrSphere: return d.template held<kyrSphere>(e, [](auto& x) { return x.sphere(); });
    case kKyrTriangle: return d.template held<kyrTriangle>(e, [](auto& x) { return x.triangle(); });
    case kKyrMesh: return d.template held<kyrMesh>(e, [](auto& x) { return x.mesh(); });
    case kKyrText: return d.template held<kyrText, versioned>(e, [](auto& x) { return x.text(); });
    case kKyrHatch: return d.template held<kyrHatch, versioned>(e, [](auto& x) { return x.hatch(); });
    case kKyrArrow: return d.template held<kyrArrow, versioned>(e, [](auto& x) { return x.arrow(); });
    case kKyrDimArrow: return d.template held<kyrDimArrow, versioned>(e, [](auto& x) { return x.dimArrow(); });
    case kKyrRepeatedShape: return d.template held<kyrRepeatedShape>(e, [](auto& x) { return x.repeatedShape(); });
    case kKyrObjGeomRef: return d.template held<kyrObjGeomRef>(e, [](auto& x) { return x.objGeomRef(); });
    default: return d.unknown();
  }
}

// The reader fills a fresh entry: the traits are set once the held geometry is in place.
template <class Dir, Is<KyrEntityGeometry> E>
void transfer(Dir& d, E& e) {
  int32_t kind = e.geometryType(), colour = e.color(), lineType = e.lineType(), lineWeight = e.lineWeight();
  KyGeomExtendedPropArray props;
  if constexpr (!Dir::kReading) props = e.extendedProps();
  d(kind, colour, lineType, lineWeight);
  d.list(props, [&](auto& p) { transfer(d, p); });
  transferHeld(d, kind, e);
  if constexpr (Dir::kReading) {
    e.setColor(colour);
    e.setLineType(lineType);
    e.setLineWeight(lineWeight);
    e.extendedProps() = props;
  }
}

// ---------------------------------------------------------------- whole records

template <class R>
HRESULT save(IKyrStream* s, const R& record) {
  RETERRIF(!s, E_POINTER);
  return Writer(s).record(record);
}

// A record that fails to read leaves the caller's as it was.
template <class R>
HRESULT load(IKyrStream* s, R& record) {
  RETERRIF(!s, E_POINTER);
  R out;
  if (Reader(s, Reader::Values::finite).record(out) != S_OK) return E_FAIL;
  record = out;
  return S_OK;
}

}  // namespace kyrstream

HRESULT kyrSavePline(IKyrStream* s, const kyrPline3d& pl) { return kyrstream::save(s, pl); }
HRESULT kyrLoadPline(IKyrStream* s, kyrPline3d& pl) { return kyrstream::load(s, pl); }
HRESULT kyrSaveText(IKyrStream* s, const kyrText& t) { return kyrstream::save(s, t); }
HRESULT kyrLoadText(IKyrStream* s, kyrText& t) { return kyrstream::load(s, t); }
HRESULT kyrSaveHatch(IKyrStream* s, const kyrHatch& h) { return kyrstream::save(s, h); }
HRESULT kyrLoadHatch(IKyrStream* s, kyrHatch& h) { return kyrstream::load(s, h); }
HRESULT kyrSaveArrow(IKyrStream* s, const kyrArrow& a) { return kyrstream::save(s, a); }
HRESULT kyrLoadArrow(IKyrStream* s, kyrArrow& a) { return kyrstream::load(s, a); }
HRESULT kyrSaveDimArrow(IKyrStream* s, const kyrDimArrow& a) { return kyrstream::save(s, a); }
HRESULT kyrLoadDimArrow(IKyrStream* s, kyrDimArrow& a) { return kyrstream::load(s, a); }
HRESULT kyrWriteGeometryParam(IKyrStream* s, const KyGeometryParam& p) { return kyrstream::save(s, p); }
HRESULT kyrReadGeometryParam(IKyrStream* s, KyGeometryParam& p) { return kyrstream::load(s, p); }

// Entries and bounding blocks are items of the memory stream, which opens their container.
HRESULT kyrStreamPutEntry(KyrMemStream& s, const KyrEntityGeometry& e) { return kyrstream::save(&s, e); }
HRESULT kyrStreamGetEntry(KyrMemStream& s, KyrEntityGeometry& e) { return kyrstream::load(&s, e); }

HRESULT kyrStreamPutBoundBlock(KyrMemStream& s, const _kyrBoundBlock& b) {
  kyrstream::Writer w(&s);
  transfer(w, b);
  return s.getError();
}

HRESULT kyrStreamGetBoundBlock(KyrMemStream& s, _kyrBoundBlock& b) {
  kyrstream::Reader r(&s, kyrstream::Reader::Values::finite);
  _kyrBoundBlock out(false);
  transfer(r, out);
  if (!r.ok()) return E_FAIL;
  b = out;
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
