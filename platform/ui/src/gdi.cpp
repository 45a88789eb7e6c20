// Bitmaps, image lists and menus: numbers and items, counted while they live.
#include <algorithm>
#include <mutex>
#include <set>

#include "kyui/kyui_driver.h"
#include "kyui_internal.h"
#include "kyui/kyui_resources.h"

struct KyUiImageListData {
  int cx = 16, cy = 16;
  int count = 0;
};
struct KyUiMenuData {
  struct Item {
    UINT flags = 0;
    UINT_PTR id = 0;
    std::wstring text;
    HMENU sub = nullptr;
  };
  std::vector<Item> items;
  std::unique_ptr<CMenu> wrapper;
};

namespace {
std::mutex gLiveMutex;
std::set<const void*>& live() {
  static std::set<const void*> s;
  return s;
}
void addLive(const void* p) {
  std::lock_guard lock(gLiveMutex);
  live().insert(p);
}
bool isLive(const void* p) {
  std::lock_guard lock(gLiveMutex);
  return p && live().count(p);
}
void removeLive(const void* p) {
  std::lock_guard lock(gLiveMutex);
  live().erase(p);
}
}  // namespace

HBITMAP kyUiNewBitmap(UINT id, int width, int height) {
  auto* b = new KyUiGdiObject{1, id, width, height};
  addLive(b);
  kyUiGdiCreated();
  return b;
}

void kyUiDeleteBitmap(HBITMAP b) {
  if (!isLive(b)) return;
  removeLive(b);
  delete b;
  kyUiGdiDestroyed();
}

// ---- CGdiObject, CBitmap ----
CGdiObject::~CGdiObject() { DeleteObject(); }
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  if (!isLive(h)) return FALSE;
  removeLive(h);
  delete h;
  kyUiGdiDestroyed();
  return TRUE;
}
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  return TRUE;
}
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}
BOOL CBitmap::LoadBitmap(UINT id) {
  SIZE size{};
  if (m_hObject || !kyUiFindBitmap(id, &size)) return FALSE;
  m_hObject = kyUiNewBitmap(id, size.cx, size.cy);
  return TRUE;
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT, const void*) {
  if (m_hObject || width < 0 || height < 0) return FALSE;
  m_hObject = kyUiNewBitmap(0, width, height);
  return TRUE;
}
int CBitmap::GetBitmap(BITMAP* info) const {
  if (!info || !isLive(m_hObject)) return 0;
  *info = BITMAP{0, m_hObject->width, m_hObject->height, m_hObject->width * 4, 1, 32, nullptr};
  return int(sizeof(BITMAP));
}

// ---- CImageList ----
CImageList::~CImageList() { DeleteImageList(); }
BOOL CImageList::Create(int cx, int cy, UINT, int initial, int) {
  if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
  m_hImageList = new KyUiImageListData{cx, cy, 0};
  (void)initial;
  addLive(m_hImageList);
  kyUiGdiCreated();
  return TRUE;
}
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF) {
  SIZE size{};
  if (!kyUiFindBitmap(bitmapId, &size) || cx <= 0) return FALSE;
  if (!Create(cx, size.cy, ILC_COLOR32 | ILC_MASK, 0, grow)) return FALSE;
  m_hImageList->count = size.cx / cx;
  return TRUE;
}
int CImageList::Add(CBitmap* bitmap, CBitmap*) {
  if (!isLive(m_hImageList) || !bitmap || !isLive(bitmap->m_hObject)) return -1;
  const int added = std::max(1, bitmap->m_hObject->width / std::max(1, m_hImageList->cx));
  const int first = m_hImageList->count;
  m_hImageList->count += added;
  return first;
}
int CImageList::Add(CBitmap* bitmap, COLORREF) { return Add(bitmap, static_cast<CBitmap*>(nullptr)); }
int CImageList::Add(HICON icon) {
  if (!isLive(m_hImageList) || !icon) return -1;
  return m_hImageList->count++;
}
BOOL CImageList::Remove(int image) {
  if (!isLive(m_hImageList)) return FALSE;
  if (image == -1) {
    m_hImageList->count = 0;
    return TRUE;
  }
  if (image < 0 || image >= m_hImageList->count) return FALSE;
  --m_hImageList->count;
  return TRUE;
}
BOOL CImageList::Replace(int image, HICON icon) {
  return isLive(m_hImageList) && icon && image >= 0 && image < m_hImageList->count;
}
int CImageList::GetImageCount() const { return isLive(m_hImageList) ? m_hImageList->count : 0; }
BOOL CImageList::SetImageCount(UINT count) {
  if (!isLive(m_hImageList)) return FALSE;
  m_hImageList->count = int(count);
  return TRUE;
}
BOOL CImageList::GetIconSize(int* cx, int* cy) const {
  if (!isLive(m_hImageList) || !cx || !cy) return FALSE;
  *cx = m_hImageList->cx;
  *cy = m_hImageList->cy;
  return TRUE;
}
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  if (!isLive(h)) return FALSE;
  removeLive(h);
  delete h;
  kyUiGdiDestroyed();
  return TRUE;
}

