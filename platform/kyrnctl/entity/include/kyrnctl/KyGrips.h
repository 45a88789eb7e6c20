// Ready-made grips of the platform: a side flip, an arrow-kind menu and an add-leader drag grip.
#pragma once

#include "kyrnctl/IKyArrowsExtension.h"
#include "kytyp/IKyEntity.h"
#include "kyrcore/KyGripData.h"

// Kind and shape codes of the ready-made grips.
constexpr int32_t kKyGripKind_Menu = 1;
constexpr int32_t kKyGripKind_Click = 2;
constexpr int32_t kKyGripKind_Drag = 4;
constexpr int32_t kKyGripShape_Menu = 3;
constexpr int32_t kKyGripShape_Mirror = 6;
constexpr DWORD kKyGripColor_Module = 0xFFBF00;

// A click flips a side of the entity: the entity's moveGrips receives this grip with a zero
// offset, so its owner data tells which side.
class KyGripMirror : public KyGripData {
 public:
  KyGripMirror(const KyGePoint3d& point, INT_PTR ownerData, IKyEntity* entity, double angle,
               const wchar_t* tooltip = nullptr);
  HRESULT OnCommand(UINT cmdId) override;
  // The flip itself, as a click does it.
  HRESULT Flip();

  MObjPtr<IKyEntity> m_pEntity;
};

// A menu of the arrow kinds the symbol offers; the chosen kind goes to its leader.
class KyGripArrowMenu : public KyGripData {
 public:
  // Menu command ids are this base plus the arrow kind.
  static constexpr UINT kCmdBase = 0x7100;

  KyGripArrowMenu(const KyGePoint3d& point, IKyArrowsExtension* arrows, int32_t leader);
  HRESULT GetMenu(KyContextMenuItemArray& items) override;
  HRESULT OnCommand(UINT cmdId) override;

  MComQIPtr<IKyArrowsExtension, &IID_IKyArrowsExtension> m_pArrows;
  int32_t m_nLeader;
};

// Dragging it adds a leader from the base point; the symbol's moveGrips receives its owner value.
class KyGripBLAddLeader : public KyGripData {
 public:
  KyGripBLAddLeader(const KyGePoint3d& point, INT_PTR ownerValue, const KyGePoint3d& basePoint);
  // Follows the cursor.
  HRESULT OnPick(const KyPickResult& drag) override;
};

// The English names of the arrow kinds 0 to 5; null for other kinds.
const wchar_t* kyrArrowKindName(int32_t kind);
