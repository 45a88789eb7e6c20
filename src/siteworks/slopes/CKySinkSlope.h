// The placement of a slope: its lines by points and arcs, picked objects, two polylines, or a
// mound or groove rectangle, with the side asked when only one line was given.
#pragma once

#include "module/SiteSlope.h"
#include "placement/CKyUCSSink.h"

struct IEntityMonitor;

class CKySinkSlope : public CKyUCSSink {
 public:
  enum State {
    EdgeFromObject = 0, FootFromObject, SelectTwoPolylines, GrooveFirstCorner, GrooveSecondCorner, MoundFirstCorner,
    MoundSecondCorner, EdgeByMagnet, FootByMagnet, EdgeFirstPoint, EdgeNextPoint, EdgeNextArcPoint, EdgeArcMidpoint,
    FootFirstPoint, FootNextPoint, FootNextArcPoint, FootArcMidpoint, EdgeSide, FootSide
  };

  CKySinkSlope() = default;
  ~CKySinkSlope() override;

  // The monitor's callback: the line being drawn follows the cursor.
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

  HRESULT runPlacement();
  // The centre of the one line given so far; false when none or both were given.
  bool GetSingleLineCentre();
  bool computeSideTestPoint() { return GetSingleLineCentre(); }

  bool m_bMound = false;
  bool m_bGroove = false;
  bool m_bRedefine = false;
  IKyPPRSlope* m_pSlope = nullptr;  // counted
  int m_state = EdgeFirstPoint;
  kyrPline3d m_edge;
  kyrPline3d m_foot;
  KyGePoint3d m_sideTestPoint;

 private:
  // The host's ortho mode is off while a rectangle is dragged and comes back after.
  void setOrtho(bool on);
  void restoreOrtho();
  int32_t m_savedOrtho = -1;

  void updateSlope();
  void eraseSlope();
  HRESULT askSide(IEntityMonitor& monitor, bool edgeSide);
  HRESULT finish(IEntityMonitor& monitor, HRESULT result);
};

// Creates a slope and places it; S_OK with the slope in out (counted), E_ABORT when nothing usable
// was entered.
HRESULT placeNewSlope(CKySinkSlope& sink, IKyPPRSlope** out);
// Draws an existing slope anew.
HRESULT redefineSlope(CKySinkSlope& sink, IKyPPRSlope* slope, int flags);
// The placement commands.
void SlopeCommand(void*);
void SlopeMoundCommand(void*);
void SlopeGrooveCommand(void*);
