// The platform polyline: straight and bulged segments between vertices, open or closed.
#pragma once

#include <cstdint>

#include "kygel/KyGe.h"
#include "kyrcore/kyrarray.h"

class KyrEntityGeometry;
struct _kyrBoundBlock;
class kyrPline3d;
class IKyrStream;

typedef KyrArray<KyGePoint3d, const KyGePoint3d&> kyrPoint3dArray;
typedef KyrArray<double, double> kyrDoubleArray;
typedef KyrArray<kyrPline3d, const kyrPline3d&> kyrPline3dList;
typedef KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> kyrGeomEntList;

// The default polyline tolerance of every polyline query.
extern KyGeTol gDefPolTol;

// Vertex i carries the bulge, widths and normal of the segment that starts at it; segment i runs
// from vertex i to vertex i + 1, and a closed polyline has a last segment back to vertex 0.
// The bulge is tan(sweep / 4): positive turns counter-clockwise about the vertex normal, 0 is straight.
// The parameter of segment i runs over [i, i + 1], linear in the fraction of the segment's sweep
// (arcs) or length (lines). A vertex also keeps a 32-bit word of marks for its owner (vertex data).
class kyrPline3d : public KyGeCurve3d {
 public:
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  kyrPline3d();
  kyrPline3d(const kyrPline3d& other) = default;
  kyrPline3d& operator=(const kyrPline3d& other) = default;
  kyrPline3d(const KyGePoint3d* points, int n, const KyGeVector3d& normal = KyGeVector3d::kZAxis, bool closed = false);

  // ---- building ----
  void reset();
  void set(const KyGePoint3d* points, int n, const KyGeVector3d& normal = KyGeVector3d::kZAxis);
  // Appends a vertex. A point equal within tol to the last vertex is not added (false).
  bool addVertex(const KyGePoint3d& pt, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
                 const KyGeVector3d* normal = nullptr, const KyGeTol& tol = KyGeContext::gTol);
  // Inserts before vertex i (i == numVerts appends); false for a bad index.
  bool addVertexAt(int i, const KyGePoint3d& pt, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0);
  bool removeVertexAt(int i);
  bool setPointAt(int i, const KyGePoint3d& pt);
  KyGePoint3d getPointAt(int i) const;  // the origin for a bad index
  bool setBulgeAt(int i, double bulge);
  double getBulgeAt(int i) const;
  bool setWidthsAt(int i, double startWidth, double endWidth);
  bool getWidthsAt(int i, double& startWidth, double& endWidth) const;
  bool setNormalAt(int i, const KyGeVector3d& normal);
  KyGeVector3d getNormalAt(int i) const;
  void setConstantWidth(double width);
  // Marks kept per vertex: setVertexData replaces the word, resetVertexData keeps only keepMask.
  bool setVertexData(int i, uint32_t data);
  uint32_t getVertexData(int i) const;
  void resetVertexData(uint32_t keepMask);
  // A real value kept per vertex for its owner.
  bool setRVertexData(int i, double value);
  double getRVertexData(int i) const;
  void setClosed(bool closed);
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;  // the closed flag
  // Closed by flag, or open with its last vertex on its first.
  bool isClosedLogically(const KyGeTol& tol = gDefPolTol) const;
  KyGeVector3d normal() const;

  // ---- queries ----
  int numVerts() const;
  int numSegs() const;
  SegType segType(int i, const KyGeTol& tol = gDefPolTol) const;
  bool getLineSegAt(int i, KyGeLineSeg3d& seg) const;
  bool getArcSegAt(int i, KyGeCircArc3d& arc) const;
  // The segment as a new curve (line or arc); null for a bad index. The caller deletes it.
  KyGeCurve3d* getSegAt(int i, const KyGeTol& tol = gDefPolTol) const;
  // The segment nearest to p, or -1 for a polyline without segments.
  int getNearestSegment(const KyGePoint3d& p, const KyGeTol& tol = gDefPolTol) const;
  double getDistAtParam(double param) const;
  double getParamAtDist(double dist) const;
  bool getDistAtPoint(const KyGePoint3d& p, double& dist, const KyGeTol& tol = gDefPolTol) const;
  bool getPointAtDist(double dist, KyGePoint3d& p) const;
  KyGeVector3d getFirstDerivative(double param) const { return getDerivative(param, 1); }
  KyGePoint3d fitPointAt(int i) const { return getPointAt(i); }
  bool isValid(const KyGeTol& tol = gDefPolTol) const;
  // Signed area of the closed outline in the polyline's plane: positive counter-clockwise about
  // the normal. Open polylines are closed by their chord.
  double getSignedArea(const KyGeTol& tol = gDefPolTol) const;
  double getArea(const KyGeTol& tol = gDefPolTol) const;
  // Clockwise about the given normal (its z axis when none); the normal used is returned.
  bool isClockWise(KyGeVector3d* normalOut = nullptr, const KyGeTol& tol = gDefPolTol) const;
  _kyrBoundBlock kyr_boundBlock() const;

