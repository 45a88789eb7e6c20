// A distribution's path seen with its side and direction, a stretch of it, and a point that keeps its
// place relative to the path when the path changes.
#pragma once

#include "IVeskRod.h"
#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/kyrPline3d.h"

#include <new>

inline constexpr double kTrajectoryTol = 1e-5;

class TrajectoryRef {
 public:
  TrajectoryRef() = default;
  TrajectoryRef(const TrajectoryRef& other) = default;
  TrajectoryRef& operator=(const TrajectoryRef& other) = default;
  template <class U>
  TrajectoryRef& operator=(U* object) {
    m_pTrajectory = object;
    return *this;
  }

  bool Valid();
  MObjPtr<IKyTrajectory> Get() const;
  double ToTrajectoryDistance(double distance);
  HRESULT GetDistanceAtPoint(double& distance, const KyGePoint3d& pnt);
  HRESULT GetAsPolyline(kyrPline3d& pl, double start, double end);
  bool IsInfinite(bool atEnd);
  double GetLength();
  HRESULT GetTransformation(KyGeMatrix3d& tfm, double distance, bool bTranslationOnly = false);

  int32_t GetSide() const { return m_nSide; }
  void SetSide(int32_t side) { m_nSide = side; }
  int32_t GetDirection() const { return m_nDirection; }
  void SetDirection(int32_t direction) { m_nDirection = direction; }

  MComQIPtr<IKyTrajectory, &IID_IKyTrajectory> m_pTrajectory;
  int32_t m_nSide = 0;
  int32_t m_nDirection = 0;
};

class TrajectoryPiece {
 public:
  TrajectoryPiece() = default;
  TrajectoryPiece(const TrajectoryRef& trajectory, double start, double end)
      : m_trajectory(trajectory), m_rStart(start), m_rEnd(end) {}

  double GetStart() const { return m_rStart; }
  double GetEnd() const { return m_rEnd; }
  void SetStart(double start) { m_rStart = start; }
  void SetEnd(double end) { m_rEnd = end; }
  TrajectoryRef& GetTrajectory() { return m_trajectory; }
  const kyrPline3d& GetPolyline() const { return m_plPiece; }

  bool IsValid();
  HRESULT BuildPolyline();
  HRESULT GetSegment(TrajectoryPiece& trajectory_segment, int i);

 private:
  TrajectoryRef m_trajectory;
  double m_rStart = 0.0;
  double m_rEnd = 0.0;
  kyrPline3d m_plPiece;
};

class TrajectoryPosition {
 public:
  TrajectoryPosition(const KyGePoint3d& pnt, TrajectoryRef& initial_trajectroy);
  KyGePoint3d GetPoint(TrajectoryRef& target_trajectory) const;
  double GetDistance() const { return m_rDistance; }

 private:
  KyGePoint3d m_pnt;
  double m_rDistance = 0.0;
};

// The factory of a path class: the new object's IKyObject face, count 1.
template <class Path, class Face>
HRESULT CreatePathObject(IKyObject** object) {
  if (!object) return E_INVALIDARG;
  Path* made = nullptr;
  try {
    made = new Path();
  } catch (const std::bad_alloc&) {
  }
  *object = made ? static_cast<IKyObject*>(static_cast<Face*>(made)) : nullptr;
  return made ? S_OK : E_OUTOFMEMORY;
}

// Straight paths: the signed distance from the origin of a point's foot, measured in the plane that
// holds the path; 0 for a path without direction.
double StraightDistanceAt(const KyGePoint3d& origin, const KyGeVector3d& dir, const KyGePoint3d& pnt);
// One straight segment from origin + step*a to origin + step*b; E_INVALIDARG unless a < b.
HRESULT StraightPiece(kyrPline3d& pl, const KyGePoint3d& origin, const KyGeVector3d& step, double a, double b);

// The editor of a path: a plain drawing entity that shows the path for direct editing. An entity
// made here has no identifier until it is added to a document, so the path keeps the new one until
// then and takes its identifier when it has one.
struct TrajectoryEditor {
  kyrWorkID m_idEditor;
  MObjPtr<IKyObject> m_pFresh;

  // The editor, looked up or (when asked) made of the class; stored tells whether it is kept in a
  // document, which is what makes it count as an editor.
  MObjPtr<IKyObject> Take(REFIID editorClass, bool create, bool* stored = nullptr);
  void Dependencies(kyrWorkIDArray& ids);
  void Transform(const KyGeMatrix3d& tfm);
};
