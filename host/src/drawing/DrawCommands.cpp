// The host CAD program's drawing commands on the platform's plain entities. Each asks through the
// entity monitor, so a script answers it line by line.
#include <cmath>
#include <utility>
#include <vector>

#include "HostCommand.h"
#include "HostDrawing.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometry.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kygel/KyGeLinearEnt3d.h"

namespace {

// A new entity of the class in the working document, and its id.
template <class I>
I* addEntity(REFIID cls, kyrWorkID* id = nullptr) {
  if (!gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
  if (!object || FAILED(gpKyObjManager->addToDocument(object, nullptr))) return nullptr;
  void* part = nullptr;
  if (FAILED(object->QueryInterface(cls, &part))) return nullptr;
  object->Release();  // the document keeps the object
  if (id) *id = object->ID();
  return static_cast<I*>(part);
}

// A new entity set by set(entity); one that refuses its value is erased again and the answer refused.
template <class I, class Set>
HRESULT placeEntity(REFIID cls, const wchar_t* why, Set set, kyrWorkID* made = nullptr) {
  kyrWorkID id;
  I* entity = addEntity<I>(cls, &id);
  if (!entity) return E_FAIL;
  if (FAILED(set(*entity))) {
    gpKyObjManager->eraseObject(id);
    return hostRefuse(why);
  }
  if (made) *made = id;
  return S_OK;
}


// The point a command starts at; S_FALSE when Enter ends the command at once.
HRESULT askFirstPoint(IEntityMonitor& m, const wchar_t* prompt, KyGePoint3d& p) {
  return hostAskPointOnly(m, prompt, p, true);
}

// The keyword just answered, or -1 for free text.
int keyword(IEntityMonitor& m) {
  int id = -1;
  m.GetCommand(id);
  return id;
}

HRESULT lineCommand(IEntityMonitor& m) {
  KyGePoint3d from;
  HRESULT hr = askFirstPoint(m, L"Specify first point", from);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  std::vector<kyrWorkID> made;
  std::vector<KyGePoint3d> starts;
  for (;;) {
    m.SetCommands(0, made.empty() ? nullptr : L"2;-1;-1;1/Undo/U;");
    m.SetBasePoint(from);
    KyGePoint3d to;
    hr = hostAskPoint(m, L"Specify next point", to);
    if (hr == S_FALSE) return S_OK;
    if (FAILED(hr)) return hr;
    if (hr == KYR_S_KEYWORD) {
      if (keyword(m) != 1) {
        if (!hostAskAgain(L"a point or Undo is expected")) return kHostCancelled;
        continue;
      }
      gpKyObjManager->eraseObject(made.back());
      made.pop_back();
      from = starts.back();
      starts.pop_back();
      continue;
    }
    if (to.isEqualTo(from)) {
      if (!hostAskAgain(L"the segment has no length")) return kHostCancelled;
      continue;
    }
    kyrWorkID id;
    hr = placeEntity<IKyLine>(IID_IKyLine, L"the segment has no length", [&](IKyLine& line) { return line.set(from, to); }, &id);
    if (hr != S_OK) return hr;
    made.push_back(id);
    starts.push_back(from);
    from = to;
  }
}

// Polyline vertices with the tangent direction each segment ends in.
struct PlineDraft {
  std::vector<KyGePoint3d> points;
  std::vector<double> bulges;  // of the segment starting at each vertex
  std::vector<KyGeVector3d> tangents;  // end tangent after each vertex (the first: +X)

  // The bulge of an arc from the last vertex to p that leaves tangent to the previous segment.
  double arcBulge(const KyGePoint3d& p, KyGeVector3d* endTangent) const {
    const KyGeVector3d t = tangents.back();
    const KyGeVector3d c = p - points.back();
    const double theta = std::atan2(t.x * c.y - t.y * c.x, t.x * c.x + t.y * c.y);
    const double turn = 2.0 * theta;
    *endTangent = KyGeVector3d(t.x * std::cos(turn) - t.y * std::sin(turn), t.x * std::sin(turn) + t.y * std::cos(turn), 0);
    return std::tan(theta / 2.0);
  }
  void add(const KyGePoint3d& p, bool arc) {
    KyGeVector3d tangent;
    double bulge = 0.0;
    if (arc) {
      bulge = arcBulge(p, &tangent);
    } else {
      const KyGeVector3d c = p - points.back();
      const double len = std::hypot(c.x, c.y);
      tangent = len > 0 ? KyGeVector3d(c.x / len, c.y / len, 0) : tangents.back();
    }
    bulges.back() = bulge;
    points.push_back(p);
    bulges.push_back(0.0);
    tangents.push_back(tangent);
  }
  void undo() {
    if (points.size() <= 1) return;
    points.pop_back();
    bulges.pop_back();
    tangents.pop_back();
    bulges.back() = 0.0;
  }
};

HRESULT plineCommand(IEntityMonitor& m) {
  PlineDraft d;
  KyGePoint3d start;
  HRESULT hr = askFirstPoint(m, L"Specify start point", start);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  d.points.push_back(start);
  d.bulges.push_back(0.0);
  d.tangents.push_back(KyGeVector3d::kXAxis);
  bool arc = false, closed = false;
  for (;;) {
    m.SetCommands(0, L"2;-1;-1;1/Arc/A;2/Line/L;3/Close/C;4/Undo/U;");
    m.SetBasePoint(d.points.back());
    KyGePoint3d p;
    hr = hostAskPoint(m, arc ? L"Specify end point of arc" : L"Specify next point", p);
    if (hr == S_FALSE) break;
    if (FAILED(hr)) return hr;
    if (hr == S_OK) {
      if (p.distanceTo(d.points.back()) > KyGeContext::gTol.equalPoint()) d.add(p, arc);
      else if (!hostAskAgain(L"the point repeats the last one")) return kHostCancelled;
      continue;
    }
    switch (keyword(m)) {
      case 1: arc = true; break;
      case 2: arc = false; break;
      case 3:
        if (d.points.size() < 2) {
          if (!hostAskAgain(L"two points are needed before Close")) return kHostCancelled;
          break;
        }
        if (arc) {
          KyGeVector3d ignored;
          d.bulges.back() = d.arcBulge(d.points.front(), &ignored);
        }
        closed = true;
        break;
      case 4: d.undo(); break;
      default:
        if (!hostAskAgain(L"a point or an option is expected")) return kHostCancelled;
    }
    if (closed) break;
  }
  if (d.points.size() < 2) return S_OK;
  kyrPline3d pline;
  for (size_t i = 0; i < d.points.size(); ++i) pline.addVertex(d.points[i], d.bulges[i]);
  pline.setClosed(closed);
  return placeEntity<IKyPolyline>(IID_IKyPolyline, L"the polyline is degenerate",
                                  [&](IKyPolyline& entity) { return entity.set(pline); });
}

HRESULT circleCommand(IEntityMonitor& m) {
  KyGePoint3d centre;
  HRESULT hr = askFirstPoint(m, L"Specify center point", centre);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  m.SetBasePoint(centre);
  double radius = 0.0;
  // A number, or a point at that distance from the centre.
  hr = hostAskNumber(m, L"Specify radius", radius, -9.0, true, L"a positive number is expected");
  if (hr != S_OK) return hr;
  return placeEntity<IKyCircle>(IID_IKyCircle, L"the circle is degenerate",
                                [&](IKyCircle& circle) { return circle.set(centre, radius); });
}

HRESULT pointCommand(IEntityMonitor& m) {
  KyGePoint3d at;
  const HRESULT hr = askFirstPoint(m, L"Specify a point", at);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  return placeEntity<IKyPointMarker>(IID_IKyPointMarker, L"the point cannot be placed",
                                     [&](IKyPointMarker& marker) { return marker.setPoint(at); });
}

// Three points, each after the last as base point; S_FALSE when Enter ends the command at once.
HRESULT askThreePoints(IEntityMonitor& m, const wchar_t* const (&prompts)[3], KyGePoint3d (&p)[3]) {
  for (int i = 0; i < 3; ++i) {
    if (i) m.SetBasePoint(p[i - 1]);
    const HRESULT hr = hostAskPointOnly(m, prompts[i], p[i], i == 0);
    if (hr != S_OK) return hr;
  }
  return S_OK;
}

HRESULT arcCommand(IEntityMonitor& m) {
  KyGePoint3d p[3];
  const HRESULT hr = askThreePoints(m, {L"Specify start point of arc", L"Specify second point of arc", L"Specify end point of arc"}, p);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  return placeEntity<IKyArc>(IID_IKyArc, L"the three points are on one line",
                             [&](IKyArc& arc) { return arc.set(p[0], p[1], p[2]); });
}

// A number where Enter takes the initial value; a keyword or a value out of range is asked again of a person.
HRESULT askValue(IEntityMonitor& m, const wchar_t* prompt, double& value, double initial, bool positive, const wchar_t* why) {
  for (;;) {
    const HRESULT hr = m.GetDouble(prompt, value, initial);
    if (FAILED(hr)) return kHostCancelled;
    if (hr != KYR_S_KEYWORD && std::isfinite(value) && (!positive || value > 0.0)) return S_OK;
    if (!hostAskAgain(why)) return kHostCancelled;
  }
}

HRESULT textCommand(IEntityMonitor& m) {
  KyGePoint3d at;
  HRESULT hr = askFirstPoint(m, L"Specify start point of text", at);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  m.SetBasePoint(at);
  double height = 2.5;
  if ((hr = askValue(m, L"Specify height <2.5>", height, 2.5, true, L"a positive height is expected")) != S_OK) return hr;
  double degrees = 0.0;
  if ((hr = askValue(m, L"Specify rotation angle of text <0>", degrees, 0.0, false, L"an angle is expected")) != S_OK) return hr;
  for (;;) {
    KyPickResult r;
    hr = m.GetInput(L"Enter text", 0, r);
    if (FAILED(hr)) return kHostCancelled;
    if (hr == KYR_S_KEYWORD) break;
    if (!hostAskAgain(L"a text is expected")) return kHostCancelled;
  }
  int id = -1;
  std::wstring text;
  m.GetCommand(id, &text);
  const double a = degrees * M_PI / 180.0;
  kyrText value(text.c_str(), at, height, KyGeVector3d(std::cos(a), std::sin(a), 0));
  value.m_rotation = a;
  return placeEntity<IKyText>(IID_IKyText, L"the text cannot be placed", [&](IKyText& entity) { return entity.set(value); });
}

// The reference to the drawn object under p, if any: the dimension's point then follows it.
bool referenceAt(const KyGePoint3d& p, KyGeometryParam& reference) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  const kyrWorkID id = doc ? findNearestObject(doc, p, 0.5) : kyrWorkID();
  if (id.IsNull()) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
  return db && db->getGeometryParamAtPoint(reference, p) == S_OK;
}

// Measures along its two points; a point given on an object attaches the dimension to it.
HRESULT dimAlignedCommand(IEntityMonitor& m) {
  KyGePoint3d p[3];
  const HRESULT hr = askThreePoints(
      m, {L"Specify first extension line origin", L"Specify second extension line origin", L"Specify dimension line location"}, p);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  if (p[0].isEqualTo(p[1])) return hostRefuse(L"the two origins are one point");
  KyrArray<KyGeometryParam> references;
  for (int i = 0; i < 2; ++i) {
    KyGeometryParam reference;
    if (referenceAt(p[i], reference)) references.Add(reference);
  }
  if (!gpKyObjManager) return E_FAIL;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLinearDimension, 0), false);
  MComQIPtr<IKyLinearDimension, &IID_IKyLinearDimension> dim(object.p);
  if (!dim) return E_FAIL;
  dim->setDefPoint(0, p[0]);
  dim->setDefPoint(1, p[1]);
  dim->setDirection(KyGeVector3d(0, 0, 0));
  if (FAILED(dim->setDimLinePoint(p[2]))) return hostRefuse(L"the dimension line cannot go there");
  if (references.GetSize()) {
    dim->attach(references, true);
    dim->setMode(4);
  }
  return gpKyObjManager->addToDocument(object, nullptr) < 0 ? E_FAIL : S_OK;
}

