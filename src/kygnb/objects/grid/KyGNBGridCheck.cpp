// The grid's check grip.
#include "KyGNBGridCheck.h"

#include "CKyGNBGrid.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"

namespace {
constexpr int32_t kCheckKind = 2;
constexpr int32_t kLinesLook = 16;
constexpr int32_t kAxisLook = 17;
}  // namespace

KyGNBGridCheck::KyGNBGridCheck(const KyGePoint3d& position, INT_PTR id, int side, int axis, CKyGNBGrid* grid)
    : m_grid(grid), m_side(side), m_axis(axis) {
  m_pnt = position;
  m_id = id;
  m_nKind = kCheckKind;
  const KyGNBAxisParams* a = grid ? grid->axis(axis) : nullptr;
  unsigned text = 0;
  if (side == 1) {
    const bool shown = a && a->showLines;
    m_nShape = kLinesLook;
    text = shown ? IDS_GNB_HIDE_LINES : IDS_GNB_SHOW_LINES;
    if (axis == kGNBAxisX) m_vecX = KyGeVector3d(0, 1, 0);
  } else {
    const bool shown = a && a->showAxis;
    m_nShape = kAxisLook;
    text = shown ? IDS_GNB_HIDE_AXIS : IDS_GNB_SHOW_AXIS;
    if (axis == kGNBAxisH || axis == kGNBAxisY) m_vecX = KyGeVector3d(0, 1, 0);
  }
  m_sTooltip = LoadModuleText(text);
}

HRESULT KyGNBGridCheck::OnCommand(UINT /*command*/) {
  KyGNBAxisParams* a = m_grid ? m_grid->axis(m_axis) : nullptr;
  if (!a) return E_FAIL;
  m_grid->writeEnabled();
  if (m_side == 1) a->showLines = !a->showLines;
  else a->showAxis = !a->showAxis;
  return S_OK;
}
