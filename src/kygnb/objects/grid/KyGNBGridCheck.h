// The grid's check grip: a click switches the lines (side 1) or the axis line (side 0) of one of
// the grid's three axes on or off, directly in the grid's axis record.
#pragma once

#include "kyrcore/KyGripData.h"

class CKyGNBGrid;

class KyGNBGridCheck : public KyGripData {
 public:
  KyGNBGridCheck(const KyGePoint3d& position, INT_PTR id, int side, int axis, CKyGNBGrid* grid);
  // Any command switches the flag; E_FAIL without a grid.
  HRESULT OnCommand(UINT command) override;

  int side() const { return m_side; }
  int axisIndex() const { return m_axis; }

 private:
  CKyGNBGrid* m_grid;
  int m_side;
  int m_axis;
};
