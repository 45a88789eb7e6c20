// The trace's grips with a meaning of their own: the spline's start and end directions, and the
// segment grips whose menu switches a segment between spline and arc ("Polyline") or whose popup
// edits the fillet radius of an arc corner.
#pragma once

#include "CKyGNBTrace.h"
#include "kyrcore/KyGripData.h"

class CKyGNBTraceTangent : public KyGripData {
 public:
  // first: the spline's end point; second: the grip's real position.
  CKyGNBTraceTangent(const KyGePoint3d& position, INT_PTR id, CKyGNBTrace* owner, IKyObject* grid,
                     const KyGePoint3d& first, const KyGePoint3d& second);
  ~CKyGNBTraceTangent() override;
  CKyGNBTraceTangent(const CKyGNBTraceTangent&) = delete;
  CKyGNBTraceTangent& operator=(const CKyGNBTraceTangent&) = delete;

  CKyGNBTrace* m_owner;
  IKyObject* m_gridObject = nullptr;  // counted
  IKyGNBGrid* m_grid = nullptr;
  KyGePoint3d m_first, m_second;
};

class CKyGNBTraceSegment : public KyGripData {
 public:
  // mode 1: the segment grip with its kind menu; 0: the node grip with the radius popup.
  CKyGNBTraceSegment(const KyGePoint3d& position, INT_PTR id, CKyGNBTrace* trace, int32_t vertex, BYTE mode);
  HRESULT GetMenu(KyContextMenuItemArray& items) override;
  HRESULT OnCommand(UINT command) override;

  CKyGNBTrace* m_trace;
  BYTE m_mode;
  int32_t m_vertex;
};
