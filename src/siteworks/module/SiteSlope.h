// The slope as the rest of the module sees it: the sector records and the slope interface. The
// crossing and the widening drive slopes only through these.
#pragma once

#include <cstdint>

#include "kygel/KyGe.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrPline3d.h"

inline constexpr IID IID_IKyPPRSlope = KYR_GUID("00000016-0021-AAAA-AAAA-050B00000000");

// Sector flag bits.
inline constexpr uint32_t kSectorUserPlaced = 0x1;
inline constexpr uint32_t kSectorParallel = 0x2;
inline constexpr uint32_t kSectorLine = 0x4;
inline constexpr uint32_t kSectorArc = 0x8;

// One piece of the slope between two bounds.
struct SlopeSector {
  uint32_t flags = 0;
  KyGePoint3d edgeStart, edgeMiddle, edgeEnd;
  KyGePoint3d footStart, footMiddle, footEnd;
  KyGeVector3d direction;
  KyrEntityGeometry horizontal;
};
typedef KyrArray<SlopeSector, const SlopeSector&> SlopeSectorArray;

SlopeSector& CopySector(SlopeSector& target, const SlopeSector& source);
void ReleaseSector(SlopeSector& sector);

// The drawing's working record of one sector, built afresh for every drawing.
struct SlopeSectorLayout {
  kyrPline3d edgePiece;
  kyrPline3d footPiece;
  KyrArray<double, double> segmentSteps;
  KyrArray<double, double> segmentLengths;
  KyrArray<int32_t, int32_t> segmentCounts;
  double startBoundLength = 0.0;
  double endBoundLength = 0.0;
  double startFanStep = -1.0;
  double endFanStep = -1.0;
  int32_t startFanCount = 0;
  int32_t endFanCount = 0;
  int32_t strokeCount = 0;
  KyGeVector3d startTangent, endTangent, startDirection, endDirection;
};

// Slope flag bits; the low byte is the hatch percent.
inline constexpr uint32_t kSlopePercentMask = 0xFF;
inline constexpr uint32_t kSlopeShowEdge = 0x100;
inline constexpr uint32_t kSlopeShowFoot = 0x200;
inline constexpr uint32_t kSlopeShowBounds = 0x400;
inline constexpr uint32_t kSlopeShowHorizontals = 0x800;
inline constexpr uint32_t kSlopePlaced = 0x1000;
inline constexpr uint32_t kSlopeInclineReversed = 0x2000;
inline constexpr uint32_t kSlopePitching = 0x4000;
inline constexpr uint32_t kSlopeSingleLine = 0x8000;
inline constexpr uint32_t kSlopeNewFlags = 0x9B64;
inline constexpr HRESULT kSlopeNewerVersion = HRESULT(0x8004BA10);

class IKyPPRSlope : public virtual IKyCdEntity {
 public:
  virtual HRESULT SetEdge(const kyrPline3d& edge) = 0;
  virtual HRESULT GetEdge(kyrPline3d& edge) = 0;
  virtual HRESULT SetFoot(const kyrPline3d& foot) = 0;
  virtual HRESULT GetFoot(kyrPline3d& foot) = 0;
  virtual HRESULT SetSectors(const SlopeSectorArray& sectors) = 0;
  virtual HRESULT GetSectors(SlopeSectorArray& sectors) = 0;
  virtual HRESULT SetStrokeStep(double v) = 0;
  virtual double GetStrokeStep() = 0;
  virtual HRESULT SetShortStrokeHeight(double v) = 0;
  virtual double GetShortStrokeHeight() = 0;
  virtual HRESULT SetLongStrokeHeight(double v) = 0;
  virtual double GetLongStrokeHeight() = 0;
  virtual HRESULT SetEdgeLineweight(int32_t v) = 0;
  virtual int32_t GetEdgeLineweight() = 0;
  virtual HRESULT SetBoundsLineweight(int32_t v) = 0;
  virtual int32_t GetBoundsLineweight() = 0;
  virtual HRESULT SetLongStrokesLineweight(int32_t v) = 0;
  virtual int32_t GetLongStrokesLineweight() = 0;
  virtual HRESULT SetShortStrokesLineweight(int32_t v) = 0;
  virtual int32_t GetShortStrokesLineweight() = 0;
  virtual HRESULT SetHatchPercent(int32_t p) = 0;
  virtual int32_t GetHatchPercent() = 0;
  virtual HRESULT SetShowEdge(bool on) = 0;
  virtual bool GetShowEdge() = 0;
  virtual HRESULT SetShowFoot(bool on) = 0;
  virtual bool GetShowFoot() = 0;
  virtual HRESULT SetShowBounds(bool on) = 0;
  virtual bool GetShowBounds() = 0;
  virtual HRESULT SetShowHorizontals(bool on) = 0;
  virtual bool GetShowHorizontals() = 0;
  virtual HRESULT SetPlaced(bool on) = 0;
  virtual bool GetPlaced() = 0;
  virtual HRESULT SetInclineReversed(bool on) = 0;
  virtual bool GetInclineReversed() = 0;
  virtual HRESULT SetPitching(bool on) = 0;
  virtual bool GetPitching() = 0;
  virtual HRESULT SetSingleLine(bool on) = 0;
  virtual bool GetSingleLine() = 0;
  virtual HRESULT SetPitchingNoteId(const kyrWorkID& id) = 0;
  virtual HRESULT GetPitchingNoteId(kyrWorkID& id) = 0;
  virtual HRESULT SetSignType(int32_t v) = 0;
  virtual int32_t GetSignType() = 0;
  virtual HRESULT SetSignPointSize(double v) = 0;
  virtual double GetSignPointSize() = 0;
  virtual HRESULT SetSignStrokeSize(double v) = 0;
  virtual double GetSignStrokeSize() = 0;
  virtual HRESULT SetSignDistance(double v) = 0;
  virtual double GetSignDistance() = 0;
  virtual HRESULT SetInclineDirection(const KyGeVector3d& v) = 0;
  virtual HRESULT GetInclineDirection(KyGeVector3d& v) = 0;
  virtual bool EnsureInclineDirection() = 0;
  virtual bool AimInclineAtFoot(KyGeVector3d& out) = 0;
  virtual HRESULT BuildEdgeFromFoot() = 0;
  virtual HRESULT BuildFootFromEdge() = 0;
  virtual HRESULT RebuildSectors() = 0;
  virtual HRESULT SwapEdgeAndFoot() = 0;
  virtual HRESULT SetHorizontalType(int32_t sector, int32_t type) = 0;
  virtual HRESULT GetHorizontalType(int32_t sector, int32_t& type) = 0;
  virtual HRESULT SetHorizontalEdited(int32_t sector, bool on) = 0;
  virtual bool IsHorizontalEdited(int32_t sector) = 0;