// ---- menus ----
namespace {
KyUiMenuData* menu(HMENU h) { return isLive(h) ? h : nullptr; }
// The item with a command (searching submenus) or at a position.
bool locate(HMENU h, UINT position, UINT flags, KyUiMenuData** owner, size_t* index) {
  KyUiMenuData* m = menu(h);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    if (position >= m->items.size()) return false;
    *owner = m;
    *index = position;
    return true;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    const auto& it = m->items[i];
    if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.id == position) {
      *owner = m;
      *index = i;
      return true;
    }
    if ((it.flags & MF_POPUP) && locate(it.sub, position, flags, owner, index)) return true;
  }
  return false;
}
KyUiMenuData::Item makeItem(UINT flags, UINT_PTR id, LPCTSTR text) {
  KyUiMenuData::Item it;
  it.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    it.sub = menu(reinterpret_cast<HMENU>(id));
  } else {
    it.id = id;
  }
  if (!(flags & (MF_SEPARATOR | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}
}  // namespace

HMENU CreatePopupMenu() {
  auto* m = new KyUiMenuData;
  addLive(m);
  kyUiMenuCreated();
  return m;
}
BOOL DestroyMenu(HMENU h) {
  KyUiMenuData* m = menu(h);
  if (!m) return FALSE;
  removeLive(m);
  for (auto& it : m->items)
    if (it.sub) DestroyMenu(it.sub);
  if (m->wrapper) m->wrapper->m_hMenu = nullptr;
  delete m;
  kyUiMenuDestroyed();
  return TRUE;
}
BOOL AppendMenuW(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  KyUiMenuData* m = menu(h);
  if (!m) return FALSE;
  if ((flags & MF_POPUP) && !menu(reinterpret_cast<HMENU>(id))) return FALSE;
  m->items.push_back(makeItem(flags, id, text));
  return TRUE;
}

CMenu::~CMenu() { DestroyMenu(); }
BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = ::CreatePopupMenu();
  return TRUE;
}
BOOL CMenu::DestroyMenu() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  if (KyUiMenuData* m = menu(h); m && m->wrapper.get() == this) {
    (void)m->wrapper.release();  // a wrapper never destroys its menu
    return FALSE;
  }
  return ::DestroyMenu(h);
}
BOOL CMenu::Attach(HMENU h) {
  if (m_hMenu || !menu(h)) return FALSE;
  m_hMenu = h;
  return TRUE;
}
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}
CMenu* CMenu::FromHandle(HMENU h) {
  KyUiMenuData* m = menu(h);
  if (!m) return nullptr;
  if (!m->wrapper) {
    m->wrapper = std::make_unique<CMenu>();
    m->wrapper->m_hMenu = h;
  }
  return m->wrapper.get();
}
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) { return AppendMenuW(m_hMenu, flags, id, text); }
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
  KyUiMenuData* m = menu(m_hMenu);
  if (!m) return FALSE;
  if ((flags & MF_POPUP) && !menu(reinterpret_cast<HMENU>(id))) return FALSE;
  size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (position != 0xFFFFFFFFu) at = std::min<size_t>(position, m->items.size());
  } else {
    KyUiMenuData* owner = nullptr;
    size_t index = 0;
    if (locate(m_hMenu, position, MF_BYCOMMAND, &owner, &index)) {
      owner->items.insert(owner->items.begin() + long(index), makeItem(flags, id, text));
      return TRUE;
    }
  }
  m->items.insert(m->items.begin() + long(at), makeItem(flags, id, text));
  return TRUE;
}
BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  if (!locate(m_hMenu, position, flags, &owner, &index)) return FALSE;
  HMENU sub = owner->items[index].sub;
  owner->items.erase(owner->items.begin() + long(index));
  if (sub) ::DestroyMenu(sub);
  return TRUE;
}
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  if (!locate(m_hMenu, position, flags, &owner, &index)) return FALSE;
  owner->items[index] = makeItem(flags, id, text);
  return TRUE;
}
UINT CMenu::CheckMenuItem(UINT id, UINT check) {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  if (!locate(m_hMenu, id, check, &owner, &index)) return 0xFFFFFFFFu;
  UINT& f = owner->items[index].flags;
  const UINT old = f & MF_CHECKED;
  f = (f & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}
UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  if (!locate(m_hMenu, id, enable, &owner, &index)) return 0xFFFFFFFFu;
  UINT& f = owner->items[index].flags;
  const UINT old = f & (MF_GRAYED | MF_DISABLED);
  f = (f & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
  KyUiMenuData* m = menu(m_hMenu);
  if (!m) return FALSE;
  bool found = false;
  for (UINT i = first; i <= last; ++i) {
    KyUiMenuData* owner = nullptr;
    size_t index = 0;
    if (!locate(m_hMenu, i, flags, &owner, &index)) continue;
    UINT& f = owner->items[index].flags;
    f = i == item ? (f | MF_CHECKED) : (f & ~MF_CHECKED);
    found = found || i == item;
  }
  return found;
}
BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  if (!locate(m_hMenu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &owner, &index)) return FALSE;
  for (auto& it : owner->items) it.flags &= ~MF_DEFAULT;
  owner->items[index].flags |= MF_DEFAULT;
  return TRUE;
}
UINT CMenu::GetMenuState(UINT id, UINT flags) const {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  if (!locate(m_hMenu, id, flags, &owner, &index)) return 0xFFFFFFFFu;
  return owner->items[index].flags;
}
int CMenu::GetMenuItemCount() const {
  KyUiMenuData* m = menu(m_hMenu);
  return m ? int(m->items.size()) : -1;
}
UINT CMenu::GetMenuItemID(int position) const {
  KyUiMenuData* m = menu(m_hMenu);
  if (!m || position < 0 || position >= int(m->items.size())) return 0;
  const auto& it = m->items[size_t(position)];
  if (it.flags & MF_POPUP) return 0xFFFFFFFFu;
  return (it.flags & MF_SEPARATOR) ? 0 : UINT(it.id);
}
int CMenu::GetMenuString(UINT id, CString& text, UINT flags) const {
  KyUiMenuData* owner = nullptr;
  size_t index = 0;
  text.Empty();
  if (!locate(m_hMenu, id, flags, &owner, &index)) return 0;
  text = owner->items[index].text;
  return text.GetLength();
}
CMenu* CMenu::GetSubMenu(int position) const {
  KyUiMenuData* m = menu(m_hMenu);
  if (!m || position < 0 || position >= int(m->items.size())) return nullptr;
  return FromHandle(m->items[size_t(position)].sub);
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int, int, int, HWND owner, LPCRECT) {
  KyUiDriver& driver = KyUiDriver::instance();
  if (!menu(h)) return FALSE;
  if (IsWindow(owner) && !(flags & TPM_NONOTIFY)) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(h), 0);
  UINT command = 0;
  int line = 0;
  if (!driver.takeMenuAnswer(&command, &line) || command == 0) return FALSE;
  KyUiMenuData* itemOwner = nullptr;
  size_t index = 0;
  if (!menu(h) || !locate(h, command, MF_BYCOMMAND, &itemOwner, &index)) {
    driver.reportError(line, "@menu: the menu has no command " + std::to_string(command));
    driver.raise();
    return FALSE;
  }
  if (itemOwner->items[index].flags & (MF_GRAYED | MF_DISABLED)) {
    driver.reportError(line, "@menu: command " + std::to_string(command) + " is disabled");
    driver.raise();
    return FALSE;
  }
  if (flags & TPM_RETURNCMD) return BOOL(command);
  PostMessage(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return TRUE;
}
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
