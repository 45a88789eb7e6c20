// The planar arrangement of loose curves: curves flattened, cut at every crossing and touch,
// joined at ends closer than the tolerance, and walked into faces. Bounded faces turn
// counter-clockwise; the outer boundary of each connected group of curves turns clockwise.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "KyPolygonKernel.h"

namespace kyrpoly {

class ContourGraph {
 public:
  struct Face {
    std::vector<KyGePoint2d> pts;
    double area = 0;  // signed: positive for a bounded face
    kyrPline3d pline;  // the face as a closed polyline with its arcs restored
  };

  // tol joins ends and finds touches (drawing units, at least 1e-9).
  ContourGraph(const kyrGeomEntArray& entries, double tol);

  const std::vector<Face>& faces() const { return m_faces; }
  // The smallest bounded face holding p strictly inside; -1 when none.
  int faceAround(const KyGePoint3d& p) const;
  // Outer boundaries of curve groups lying inside the face (not on its boundary) and not inside
  // one another: the islands of the face, as clockwise polylines.
  std::vector<int> islandsOf(int face) const;
  // The union of every bounded face.
  HRESULT outlines(RegionList& out) const;
  double elevation() const { return m_z; }

 private:
  int vertexAt(const KyGePoint2d& p);
  void build(const std::vector<std::vector<KyGePoint2d>>& chains);

  double m_tol;
  double m_z = 0;
  ArcRestorer m_restorer;
  std::vector<KyGePoint2d> m_verts;
  std::map<std::pair<long long, long long>, std::vector<int>> m_grid;
  std::vector<Face> m_faces;
};

}  // namespace kyrpoly
