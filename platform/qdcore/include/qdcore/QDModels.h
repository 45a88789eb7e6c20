// Plan models of the core: the model base, walls, hosted objects and their type codes.
#pragma once

#include <cstdint>
#include <vector>

#include "qdcore/QDGeometry.h"
#include "kyrcore/KyObject.h"
#include "qdcore/QDStorages.h"
#include "kyrcore/kyrWorkID.h"

class IKyEntity;

// Type codes of plan models and plan-object records.
enum QD_MOBJECT_TYPE : int32_t {
  QD_MOBJECT_NONE = 0,
  QD_MOBJECT_WALL = 1,
  QD_MOBJECT_OPENING = 2,
  QD_MOBJECT_STAIR = 5,
  QD_MOBJECT_ROOM = 6,
  QD_MOBJECT_COLUMN = 7,
  QD_MOBJECT_DIM_LINEAR = 8,
  QD_MOBJECT_DIM_CENTER = 9,
  QD_MOBJECT_WALL_MAIN = 11,       // wall sub-types 11, 12, 13, 29
  QD_MOBJECT_WALL_PARTITION = 12,
  QD_MOBJECT_WALL_LIGHT = 13,
  QD_MOBJECT_STAIR_MARCH = 14,     // the stair section's type
  QD_MOBJECT_COLUMN_SECTION = 17,  // the column section's kind
  QD_MOBJECT_FLAT = 22,
  QD_MOBJECT_GROUP = 24,           // a group opening (opening type)
  QD_MOBJECT_FLOOR = 27,
  QD_MOBJECT_POLYWALL = 28,
  QD_MOBJECT_WALL_DOUBLE = 29,
  QD_MOBJECT_LAND = 30,
  QD_MOBJECT_LAND_PART = 31,
  QD_MOBJECT_BUILDING_PART = 33,
  QD_MOBJECT_BORDER = 34,          // also the sub-type of a border's wall model
  QD_MOBJECT_INFO_POINT = 35,
  QD_MOBJECT_OPENING_OTHER = 36,
  QD_MOBJECT_LINE_OBJECT = 38,
  QD_MOBJECT_POINT_OBJECT = 39,
  QD_MOBJECT_FLAT_PART = 44,
};

// Kinds of models (CMObject::m_kind).
enum : int32_t {
  kQDModelWall = 1,      // wall, border or line object (an axis)
  kQDModelPolyWall = 2,  // polyline wall (a closed chain)
  kQDModelHosted = 3,    // opening in a wall
  kQDModelPoint = 4,     // column or point object
  kQDModelUnhosted = 5,  // opening not yet in a wall
  kQDModelFree = 6,
};

// Flags of models: changed in this run, start side cleaned, end side cleaned.
enum : uint32_t { kQDModelChanged = 4, kQDModelStartDone = 0x10, kQDModelEndDone = 0x20 };
// Flags words of outline lines.
enum : uint32_t { kQDLineEdge = 1, kQDLineBase = 2, kQDLineJoint = 4 };

// A plan model: what the joining works on. Created with one reference (the platform's counted
// base, allocated through the platform allocator).
class CMObject : public IMObject {
public:
  explicit CMObject(int32_t kind = kQDModelFree, int32_t type = QD_MOBJECT_NONE);
  CMObject(const CMObject&) = delete;
  CMObject& operator=(const CMObject&) = delete;
  ~CMObject() override;

  // Where a line lies against the closed outline of `lines` (contour, cut contour): 1 inside or
  // along it, 0 outside or when the outline is empty.
  virtual int checkLine(const MLine& line) const;
  virtual int checkContourLine(const MLine& line) const;
  virtual int checkCutContourLine(const MLine& line) const;
  // The extents of all three line lists.
  virtual void updateExtents();
  // Recomputes the lines from the model's own data; the base only updates the extents.
  virtual void update();
  // Empties the three line lists and the extents; the model's own values stay.
  virtual void clear();
  // One version block (1.0): kind, type, flags, owner id and type, then the three line lists.
  // read answers 0, E_FAIL or 0x8004BA10 and then leaves the model as it was.
  virtual long write(IKyrStream* stream) const;
  virtual long read(IKyrStream* stream);

  int32_t getKind() const { return m_kind; }
  int32_t getType() const { return m_type; }
  void setType(int32_t type) { m_type = type; }
  const FRect& extents() const { return m_extents; }
  bool isChanged() const { return (m_flags & kQDModelChanged) != 0; }
  // Copies the base's values and lists (not the reference count).
  void setObject(const CMObject& other);

  int32_t m_kind;
  int32_t m_type;
  kyrWorkID m_id;
  IKyEntity* m_entity = nullptr;  // not owned
  kyrWorkID m_ownerId;
  int32_t m_ownerType = 0;
  uint32_t m_flags = 0;
  MLineArray lines;
  MLineArray contour;
  MLineArray cutContour;
  FRect m_extents;

protected:
  long readBase(IKyrStream* stream, CMObject& into) const;
};

// A wall: kind 1 holds an axis (start, end, bulge), kind 2 a closed chain of segments.
//
// Sides: the positive side of the axis is its right side (as for MLine). Justification tells
// which face the axis is: 0 the left face, 1 the middle, 2 the right face; the axis then lies
// `offset` to the right of that face. The centre line is the axis moved by
//   shift = (justification 0: +width/2, 1: 0, 2: -width/2) - offset.
// The outline of kind 1 runs clockwise: start base (right to left), edge 1 (the left line), end
// base (left to right), edge 2 (the right line backwards), with the flags words 2, 1, 2, 1. The
// outline of kind 2 is its chain, clockwise, with the chain's own flags.
class CMWall : public CMObject {
public:
  explicit CMWall(int32_t type = QD_MOBJECT_WALL, int32_t kind = kQDModelWall);
  ~CMWall() override;

