// Platform primitives held by geometry entries: text, hatch, arrows, mesh, solids, triangle and the
// extended properties of an entry.
#pragma once

#include <cstdint>

#include "kygel/KyGe.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrPline3d.h"
#include "kyrcore/kyrTextAdvance.h"
#include "kyrcore/kyrarray.h"

class IKyrStream;

enum KyrHorizTextAlignEnum { kKyrHTextLeft = 0, kKyrHTextCenter = 1, kKyrHTextRight = 2 };
enum KyrVertTextAlignEnum { kKyrVTextTop = 0, kKyrVTextMiddle = 1, kKyrVTextBottom = 2 };

// A line of text. Prepare() lays it out with the builder's metrics (kyrTextMetrics.h): a character
// advances kyrText::kAdvance times the height times the width factor (half that for narrow
// punctuation and thin letters), the box is one height tall.
// The top bit of the flag word is the modified mark that asks the platform to re-evaluate the text;
// the setters store a value when it differs (or the mark is already set) and then set the mark.
class kyrText {
 public:
  static constexpr double kAdvance = kKyrTextAdvance;
  static constexpr uint32_t kModified = 0x80000000u;
  // A text of several lines (its line feeds break it), as the host's paragraph texts are.
  static constexpr uint32_t kMultiLine = 0x1u;

  KyrStringW m_text;
  KyrStringW m_style;
  KyGePoint3d m_position;
  KyGeVector3d m_direction = KyGeVector3d::kXAxis;
  int32_t m_hAlign = kKyrHTextLeft;
  int32_t m_vAlign = kKyrVTextBottom;
  double m_height = 2.5;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  double m_rotation = 0.0;
  uint32_t m_flags = 0;
  int32_t m_index = 0;
  KyrArray<double, double> m_values;
  KyGeVector3d m_normal = KyGeVector3d::kZAxis;
  double m_width = 0.0;  // valid after Prepare
  double m_extra = 0.0;

  kyrText() = default;
  kyrText(const wchar_t* text, const KyGePoint3d& position, double height, const KyGeVector3d& direction = KyGeVector3d::kXAxis,
          int hAlign = kKyrHTextLeft, int vAlign = kKyrVTextBottom);

  bool isModified() const { return (m_flags & kModified) != 0; }
  void setModified(bool on) { m_flags = on ? (m_flags | kModified) : (m_flags & ~kModified); }

  void SetText(const wchar_t* text);
  void SetStyle(const wchar_t* style);
  // code = horizontal + 3 * vertical.
  void SetAlignment(int code);
  void SetAlignment(int hAlign, int vAlign) { SetAlignment(hAlign + 3 * vAlign); }
  int GetAlignment() const { return m_hAlign + 3 * m_vAlign; }
  void SetHeight(double height);
  void SetDirection(const KyGeVector3d& direction);
  void SetPosition(const KyGePoint3d& position);

  // Lays the text out; the four corners of its box (bottom left, bottom right, top right, top left)
  // go to extents when given. An empty text has zero width.
  void Prepare(KyGePoint3d* extents = nullptr);
  _kyrBoundBlock getBoundBlock() const;
  kyrText& transformBy(const KyGeMatrix3d& m);
  bool operator==(const kyrText& other) const;
  // The record's own block in an object stream (kyrGeomStream.h).
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);
};

// A hatch: a fill pattern over closed boundary loops.
class kyrHatch {
 public:
  bool m_bSolid = true;
  KyrStringW m_pattern = L"SOLID";
  double m_angle = 0.0;
  double m_scale = 1.0;
  double m_spacing = 1.0;
  bool m_bDouble = false;
  int32_t m_patternKind = 1;  // 1 predefined, 2 custom by name
  uint32_t m_background = 0xFA000000u;
  // Carried by the hatch parameter text only (not by the object stream): the style number that
  // follows the scale, and the flag that follows the background.
  int32_t m_style = 0;
  bool m_bBackgroundFlag = false;
  KyrArray<kyrPline3d, const kyrPline3d&> m_loops;
  KyGePoint3d m_origin;

  // Appends a copy of the loop, closed; false for a loop of fewer than two vertices.
  bool addLoop(const kyrPline3d& loop);
  _kyrBoundBlock getBoundBlock() const;
  kyrHatch& transformBy(const KyGeMatrix3d& m);
  // Whether p lies inside the hatched area (even-odd over the loops, in the XY plane of the loops).
  bool contains(const KyGePoint3d& p) const;
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);
};

// Arrow codes of the builder (KYR_ARROW).
enum KYR_ARROW {
  kArrowClosed = 0, kArrowOpen = 1, kArrowDot = 2, kArrowTick = 5, kArrowNone = 6, kArrowFilled = 8, kArrowSmallDot = 9,
  kArrowOblique = 10, kArrowOpen30 = 11, kArrowIntegral = 12, kArrowBox = 13
};

// An arrow head: tip at the base point, pointing along the direction, of a length (size) and width.
// Its outline is the triangle tip, tip - size d +/- width/2 n (n the left normal in the XY plane).
class kyrArrow {
 public:
  KyGePoint3d m_base;
  KyGeVector3d m_direction = KyGeVector3d::kXAxis;
  int32_t m_code = kArrowClosed;
  double m_size = 1.0;
  double m_width = 1.0 / 3.0;

  kyrArrow() = default;
  kyrArrow(const KyGePoint3d& base, const KyGeVector3d& direction, int code, double size, double width = -1.0);