// Whether the direction of p about c lies within the counter-clockwise turn from a to b.
bool withinTurn(const KyGePoint3d& c, const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p) {
  auto angle = [&c](const KyGePoint3d& q) { return std::atan2(q.y - c.y, q.x - c.x); };
  auto turn = [](double from, double to) { return std::fmod(to - from + 4.0 * M_PI, 2.0 * M_PI); };
  return turn(angle(a), angle(p)) <= turn(angle(a), angle(b));
}

// The angle between two lines, each given by a point on it; the dimension follows both lines. The
// angle turns counter-clockwise from the first point to the second, or back when the arc location
// lies outside that turn.
HRESULT dimAngularCommand(IEntityMonitor& m) {
  KyGePoint3d p[3];
  const HRESULT hr = askThreePoints(
      m, {L"Specify a point on the first line", L"Specify a point on the second line", L"Specify dimension arc location"}, p);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  KyGeometryParam references[2];
  KyGePoint3d on[2];
  KyGeVector3d along[2];
  for (int i = 0; i < 2; ++i)
    if (!referenceAt(p[i], references[i]) || !kyrResolveReferenceDirection(references[i], on[i], along[i]))
      return hostRefuse(L"a point on a line is expected");
  KyGePoint3d centre;
  if (!KyGeLine3d(on[0], along[0]).intersectWith(KyGeLine3d(on[1], along[1]), centre))
    return hostRefuse(L"the lines do not cross");
  if (on[0].isEqualTo(centre) || on[1].isEqualTo(centre))
    return hostRefuse(L"a point away from where the lines cross is expected");
  if (!withinTurn(centre, on[0], on[1], p[2])) {
    std::swap(on[0], on[1]);
    std::swap(references[0], references[1]);
  }
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyAngularDimension, 0), false);
  MComQIPtr<IKyAngularDimension, &IID_IKyAngularDimension> dim(object.p);
  if (!dim) return E_FAIL;
  dim->setCenter(centre);
  dim->setDefPoint(0, on[0]);
  dim->setDefPoint(1, on[1]);
  if (FAILED(dim->setArcPoint(p[2]))) return hostRefuse(L"the arc cannot go there");
  KyrArray<KyGeometryParam> attached;
  for (const KyGeometryParam& reference : references) attached.Add(reference);
  dim->attach(attached, true);
  return gpKyObjManager->addToDocument(object, nullptr) < 0 ? E_FAIL : S_OK;
}