  // Axis.
  FPoint start() const { return m_axis.start; }
  FPoint end() const { return m_axis.end; }
  double bulge() const { return m_axis.bulge; }
  void setAxis(const FPoint& s, const FPoint& e, double b = 0.0) { m_axis.set(s, e, b); }
  void setStart(const FPoint& p) { m_axis.start = p; }
  void setEnd(const FPoint& p) { m_axis.end = p; }
  void setBulge(double b) { m_axis.bulge = b; }
  MLine getAxisLine() const { return MLine(m_axis.start, m_axis.end, m_axis.bulge); }
  void getAxisLine(MLine& out) const { out = getAxisLine(); }

  double getWidth() const { return m_width; }
  void setWidth(double w) { m_width = w; }
  int32_t getJustify() const { return m_justify; }
  void setJustify(int32_t j) { m_justify = j; }
  double getOffset() const { return m_offset; }
  void setOffset(double o) { m_offset = o; }
  int32_t getSubType() const { return m_subType; }
  // Only the known sub-types (11, 12, 13, 29, 34); false leaves it.
  bool setSubType(int32_t t);

  // The axis moved to the centre (and back). setCenterLine is false (axis unchanged) when the
  // shift would turn an arc inside out.
  MLine getCenterLine() const;
  void getCenterLine(MLine& out) const { out = getCenterLine(); }
  bool setCenterLine(const MLine& center);
  // The faces: the centre line moved by -width/2 (left) and +width/2 (right).
  MLine getLeftLine() const;
  MLine getRightLine() const;
  void getLeftLine(MLine& out) const { out = getLeftLine(); }
  void getRightLine(MLine& out) const { out = getRightLine(); }

  // The closed outline (as documented above) into `outline`; the second list receives the centre
  // line of kind 1 (empty for kind 2). Both are emptied first; false when the wall makes no outline.
  bool getDefaultLines(MLineArray& outline, MLineArray& second) const;

  // Indices into an outline of four lines that close one loop and run base, edge, base, edge.
  // Edge 1 is the first edge in array order and the start base is the base before it; false (the
  // indices unchanged) for any other outline.
  static bool getEdgesAndBases(const MLineArray& lines, int& edge1, int& edge2, int& startBase, int& endBase);
  bool getEdgesAndBases(int& edge1, int& edge2, int& startBase, int& endBase) const {
    return getEdgesAndBases(lines, edge1, edge2, startBase, endBase);
  }
  // A corner at the base nearest to P: the adjacent edge whose carrier passes nearer to Q ends at
  // Q, the other edge at the foot of C on its carrier, and the base runs from Q to C. When C does
  // not lie on that carrier, a joint line closes the step from C to its foot. False (lines
  // unchanged) when the outline has no edges and bases or a changed line would collapse.
  static bool makeCorner(MLineArray& lines, const FPoint& q, const FPoint& c, const FPoint& p);
  bool makeCorner(const FPoint& q, const FPoint& c, const FPoint& p) { return makeCorner(lines, q, c, p); }
  // The corner from Q1 on the selected edge to Q2 on the other edge at the given joint base; the
  // flag tells whether the selected edge starts at the joint. False (lines unchanged) for indices
  // out of range, edges that do not adjoin the base, or a changed line that would collapse.
  static bool makeCornerForObtuseAngle(MLineArray& lines, const FPoint& q1, const FPoint& q2, int selectedEdge,
                                       int otherEdge, int jointBase, bool selectedStartsAtJoint);
  // After a cut: lines without a flags word become joint lines; the extents follow.
  void updateEdges();

  // Rebuilds lines and contour from the default outline, empties the cut contour, clears the side
  // flags and updates the extents.
  void update() override;
  // Also releases the joined walls and forgets the openings.
  void clear() override;
  long write(IKyrStream* stream) const override;
  long read(IKyrStream* stream) override;
  // A copy of the other wall's values and lists.
  void set(const CMWall& other);

  // Joined walls keep a reference each.
  void addJoinedWall(CMWall* wall);
  void clearJoinedWalls();
  // The walls whose join-rebuild flag goes with this one's.
  const std::vector<CMWall*>& joinedWalls() const { return m_joinedWalls; }

  int32_t m_subType = QD_MOBJECT_WALL_MAIN;
  double m_width = 300.0;
  double m_widthScale = 1.0;
  MLine m_axis;
  MLineArray m_chain;  // kind 2
  int32_t m_justify = 1;
  double m_offset = 0.0;
  double m_scaleValue = 1.0;
  uint8_t m_rebuildJoins = 0;
  uint32_t m_options = 0;
  int32_t m_params[3] = {0, 0, 0};
  uint8_t m_keepJoined = 0;
  IMList* m_openings;  // attached opening models (CMObject*, not owned)

private:
  double centerShift() const;
  std::vector<CMWall*> m_joinedWalls;
};

// An opening's model: its host wall, whether it cuts the wall, and whether the cut was made.
class CMWallObject : public CMObject {
public:
  explicit CMWallObject(int32_t type = QD_MOBJECT_OPENING);
  ~CMWallObject() override;

  CMWall* getHost() const { return m_host; }
  // Keeps a reference; null detaches (kind 5), a wall hosts (kind 3).
  void setHost(CMWall* wall);
  void clear() override;
  long write(IKyrStream* stream) const override;
  long read(IKyrStream* stream) override;

  int32_t wallCut = 1;
  uint8_t m_cut = 0;

private:
  CMWall* m_host = nullptr;
};
