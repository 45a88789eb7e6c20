// Grips: the handles an entity shows for dragging or for a context menu, and the menu items.
//
// The platform asks an entity for its grips, keeps them while the user edits, calls them back and
// deletes them through the virtual destructor; grips therefore come from the runtime allocator
// through the class's own operators. For a picked menu item the platform runs the item's command
// text when it is set, else calls the grip's OnCommand with the item's identifier.
#pragma once

#include <cmath>
#include <cstdint>
#include <new>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrmem.h"

#define IKYOBJECTS "IKyObjects.h"

struct KyPickResult;

struct KyContextMenuItem {
  KyrStringW m_sCaption;
  // The name of a registered command the item runs, or empty.
  KyrStringW m_sCommand;
  UINT m_nCmdId = 0;
  // -1 for none.
  int32_t m_nImage = -1;
  BYTE m_bChecked = 0;
  BYTE m_bEnabled = 1;
  KyrArray<KyContextMenuItem> m_subItems;

  KyContextMenuItem() = default;
  KyContextMenuItem(const wchar_t* caption, const wchar_t* command, BYTE enabled = 1, int32_t image = -1)
      : m_sCaption(caption), m_sCommand(command), m_nImage(image), m_bEnabled(enabled) {}
  KyContextMenuItem(const wchar_t* caption, UINT cmdId, int32_t image = -1)
      : m_sCaption(caption), m_nCmdId(cmdId), m_nImage(image) {}
};

typedef KyrArray<KyContextMenuItem> KyContextMenuItemArray;

// Slots: 0 GetPoint, 1 GetMenu, 2 OnCommand, 3 OnPick (drag update, OnInputPoint), 4 GetMode,
// 5 OnKey, 6 deleting destructor.
class KyGripData {
 public:
  KyGePoint3d m_pnt;
  // A second point that drag rules measure from; kind carries 0x10 while it is set.
  KyGePoint3d m_pntAlt;
  // The owner's code for the grip (index, key or value); grip moves receive it.
  INT_PTR m_id = 0;
  KyrStringW m_sTooltip;
  int32_t m_nKind = 0;
  int32_t m_nShape = 0;
  DWORD m_color = 0xFC000000;
  KyGeVector3d m_vecX;
  KyGeVector3d m_vecZ;
  // Answered by GetPoint; zero unless a grip sets it.
  KyGePoint3d m_pntRef;

  static constexpr int32_t kKindHasAltPoint = 0x10;

  KyGripData()
      : m_pnt(0, 0, 0), m_pntAlt(0, 0, 0), m_vecX(0, 0, 0), m_vecZ(0, 0, 0), m_pntRef(0, 0, 0) {}
  // The X axis is world X turned by angle (radians) about world Z; Z is world Z.
  KyGripData(const KyGePoint3d& point, INT_PTR id, int32_t shape, double angle, int32_t kind,
             const KyGePoint3d* altPoint = nullptr, const wchar_t* tooltip = nullptr, DWORD color = 0xFC000000)
      : KyGripData() {
    m_pnt = point;
    m_id = id;
    m_vecZ = KyGeVector3d(0, 0, 1);
    m_vecX = KyGeVector3d(std::cos(angle), std::sin(angle), 0);
    m_nShape = shape;
    m_nKind = kind;
    if (altPoint) {
      m_pntAlt = *altPoint;
      m_nKind += kKindHasAltPoint;
    }
    if (tooltip) m_sTooltip = tooltip;
    m_color = color;
  }
  KyGripData(const KyGripData&) = default;
  KyGripData& operator=(const KyGripData&) = default;

  virtual KyGePoint3d GetPoint() { return m_pntRef; }
  virtual HRESULT GetMenu(KyContextMenuItemArray& /*items*/) { return E_NOTIMPL; }
  virtual HRESULT OnCommand(UINT /*cmdId*/) { return E_NOTIMPL; }
  // A drag update: grips that follow the cursor take the record's point and answer 0.
  virtual HRESULT OnPick(const KyPickResult& /*drag*/) { return E_NOTIMPL; }
  virtual int32_t GetMode() { return 0; }
  virtual void OnKey(int32_t /*key*/) {}
  virtual ~KyGripData() = default;

  static void* operator new(size_t size) {
    void* p = KyrMem::instance()->alloc(size, IKYOBJECTS, 880, false);
    if (!p) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) {
    if (p) KyrMem::instance()->free(p, IKYOBJECTS, 880, 0);
  }
};

typedef KyrArray<KyGripData*, KyGripData*> KyGripDataArray;

// Deletes every grip of a list the caller owns and empties it.
inline void kyrDeleteGrips(KyGripDataArray& grips) {
  for (int64_t i = 0; i < grips.GetSize(); ++i) delete grips[i];
  grips.RemoveAll();
}
