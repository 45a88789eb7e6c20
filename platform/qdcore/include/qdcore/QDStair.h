// The stair model: base line, march widths, footsteps and the lines the stair draws.
#pragma once

#include "qdcore/QDModels.h"

// The marker tag of the contour line whose start point carries the stair's start marker.
inline constexpr uint32_t kQDStairStartTag = 777;

// Rules of the model (the stair entity relies on them being deterministic):
// - The base line runs from the stair's start to its end; the four widths are measured from it,
//   left and right (the right side is the positive side of the line), at its start and its end.
// - Justification 0, 1, 2 is where the base line lies in the march: left edge, middle, right edge.
// - The centre line is the base line moved by (right - left) / 2 at each end (an arc by the start
//   widths). The left and right lines are the base line moved by -left and +right widths.
// - The orienting line is the centre line, run backwards when it was reversed.
// - Footsteps lie across the march at the distances first offset + i * step length (i = 0, 1,
//   ...) along the orienting line while they stay within its length less the last offset; each
//   runs from the left line to the right line at the same share of their lengths.
// - Contour lines: the outline (start base, left line, end base, right line backwards), with the
//   base at the orienting line's start split at its middle, the second half tagged 777, then the
//   footsteps. Auxiliary lines: the orienting line for mode 1 (whole line) or from the first to the
//   last footstep for mode 2, and for types 1 to 8 a break line across the march at each break
//   position measured along the centre line (the second one for types 5, 7 and 8).
class CMStair : public CMObject {
public:
  CMStair();

  void getCenterLine(MLine& out) const;
  MLine getCenterLine() const;
  // Places the base line so that the centre line is `center`; false (unchanged) when the widths
  // would turn an arc inside out.
  bool setCenterLine(const MLine& center);
  void getOrientLine(MLine& out) const;
  // Takes only the sense: a line that runs from the centre line's end towards its start reverses
  // the orienting line.
  void setOrientLine(const MLine& line);
  MLine getLeftLine() const;
  MLine getRightLine() const;
  void getLeftLine(MLine& out) const { out = getLeftLine(); }
  void getRightLine(MLine& out) const { out = getRightLine(); }

  // The contour lines (rebuilt) into out.
  void getContourLines(MLineArray& out, const IKyEntity* entity = nullptr);
  // The outline (closed, clockwise) and the inner lines (footsteps and the orienting line); false
  // when the stair makes no outline.
  bool getDefaultLines(MLineArray& outline, MLineArray& inner, const IKyEntity* entity = nullptr) const;

  // Count driven: count = floor(0.0001 + run / step length), -1 below 1. Otherwise the step length
  // follows the count (run / count), cut down to the longest step of the type (the orienting
  // line's length for type 0, a quarter for type 8, a third otherwise); nothing for a count below 1.
  void updateDrivenFootsteps();
  // Splits the larger total width by the justification.
  void updateWidths();
  // Rebuilds contour and auxiliary lines, lines and contour (the outline) and the extents.
  void update(const IKyEntity* entity);
  void update() override { update(nullptr); }
  void clear() override;
  long write(IKyrStream* stream) const override;
  long read(IKyrStream* stream) override;
  void set(const CMStair& other);

  MLineArray m_contourLines;
  MLine m_baseLine;
  double m_startLeftWidth = 600.0;
  double m_startRightWidth = 600.0;
  double m_endLeftWidth = 600.0;
  double m_endRightWidth = 600.0;
  double m_stepLength = 300.0;
  int32_t m_justify = 1;
  int32_t m_stairType = 0;
  double m_breakPos = 0.0;
  MLineArray m_auxLines;
  double m_firstOffset = 0.0;
  double m_lastOffset = 0.0;
  int32_t m_orientMode = 1;
  int32_t m_footstepCount = -1;
  int32_t m_countDriven = 1;
  bool m_breakFlip = false;
  double m_breakPos2 = 0.0;
  bool m_arrowAtStart = false;
  bool m_orientReversed = false;

private:
  void footsteps(MLineArray& out, double* first, double* last) const;
  double maxStepLength(double length) const;
};
