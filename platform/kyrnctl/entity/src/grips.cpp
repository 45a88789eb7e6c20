// The ready-made grips.
#include "kyrnctl/KyGrips.h"

#include "kytyp/KyGeometryParam.h"
#include "kytyp/kyrGeomPrims.h"

KyGripMirror::KyGripMirror(const KyGePoint3d& point, INT_PTR ownerData, IKyEntity* entity, double angle,
                           const wchar_t* tooltip)
    : KyGripData(point, ownerData, kKyGripShape_Mirror, angle, kKyGripKind_Click, nullptr, tooltip,
                 kKyGripColor_Module),
      m_pEntity(entity) {}

HRESULT KyGripMirror::Flip() {
  IKyEntity* entity = m_pEntity;
  if (!entity) return E_UNEXPECTED;
  KyGripDataArray grips;
  grips.Add(this);
  entity->writeEnabled();
  return entity->moveGrips(grips, KyGeVector3d(0, 0, 0), 0);
}

HRESULT KyGripMirror::OnCommand(UINT) { return Flip(); }

KyGripArrowMenu::KyGripArrowMenu(const KyGePoint3d& point, IKyArrowsExtension* arrows, int32_t leader)
    : KyGripData(point, 0, kKyGripShape_Menu, 0.0, kKyGripKind_Menu, nullptr, nullptr, kKyGripColor_Module),
      m_pArrows(arrows),
      m_nLeader(leader) {}

HRESULT KyGripArrowMenu::GetMenu(KyContextMenuItemArray& items) {
  IKyArrowsExtension* arrows = m_pArrows;
  if (!arrows) return E_UNEXPECTED;
  const int32_t* kinds = nullptr;
  int32_t count = 0;
  HRESULT hr = arrows->GetAllowedArrows(kinds, count);
  if (FAILED(hr)) return hr;
  if (!kinds || count <= 0) return S_FALSE;
  for (int32_t i = 0; i < count; ++i) {
    const wchar_t* name = kyrArrowKindName(kinds[i]);
    if (!name || kinds[i] < 0) continue;
    items.Add(KyContextMenuItem(name, kCmdBase + UINT(kinds[i])));
  }
  return S_OK;
}

HRESULT KyGripArrowMenu::OnCommand(UINT cmdId) {
  IKyArrowsExtension* arrows = m_pArrows;
  if (!arrows) return E_UNEXPECTED;
  if (cmdId < kCmdBase || !kyrArrowKindName(int32_t(cmdId - kCmdBase))) return E_INVALIDARG;
  return arrows->SetArrow(int32_t(cmdId - kCmdBase), m_nLeader);
}

KyGripBLAddLeader::KyGripBLAddLeader(const KyGePoint3d& point, INT_PTR ownerValue, const KyGePoint3d& basePoint)
    : KyGripData(point, ownerValue, 0, 0.0, kKyGripKind_Drag, &basePoint, nullptr, kKyGripColor_Module) {}

HRESULT KyGripBLAddLeader::OnPick(const KyPickResult& drag) {
  m_pnt = drag.m_point;
  return S_OK;
}

// Names follow the drawing codes of KYR_ARROW, the values leaders store and draw with.
const wchar_t* kyrArrowKindName(int32_t kind) {
  switch (kind) {
    case kArrowClosed: return L"Closed";
    case kArrowOpen: return L"Open";
    case kArrowDot: return L"Dot";
    case kArrowTick: return L"Tick";
    case kArrowNone: return L"None";
    case kArrowFilled: return L"Filled";
    case kArrowSmallDot: return L"Small dot";
    case kArrowOblique: return L"Oblique";
    case kArrowOpen30: return L"Open 30";
    case kArrowIntegral: return L"Integral";
    case kArrowBox: return L"Box";
    default: return nullptr;
  }
}