  // Names other parts of the system use.
  HRESULT setLinkedFoot(bool on) { return SetSingleLine(on); }
  bool getLinkedFoot() { return GetSingleLine(); }
  HRESULT setInclineChanged(bool on) { return SetInclineReversed(on); }
  bool getInclineChanged() { return GetInclineReversed(); }
  HRESULT setHorizontalUserPlaced(int32_t i, bool on) { return SetHorizontalEdited(i, on); }
  bool getHorizontalUserPlaced(int32_t i) { return IsHorizontalEdited(i); }
  bool computeDirection() { return EnsureInclineDirection(); }
  bool correctDirection(KyGeVector3d& out) { return AimInclineAtFoot(out); }
  HRESULT swapEdgeFoot() { return SwapEdgeAndFoot(); }
  HRESULT setDirection(const KyGeVector3d& v) { return SetInclineDirection(v); }
  HRESULT getDirection(KyGeVector3d& v) { return GetInclineDirection(v); }
  HRESULT rebuildSectors() { return RebuildSectors(); }
  HRESULT buildFootFromEdge() { return BuildFootFromEdge(); }
  HRESULT buildEdgeFromFoot() { return BuildEdgeFromFoot(); }
  HRESULT SetEdgeLine(const kyrPline3d& p) { return SetEdge(p); }
  HRESULT SetFootLine(const kyrPline3d& p) { return SetFoot(p); }
  HRESULT SetDirection(const KyGeVector3d& v) { return SetInclineDirection(v); }
  HRESULT SetShowStrokes(bool on) { return SetPlaced(on); }
  HRESULT BuildFootLine() { return BuildFootFromEdge(); }
  HRESULT BuildStrokes() { return RebuildSectors(); }
};

// Strokes kept of n strokes of one stretch at hatch percent p.
int32_t ApplyHatchPercent(int32_t n, int32_t p);
// Lowers the hatch percent of a slope that would draw far more than 500 strokes along its edge.
HRESULT LimitSlopeStrokeCount(IKyPPRSlope* slope);
// Advance along a segment, an arc (length, angle) and the strokes over a curve for strokes along v
// standing x apart; -1 (0 for the count) when the lines do not meet.
double StepAlongLine(const KyGePoint3d& a, const KyGePoint3d& b, const KyGeVector3d& v, double x);
double StepAlongArc(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x);
double AngleStepOnArc(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x);
int32_t StrokeCountOnCurve(const KyGeCurve3d& curve, const KyGeVector3d& v, double x);
// The edge and foot middles of a sector from its bound points.
bool UpdateSectorMiddles(SlopeSector& sector, const kyrPline3d& edge, const kyrPline3d& foot);

inline int32_t percentCount(int32_t n, int32_t p) { return ApplyHatchPercent(n, p); }
inline HRESULT limitStrokeCount(IKyPPRSlope* slope) { return LimitSlopeStrokeCount(slope); }
inline double strokeStepOnLine(const KyGePoint3d& a, const KyGePoint3d& b, const KyGeVector3d& v, double x) {
  return StepAlongLine(a, b, v, x);
}
inline double strokeStepOnArc(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x) { return StepAlongArc(arc, v, x); }
inline double strokeAngleOnArc(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x) { return AngleStepOnArc(arc, v, x); }
inline int32_t strokeCountOnArc(const KyGeCurve3d& c, const KyGeVector3d& v, double x) { return StrokeCountOnCurve(c, v, x); }
inline bool updateSectorMiddles(SlopeSector& s, const kyrPline3d& e, const kyrPline3d& f) { return UpdateSectorMiddles(s, e, f); }