  // The outline: a closed polyline of three vertices (none for code 6).
  kyrPline3d outline() const;
  _kyrBoundBlock getBoundBlock() const;
  kyrArrow& transformBy(const KyGeMatrix3d& m);
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);
};

// A dimension arrow: an arrow of a dimension line, with the dimension's own block name.
class kyrDimArrow : public kyrArrow {
 public:
  KyrStringW m_block;
  bool m_bFlipped = false;
  HRESULT save(IKyrStream* stream) const;
  HRESULT load(IKyrStream* stream);
};

// A triangle mesh: points and index triples.
class kyrMesh {
 public:
  KyrArray<KyGePoint3d, const KyGePoint3d&> m_points;
  KyrArray<int32_t, int32_t> m_faces;  // three indices per face

  // False for an index outside the points.
  bool addFace(int a, int b, int c);
  int numFaces() const { return m_faces.GetSize() / 3; }
  _kyrBoundBlock getBoundBlock() const;
  kyrMesh& transformBy(const KyGeMatrix3d& m);
};

// Three points.
struct kyrTriangle {
  KyGePoint3d m_pt[3];

  kyrTriangle() = default;
  kyrTriangle(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c) : m_pt{a, b, c} {}
  kyrTriangle& operator=(const kyrTriangle& other) {
    if (this != &other)
      for (int i = 0; i < 3; ++i) m_pt[i] = other.m_pt[i];
    return *this;
  }
  kyrTriangle(const kyrTriangle& other) { *this = other; }

  // Where the linear entity pierces the triangle (edges included); false when it misses it or
  // runs in its plane.
  bool intersectBy(const KyGeLinearEnt3d& line, KyGePoint3d& pt, const KyGeTol& tol = KyGeContext::gTol) const;
  _kyrBoundBlock getBoundBlock() const;
  kyrTriangle& transformBy(const KyGeMatrix3d& m);
};

// The solids. Each keeps its axis as a vector whose length is the solid's extent along it.
// Intersections with linear entities append the points where the entity crosses the surface
// (caps included for cylinder and cone), ordered along the entity; tangent contacts count once.
struct kyrCylinder {
  KyGePoint3d m_base;
  KyGeVector3d m_axis;  // base to top
  double m_radius = 0.0;
  bool isEmpty() const { return m_radius <= 0.0 || m_axis.isZeroLength(); }
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  _kyrBoundBlock getBoundBlock() const;
  kyrCylinder& transformBy(const KyGeMatrix3d& m);
};
struct kyrCone {
  KyGePoint3d m_base;
  KyGeVector3d m_axis;  // base to top
  double m_baseRadius = 0.0;
  double m_topRadius = 0.0;
  bool isEmpty() const { return (m_baseRadius <= 0.0 && m_topRadius <= 0.0) || m_axis.isZeroLength(); }
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  _kyrBoundBlock getBoundBlock() const;
  kyrCone& transformBy(const KyGeMatrix3d& m);
};
struct kyrTorus {
  KyGePoint3d m_center;
  KyGeVector3d m_normal = KyGeVector3d::kZAxis;
  double m_majorRadius = 0.0;
  double m_minorRadius = 0.0;
  bool isEmpty() const { return m_minorRadius <= 0.0 || m_majorRadius <= 0.0 || m_normal.isZeroLength(); }
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  _kyrBoundBlock getBoundBlock() const;
  kyrTorus& transformBy(const KyGeMatrix3d& m);
};
struct kyrSphere {
  KyGePoint3d m_center;
  double m_radius = 0.0;
  bool isEmpty() const { return m_radius <= 0.0; }
  bool intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;
  _kyrBoundBlock getBoundBlock() const;
  kyrSphere& transformBy(const KyGeMatrix3d& m);
};

// Extended properties of a geometry entry.
enum EKyGeomExtendedProperties {
  kKyGeomPropDrawId = 256,
  kKyGeomPropHatchVisibility = 259,
  kKyGeomPropTagHighlight = 269,
  kKyGeomPropHatchStyle = 777,
};

struct KyGeomExtendedProp {
  int32_t m_id = 0;
  bool m_bString = false;
  int32_t m_iValue = 0;
  KyrStringW m_sValue;

  void Clear() {
    m_id = 0;
    m_bString = false;
    m_iValue = 0;
    m_sValue.Empty();
  }
  bool operator==(const KyGeomExtendedProp& o) const {
    return m_id == o.m_id && m_bString == o.m_bString && m_iValue == o.m_iValue && m_sValue == o.m_sValue;
  }
};

class KyGeomExtendedPropArray : public KyrArray<KyGeomExtendedProp, const KyGeomExtendedProp&> {
 public:
  // Setting replaces the property of the same identifier, whatever its kind was.
  void setIProperty(int32_t id, int32_t value);
  void setSProperty(int32_t id, const wchar_t* value);
  // False (value untouched) when the identifier is absent or holds the other kind.
  bool getIProperty(int32_t id, int32_t& value) const;
  bool getSProperty(int32_t id, KyrStringW& value) const;
  bool removeProperty(int32_t id);
  // Same properties, order free.
  bool operator==(const KyGeomExtendedPropArray& other) const;
  bool operator!=(const KyGeomExtendedPropArray& other) const { return !(*this == other); }

 private:
  int32_t indexOf(int32_t id) const;
};