  // ---- operations ----
  bool intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectWith(const KyGeCurve3d& curve, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  // Segment by segment; a crossing at a vertex counts once.
  bool intersectWith(const KyGeCurve3d& curve, KyGePoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const override;
  // The offset at distance (positive to the right of the direction seen from the normal), corners
  // joined by extending the neighbouring segments (ext 2), by arcs (0) or chamfers (1); the pieces
  // are appended to out. False when no offset exists (an arc would lose its radius). A piece keeps
  // the vertex data of the segment it was offset from, so owners can trace pieces back; joining
  // pieces get 0.
  bool getTrimmedOffset(double distance, kyrPline3dList& out, KyGe::OffsetCrvExtType ext = KyGe::kExtend,
                        const KyGeVector3d& normal = KyGeVector3d::kZAxis, const KyGeTol& tol = gDefPolTol) const;
  // Splits at the given parameters (sorted, duplicates and ends ignored); pieces appended to out.
  bool split(const kyrDoubleArray& params, kyrPline3dList& out) const;
  // Drops zero-length segments and merges collinear straight neighbours; the count removed.
  int optimize(const KyGeTol& tol = gDefPolTol);
  // One entry per segment: lines (256) and arcs (512), in order.
  bool explode(kyrGeomEntList& out, const KyGeTol& tol = gDefPolTol) const;
  kyrPline3d& orthoProject(const KyGePlane& plane, const KyGeTol& tol = gDefPolTol);
  bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const override;
  void getGripPoints(kyrPoint3dArray& pts) const;
  bool moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset);

  // The polyline's own block in an object stream (kyrGeomStream.h).
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);

  // ---- curve ----
  KyGe::EntityId type() const override { return KyGe::kPline3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kPline3d || KyGeCurve3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new kyrPline3d(*this); }
  kyrPline3d& transformBy(const KyGeMatrix3d& m) override;
  void getInterval(KyGeInterval& interval) const override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  double paramOf(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  using KyGeCurve3d::closestPointTo;
  double length(double fromParam, double toParam, double tol = 1e-10) const override;
  double length() const { return KyGeCurve3d::length(); }
  double paramAtLength(double datumParam, double len, bool posParamDir = true, double tol = 1e-10) const override;
  bool isOn(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  using KyGeCurve3d::isOn;
  kyrPline3d& reverseParam() override;
  kyrPline3d& reverse() { return reverseParam(); }

 protected:
  int searchSamples() const override;

 private:
  // The segment i as an arc; false for a straight or zero-length one.
  bool arcOf(int i, KyGeCircArc3d& arc, bool& clockwise) const;
};

// Free functions of the polyline.
double KYRGeomGetParamAtPoint(const kyrPline3d& pline, const KyGePoint3d& p);
KyGePoint3d KYRGeomGetPointAtParam(const kyrPline3d& pline, double param);
int KYRGeomGetNearestSegment(const kyrPline3d& pline, const KyGePoint3d& p);
// The bulge of the arc from start to end through mid; 0 when the three points are collinear.
double KYRGeomMakeArc(const KyGePoint3d& start, const KyGePoint3d& mid, const KyGePoint3d& end);
// Whether b can continue a (one of its ends on one of a's ends).
bool KYRGeomCanConnectTo(const kyrPline3d& a, const kyrPline3d& b, const KyGeTol& tol = gDefPolTol);
