// The geometric model of one reinforcement bar: the knots the user placed, per-knot and per-end
// settings, and the axis of straight and arc segments derived from them.
#pragma once

#include <cstdint>

#include "kytyp/KYRGeometry.h"
#include "kyCommonRod.h"
#include "kyRodParam.h"

class IKyGeometryBuilder;

// Drawing attributes a caller hands down; without them the platform's defaults apply.
struct RodDrawStyle {
  uint32_t m_color = 0;
  KyrStringW m_lineType;
  int32_t m_lineWeight = -3;
};

// End anchors (hooks); the back kinds turn clockwise.
enum RodAnkerType : int32_t {
  kRodAnkerNone = 0,
  kRodAnker135 = 1,
  kRodAnker90 = 2,
  kRodAnker45 = 3,
  kRodAnker180 = 4,
  kRodAnker135Back = 5,
  kRodAnker90Back = 6,
  kRodAnker45Back = 7,
  kRodAnker180Back = 8,
};

enum RodClosure : int32_t { kClosureNone = 0, kClosureStraight = 1, kClosureTangent = 2, kClosureBisector = 3 };

// Which end parts GetAxis adds.
enum RodAxisFlags : int32_t {
  fAxisStartRelease = 1,
  fAxisStartAnker = 2,
  fAxisEndRelease = 4,
  fAxisEndAnker = 8,
  fAxisFull = 15,
};

// Kinds of axis segment; the first three number the end parts too.
enum RodAxisSegmentType : int32_t {
  kAxisRelease = 0,
  kAxisAnkerArc = 1,
  kAxisAnker = 2,
  kAxisBody = 3,
  kAxisBend = 4,
  kAxisInvalid = 5,
};

// What getParamAtPoint may answer: one flag of each pair must allow a kind of position.
enum RodParamFlags : int32_t {
  kRodPrmAxis = 0x1,
  kRodPrmSide = 0x2,
  kRodPrmSegments = 0x10,
  kRodPrmIntermediates = 0x20,
  kRodPrmBody = 0x100,
  kRodPrmAnker = 0x200,
  kRodPrmNear = 0x1000,
};

struct RodAnker {
  int32_t m_type = kRodAnkerNone;
  double m_rAngle = KyGe::kPi;  // radians, follows the type
  double m_rLength = 60.0;      // straight tail after the arc (radius encoding)
  double m_rRadius = 0.0;       // inner bend radius (radius encoding)

  // The angle of a known type; an unknown one keeps the angle.
  void setType(int32_t type);
  bool hasAnker() const { return m_type != kRodAnkerNone; }
};

struct RodKnot {
  double m_rRadius = 0.0;  // bend radius (radius encoding)
  double m_rBend = 0.0;    // end-knot radius of closures, knot fillet, pulley knot-to-axis distance
  KyGeometryParam m_snap;  // the knot bound to another object's geometry; null when free
  bool m_bInvertBend = false;
};

// Whether the matrix reverses the orientation of the XY plane.
bool IsMirroring(const KyGeMatrix3d& m);

class Rod : public KyCommonRod {
 public:
  Rod();
  Rod(const Rod& src);
  Rod& operator=(const Rod& src);
  ~Rod() override = default;

  // ---- common rod overrides ----
  HRESULT Write(IKyrStream* pStream) override;
  HRESULT Read(IKyrStream* pStream) override;
  void ResetFromStandard() override;
  void OnDiameterChanged(double oldDiameter) override;
  // Rebuilds the axis and hands its length to the common rod.
  virtual HRESULT Update();

  // Older whole-entity layouts (major 2 and 1).
  HRESULT Read2(IKyrStream* pStream, WORD wMinor, WORD wRevision);
  HRESULT Read1(IKyrStream* pStream, WORD wMinor, WORD wRevision);

  // ---- IRod ----
  HRESULT SetLength(double length) override;
  HRESULT SetStdName(const KyrStringW& msStdName) override;
  HRESULT SetClass(const KyrStringW& msClass) override;
  HRESULT SetStdClassDiameterAtOnce(const KyrStringW& msStdName, const KyrStringW& msClass, double rDiameter) override;
  HRESULT RefreshBendFactor();

