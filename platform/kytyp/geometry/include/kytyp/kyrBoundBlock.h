// Bounding blocks (boxes along any three axes) and the platform matrix.
#pragma once

#include "kygel/KyGe.h"
#include "kyrcore/kyrarray.h"

class IKyrStream;

// A block is a base point and three edge vectors; its corners are base + a e1 + b e2 + c e3 with
// a, b, c in {0, 1}. An edge may be zero (a flat or a point block). A block made with false (or
// with true, which only asks merges to stay parallel to the world axes) is empty until a point,
// a box or another block is merged in; merging into an empty block copies the other.
// Merging keeps the axes of the receiving block: the result is the smallest block along those axes
// that holds both. The point array is free for the owner and is copied with the block.
struct _kyrBoundBlock {
  bool m_bOrtho = false;
  KyrArray<KyGePoint3d, const KyGePoint3d&> m_points;
  bool m_bValid = false;
  double m_base[3] = {0.0, 0.0, 0.0};
  KyGeVector3d m_dir[3];

  explicit _kyrBoundBlock(bool ortho = false);
  _kyrBoundBlock(const _kyrBoundBlock& other);
  _kyrBoundBlock& operator=(const _kyrBoundBlock& other);
  // The axis-parallel block of the two corners (any order).
  _kyrBoundBlock(const KyGePoint3d& p1, const KyGePoint3d& p2);

  _kyrBoundBlock& set(const KyGePoint3d& base, const KyGeVector3d& e1, const KyGeVector3d& e2, const KyGeVector3d& e3);
  _kyrBoundBlock& setMinMax(const KyGePoint3d& p1, const KyGePoint3d& p2);
  void reset();  // empty again, keeping the ortho flag
  bool isValid() const { return m_bValid; }
  bool isEmpty() const { return !m_bValid; }
  bool isOrtho() const { return m_bOrtho; }

  KyGePoint3d basePoint() const { return {m_base[0], m_base[1], m_base[2]}; }
  const KyGeVector3d& get_m_dir(int i) const { return m_dir[i < 0 ? 0 : i > 2 ? 2 : i]; }
  // The extents along the world axes; false (points untouched) for an empty block.
  bool getMinMaxPoints(KyGePoint3d& min, KyGePoint3d& max) const;
  // The lengths of the three edges.
  KyGeVector3d getDxyz() const;
  KyGePoint3d center() const;
  // The four corners of the face spanned by the first two edges, in order around it.
  void get2dCorners(KyGePoint3d corners[4]) const;
  void getCorners(KyGePoint3d corners[8]) const;

  _kyrBoundBlock& addPoint(const KyGePoint3d& p);
  _kyrBoundBlock& mergeWith(const _kyrBoundBlock& other);
  _kyrBoundBlock& transformBy(const KyGeMatrix3d& m);
  // The enclosing block along the world axes.
  _kyrBoundBlock& makeOrthogonal();
  _kyrBoundBlock getOrthogonal() const;

  bool contains(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  bool contains(const _kyrBoundBlock& other, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersects(const _kyrBoundBlock& other, const KyGeTol& tol = KyGeContext::gTol) const;

  // 0 empty, 1 a point, 2 a segment, 3 a flat block, 4 a solid block.
  int getMBBType(const KyGeTol& tol = KyGeContext::gTol) const;

  // The block as one stream item (IKyrStream::putBoundBlock / getBoundBlock).
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);

  bool isEqualTo(const _kyrBoundBlock& other, const KyGeTol& tol = KyGeContext::gTol) const;
  bool operator==(const _kyrBoundBlock& other) const { return isEqualTo(other); }
  bool operator!=(const _kyrBoundBlock& other) const { return !isEqualTo(other); }

 private:
  // Unit axes of the block; zero edges are completed so that the three stay orthonormal.
  void frame(KyGeVector3d axes[3]) const;
  // Merges the extents [lo, hi] along the world axes; false, untouched, for corners not finite.
  bool mergeAlongWorldAxes(const double lo[3], const double hi[3]);
};

typedef _kyrBoundBlock kyrBoundBlock;

// The platform matrix: the kernel matrix with a coordinate system given by a point and two vectors.
class kyrMatrix : public KyGeMatrix3d {
 public:
  kyrMatrix() = default;
  kyrMatrix(const KyGeMatrix3d& m) : KyGeMatrix3d(m) {}  // NOLINT: kernel matrices convert freely
  kyrMatrix& operator=(const KyGeMatrix3d& m) {
    KyGeMatrix3d::operator=(m);
    return *this;
  }

  // The system with origin p, x axis along v1 and y axis in the plane of v1 and v2 (turned to be
  // perpendicular to x), z = x cross y, all unit. Zero or parallel vectors leave the matrix (false).
  bool setCoordSystemPVV(const KyGePoint3d& p, const KyGeVector3d& v1, const KyGeVector3d& v2);
  void getCoordSystemPVV(KyGePoint3d& p, KyGeVector3d& v1, KyGeVector3d& v2) const;
};