// A closed ellipse: its centre, the end of its major axis and the length of the other half axis.
HRESULT ellipseCommand(IEntityMonitor& m) {
  KyGePoint3d centre, axisEnd;
  HRESULT hr = askFirstPoint(m, L"Specify center of ellipse", centre);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  m.SetBasePoint(centre);
  if ((hr = hostAskPointOnly(m, L"Specify endpoint of axis", axisEnd, false)) != S_OK) return hr;
  const KyGeVector3d major = axisEnd - centre;
  if (major.isZeroLength()) return hostRefuse(L"the axis has no length");
  double other = 0.0;
  if ((hr = hostAskNumber(m, L"Specify distance to other axis", other, -9.0, true, L"a positive number is expected")) != S_OK) return hr;
  const KyGeVector3d u = major.normal();
  const KyGeEllipArc3d ellipse(centre, u, KyGeVector3d::kZAxis.crossProduct(u), major.length(), other);
  return placeEntity<IKyGeometry>(IID_IKyGeometry, L"the ellipse is degenerate",
                                  [&](IKyGeometry& entity) { return entity.setGeometry(KyrEntityGeometry(ellipse)); });
}

// Locks (or unlocks) a layer of the working document by its name; the layer is made when missing.
HRESULT layerLock(IEntityMonitor& m, bool locked) {
  KyPickResult r;
  const HRESULT hr = m.GetInput(L"Enter layer name", 0, r);
  if (FAILED(hr)) return kHostCancelled;
  if (hr != KYR_S_KEYWORD) return hostRefuse(L"a layer name is expected");
  int id = -1;
  std::wstring name;
  m.GetCommand(id, &name);
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  if (!doc || name.empty()) return hostRefuse(L"a layer name is expected");
  doc->createLayer(name.c_str(), 7);
  return doc->setLayerLocked(name.c_str(), locked);
}
HRESULT layLockCommand(IEntityMonitor& m) { return layerLock(m, true); }
HRESULT layUnlockCommand(IEntityMonitor& m) { return layerLock(m, false); }