  // ---- radii ----
  // Negative: that many diameters; about 0: bend factor times diameter; else millimetres.
  double ResolveRadius(double value);
  double getAnkerRadius(int i);
  double getAnkerLength(int i);
  double GetAnkerAxisRadius(int i);
  double GetAnkerOffset(int i);

  // ---- fields ----
  double getOffset() const { return m_rOffset; }
  HRESULT setOffset(double offset);
  bool isOffsetRelative() const { return m_bOffsetIsRelative; }
  HRESULT setOffsetIsRelative(bool relative);
  double GetBendFactor() const { return m_rBendFactor; }
  HRESULT SetBendFactor(double factor);
  double getExtension(int i) const;
  HRESULT setExtension(int i, double release);
  int32_t getAnker(int i) const;
  HRESULT setAnker(int i, int32_t type);
  double getAnkerRadiusRaw(int i) const;
  HRESULT setAnkerRadius(int i, double radius);
  double getAnkerLengthRaw(int i) const;
  HRESULT setAnkerLength(int i, double length);
  int32_t getAxisMethod() const { return m_iAxisMethod; }
  HRESULT setAxisMethod(int32_t method);
  int getKnotsCount() const { return m_plBase.numVerts(); }
  int getSegmentsCount() const { return m_plBase.numSegs(); }
  KyGePoint3d getKnot(int i) const { return m_plBase.getPointAt(i); }
  HRESULT setBend(int i, double bend);
  double GetKnotFillet(int i);
  double getKnotRadius(int i);
  bool isKnotInverted(int i) const;
  HRESULT setKnotInverted(int i, bool inverted);
  const RodAnker* getAnkerData(int i) const { return validEnd(i) ? &m_ankers[i] : nullptr; }
  const RodKnot* getKnotData(int i) const { return i >= 0 && i < m_knots.GetSize() ? &m_knots[i] : nullptr; }
  HRESULT setKnotSnap(int i, const KyGeometryParam& snap);
  bool isMirrored() const { return m_bMirrored; }
  int32_t getClosure() const { return m_closure; }
  HRESULT setClosure(int32_t closure);
  const kyrPline3d& getBase() const { return m_plBase; }
  // Rebuilds, then gives the cached axis.
  const KyrEntityGeometry& getAxisGeometry();

  // ---- knot and whole-bar edits ----
  HRESULT addKnot(const KyGePoint3d& pt, int index = -1);
  HRESULT delKnot(int index);
  HRESULT setBase(const kyrPline3d& base);
  HRESULT Clear();
  HRESULT setKnot(int iKnot, const KyGePoint3d& pt);
  HRESULT setKnotRadius(int iKnot, double radius);
  HRESULT TransformBy(const KyGeMatrix3d& m);
  HRESULT Reverse();
  double GetFilletSize(int k);

  // ---- axis ----
  HRESULT GetAxis(kyrPline3d& axis, int32_t flags);
  HRESULT BuildAxisOffset(kyrPline3d& axis, int32_t flags);
  HRESULT BuildAxisPulleys(kyrPline3d& axis, int32_t flags);
  HRESULT OffsetPolyline(kyrPline3d& out, const kyrPline3d& base, double offset);
  void ApplyRelease(int end, kyrPline3d& axis);
  void MakeKnotFillet(int k, kyrPline3d& axis, double radius);
  HRESULT AddAnker(int end, kyrPline3d& axis);
  double GetKnotAxisRadius(int k);
  static double ArcBulge(const KyGeCircArc3d& arc);
  static void appendCurve(kyrPline3d& pline, const KyGeCurve3d* curve);

  // ---- axis segments ----
  double getOverhang(int end) const;
  int findAxisSegment(int baseSeg, const kyrPline3d& axis) const;
  int getAxisSegment(int baseSeg) const;
  int getBaseSegment(int axisSeg) const;
  bool isAnkerSegment(int axisSeg) const;
  int getAxisSegmentType(int axisSeg, bool* atStart = nullptr);
  int getEndPartSegment(int part, bool atStart);
  HRESULT getAxesIntersection(KyGePoint3d& pt, int segFor, int segWith);

  // ---- positions along the bar ----
  HRESULT getPointAtParam(KyGePoint3d& pt, const VeskRodParam& prm, KyrEntityGeometry* geometry = nullptr);
  HRESULT getParamAtPoint(VeskRodParam& prm, const KyGePoint3d& pt, int32_t flags);
  HRESULT upgradeParam(VeskRodParam& prm);
  HRESULT getOffsetPointAtParam(KyGePoint3d& pt, const VeskRodParam& prm, double distance);
  int getSegmentByParam(const VeskRodParam& prm);

  // ---- drawing ----
  // Sets the bar's colour, line type and line weight: the caller's when given, else the platform's.
  void SetAttributes(IKyGeometryBuilder* builder, const RodDrawStyle* style = nullptr);
  void DrawAxis(IKyGeometryBuilder* builder);
  void DrawSolid(IKyGeometryBuilder* builder);
  // One closed outline per axis segment and a cap across each end, also collected in outlines.
  void DrawOutline(IKyGeometryBuilder* builder, bool fill, kyrGeomEntList* outlines = nullptr);
  void Draw(IKyGeometryBuilder* builder, bool fill, bool axis, const RodDrawStyle* style = nullptr);

  const KyrEntityGeometry& axisCache() const { return m_geAxis; }

 private:
  bool validEnd(int i) const { return i == 0 || i == 1; }
  bool validKnot(int i) const { return i >= 0 && i < getKnotsCount(); }
  HRESULT setRelease(double& field, double value);
  void keepOrDropSnap(int iKnot, bool byRadius, double radius);
  // The axis segment as a curve of its own; null when the index is outside the axis.
  static KyGeCurve3d* segmentCurve(const kyrPline3d& axis, int j);
  HRESULT fullAxis(kyrPline3d& axis) { return GetAxis(axis, fAxisFull); }
  // withIds: the blocks of a frame record carry a work id before the bend.
  HRESULT readKnotBlocks(IKyrStream* pStream, bool withIds = false);
  void readAnkerBlocks(IKyrStream* pStream);
  void readAxisSettings(IKyrStream* pStream);
  HRESULT readBaseAndBlocks(IKyrStream* pStream, bool withIds = false);
  void addAnkerOffsetsToReleases();
  HRESULT pointAtBase(KyGeCurve3d*& c, double& u, const VeskRodParam& prm, const kyrPline3d& axis);
  HRESULT pointAtIntermediate(KyGeCurve3d*& c, double& u, int seg, const kyrPline3d& axis);
  HRESULT pointAtAnker(KyGeCurve3d*& c, double& u, const VeskRodParam& prm, const kyrPline3d& axis);
  HRESULT pointAtAnkerIntermediate(KyGeCurve3d*& c, double& u, bool begin, const kyrPline3d& axis);
  HRESULT paramAtRelease(VeskRodParam& w, bool atStart, int j, double u, const kyrPline3d& axis);
  HRESULT paramAtBase(VeskRodParam& w, int j, double u, const kyrPline3d& axis);
  HRESULT paramAtIntermediate(VeskRodParam& w, int j);
  HRESULT paramAtAnker(VeskRodParam& w, double u, bool atStart, const kyrPline3d& axis);
  void filletAt(kyrPline3d& axis, int s, double radius, bool& done);

 protected:
  KyrEntityGeometry m_geAxis;
  kyrPline3d m_plBase;
  double m_rOffset = 0.0;
  bool m_bOffsetIsRelative = false;
  bool m_bMirrored = false;
  RodAnker m_ankers[2];
  double m_rBendFactor = 3.0;
  double m_rStartRelease = 0.0;
  double m_rEndRelease = 0.0;
  KyGeTol m_tol{0.0001, 0.0001};
  int32_t m_iAxisMethod = 1;
  KyrArray<RodKnot, const RodKnot&> m_knots;
  int32_t m_closure = kClosureNone;
};