HostMonitorCommand g_commands[] = {
    {L"LINE", L"draws lines, each segment one line", "first point; next points until Enter [Undo]", &lineCommand},
    {L"PLINE", L"draws a polyline of straight and arc segments",
     "start point; next points until Enter [Arc/Line/Close/Undo]; after Arc, end points of arcs tangent to the segment before",
     &plineCommand},
    {L"CIRCLE", L"draws a circle", "center point; radius (a number, or a point on the circle)", &circleCommand},
    {L"POINT", L"draws a point", "the point", &pointCommand},
    {L"ARC", L"draws an arc through three points", "start point; second point; end point", &arcCommand},
    {L"TEXT", L"writes a line of text", "start point; height <2.5>; rotation angle in degrees <0>; the text", &textCommand},
    {L"DIMALIGNED", L"dimensions the distance of two points; a point on an object attaches the dimension to it",
     "first extension line origin; second extension line origin; dimension line location", &dimAlignedCommand},
    {L"DIMANGULAR", L"dimensions the angle between two lines; it follows the lines",
     "a point on the first line; a point on the second line; dimension arc location", &dimAngularCommand},
    {L"ELLIPSE", L"draws a closed ellipse", "center; endpoint of the major axis; distance to the other axis", &ellipseCommand},
    {L"LAYLOCK", L"locks a layer: commands of the modules refuse to draw on it", "layer name", &layLockCommand},
    {L"LAYUNLOCK", L"unlocks a layer", "layer name", &layUnlockCommand},
    {L"STANDARD", L"sets the drawing standard the objects are drawn after", "1 (ESKD) or 2 (ISO)", &standardCommand},
    {L"HOLD", L"holds a key down through the next commands", "Shift or Ctrl", &holdCommand},
    {L"RELEASE", L"lets a held key go", "Shift or Ctrl", &releaseCommand},
    {L"COMPILE", L"checks a shape-font source file and reports each error with its line", "file name", &compileCommand},
    {L"FORMAT", L"puts a sheet format into the drawing", "lower left corner; width <420>; height <297>; scale <1>",
     &formatCommand},
};
}  // namespace

void registerDrawCommands(Host& host) {
  hostRegisterCommands(g_commands);
  hostDescribeCommands(host, g_commands);
}

void unregisterDrawCommands() { hostUnregisterCommands(g_commands); }
