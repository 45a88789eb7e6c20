// The tree control: items with parents and siblings, selection and expansion with their TVN_ notifications.
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_resources.h"

namespace {
KyUiTreeData* tv(HWND w) { return kyUiData<KyUiTreeData>(w); }
int stateImage(UINT state) { return int((state & 0xF000) >> 12); }
KyUiTreeItem* item(HWND tree, HTREEITEM h) {
  KyUiTreeData* d = tv(tree);
  if (!d || !h || !d->live.count(h)) return nullptr;
  return h;
}
void fillTvItem(TVITEMW& out, HTREEITEM h) {
  out = TVITEMW{};
  if (!h) return;
  out.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  out.hItem = h;
  out.state = h->state;
  out.lParam = h->data;
}
int indexIn(const KyUiTreeItem* parent, const KyUiTreeItem* child) {
  for (size_t i = 0; i < parent->children.size(); ++i)
    if (parent->children[i].get() == child) return int(i);
  return -1;
}
void deleteSubtree(HWND tree, KyUiTreeItem* it) {
  while (!it->children.empty()) {
    deleteSubtree(tree, it->children.back().get());
    if (!tv(tree)) return;
    it->children.pop_back();
  }
  KyUiTreeData* d = tv(tree);
  if (!d || it == &d->root) return;
  NMTREEVIEWW nm{};
  fillTvItem(nm.itemOld, it);
  kyUiNotify(tree, &nm.hdr, TVN_DELETEITEMW);
  d = tv(tree);
  if (!d) return;
  d->live.erase(it);
  if (d->selected == it) d->selected = nullptr;
}
}  // namespace

// ---- CTreeCtrl ----
bool kyUiTreeSelect(HWND tree, HTREEITEM h, UINT action) {
  KyUiTreeData* d = tv(tree);
  if (!d || (h && !item(tree, h))) return false;
  if (d->selected == h) return true;
  NMTREEVIEWW nm{};
  nm.action = action;
  fillTvItem(nm.itemOld, d->selected);
  fillTvItem(nm.itemNew, h);
  if (kyUiNotify(tree, &nm.hdr, TVN_SELCHANGINGW)) return false;
  d = tv(tree);
  if (!d || (h && !item(tree, h))) return false;
  if (d->selected && item(tree, d->selected)) d->selected->state &= ~TVIS_SELECTED;
  d->selected = h;
  if (h) h->state |= TVIS_SELECTED;
  fillTvItem(nm.itemNew, h);
  kyUiNotify(tree, &nm.hdr, TVN_SELCHANGEDW);
  return true;
}
bool kyUiTreeExpandByUser(HWND tree, HTREEITEM h) {
  if (!item(tree, h)) return false;
  if (h->state & TVIS_EXPANDED) return true;
  NMTREEVIEWW nm{};
  nm.action = TVE_EXPAND;
  fillTvItem(nm.itemNew, h);
  if (kyUiNotify(tree, &nm.hdr, TVN_ITEMEXPANDINGW)) return false;
  if (!item(tree, h)) return false;
  h->state |= TVIS_EXPANDED;
  fillTvItem(nm.itemNew, h);
  kyUiNotify(tree, &nm.hdr, TVN_ITEMEXPANDEDW);
  return true;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_TREEVIEW, L"", style, rect, parent, id);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPWSTR>(text);
  return InsertItem(&ins);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = const_cast<LPWSTR>(text);
  ins.item.iImage = image;
  ins.item.iSelectedImage = selectedImage;
  return InsertItem(&ins);
}
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTW* ins) {
  KyUiTreeData* d = tv(m_hWnd);
  if (!d || !ins) return nullptr;
  KyUiTreeItem* parent = (!ins->hParent || ins->hParent == TVI_ROOT) ? &d->root : item(m_hWnd, ins->hParent);
  if (!parent) return nullptr;
  auto made = std::make_unique<KyUiTreeItem>();
  const TVITEMW& in = ins->item;
  if ((in.mask & TVIF_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACKW) made->text = in.pszText;
  if (in.mask & TVIF_PARAM) made->data = in.lParam;
  if (in.mask & TVIF_IMAGE) made->image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) made->selectedImage = in.iSelectedImage;
  if (m_hWnd->style & TVS_CHECKBOXES) made->state = INDEXTOSTATEIMAGEMASK(1);
  if (in.mask & TVIF_STATE) made->state = (made->state & ~in.stateMask) | (in.state & in.stateMask & ~TVIS_SELECTED);
  made->parent = parent;
  auto& kids = parent->children;
  size_t at = kids.size();
  if (ins->hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (ins->hInsertAfter == TVI_SORT) {
    at = 0;
    while (at < kids.size() && lstrcmpiW(kids[at]->text.c_str(), made->text.c_str()) <= 0) ++at;
  } else if (ins->hInsertAfter && ins->hInsertAfter != TVI_LAST) {
    const int i = indexIn(parent, ins->hInsertAfter);
    if (i >= 0) at = size_t(i) + 1;
  }
  HTREEITEM h = made.get();
  kids.insert(kids.begin() + long(at), std::move(made));
  d->live.insert(h);
  return h;
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM h) {
  KyUiTreeData* d = tv(m_hWnd);
  if (!d) return FALSE;
  if (h == TVI_ROOT || !h) return DeleteAllItems();
  if (!item(m_hWnd, h)) return FALSE;
  KyUiTreeItem* parent = h->parent;
  deleteSubtree(m_hWnd, h);
  if (!tv(m_hWnd)) return FALSE;
  const int i = indexIn(parent, h);
  if (i >= 0) parent->children.erase(parent->children.begin() + i);
  return TRUE;
}
BOOL CTreeCtrl::DeleteAllItems() {
  KyUiTreeData* d = tv(m_hWnd);
  if (!d) return FALSE;
  deleteSubtree(m_hWnd, &d->root);
  return TRUE;
}
HTREEITEM CTreeCtrl::GetRootItem() const {
  KyUiTreeData* d = tv(m_hWnd);
  return d && !d->root.children.empty() ? d->root.children.front().get() : nullptr;
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM h) const {
  KyUiTreeData* d = tv(m_hWnd);
  KyUiTreeItem* it = (h == TVI_ROOT || !h) ? (d ? &d->root : nullptr) : item(m_hWnd, h);
  return it && !it->children.empty() ? it->children.front().get() : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM h) const {
  if (!item(m_hWnd, h)) return nullptr;
  const int i = indexIn(h->parent, h);
  return i >= 0 && size_t(i) + 1 < h->parent->children.size() ? h->parent->children[size_t(i) + 1].get() : nullptr;
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM h) const {
  if (!item(m_hWnd, h)) return nullptr;
  const int i = indexIn(h->parent, h);
  return i > 0 ? h->parent->children[size_t(i) - 1].get() : nullptr;
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM h) const {
  KyUiTreeData* d = tv(m_hWnd);
  if (!item(m_hWnd, h) || h->parent == &d->root) return nullptr;
  return h->parent;
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM h, UINT code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(h);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(h);
    case TVGN_PARENT: return GetParentItem(h);
    case TVGN_CHILD: return GetChildItem(h);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
  KyUiTreeData* d = tv(m_hWnd);
  return d ? d->selected : nullptr;
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM h) const { return item(m_hWnd, h) && !h->children.empty(); }
UINT CTreeCtrl::GetCount() const {
  KyUiTreeData* d = tv(m_hWnd);
  return d ? UINT(d->live.size()) : 0;
}
BOOL CTreeCtrl::SelectItem(HTREEITEM h) { return kyUiTreeSelect(m_hWnd, h, TVC_UNKNOWN); }
CString CTreeCtrl::GetItemText(HTREEITEM h) const { return item(m_hWnd, h) ? CString(h->text) : CString(); }
BOOL CTreeCtrl::SetItemText(HTREEITEM h, LPCTSTR text) {
  if (!item(m_hWnd, h)) return FALSE;
  h->text = text ? text : L"";
  return TRUE;
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM h) const { return item(m_hWnd, h) ? DWORD_PTR(h->data) : 0; }
BOOL CTreeCtrl::SetItemData(HTREEITEM h, DWORD_PTR data) {
  if (!item(m_hWnd, h)) return FALSE;
  h->data = LPARAM(data);
  return TRUE;
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM h, int& image, int& selectedImage) const {
  if (!item(m_hWnd, h)) return FALSE;
  image = h->image;
  selectedImage = h->selectedImage;
  return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM h, int image, int selectedImage) {
  if (!item(m_hWnd, h)) return FALSE;
  h->image = image;
  h->selectedImage = selectedImage;
  return TRUE;
}
UINT CTreeCtrl::GetItemState(HTREEITEM h, UINT mask) const { return item(m_hWnd, h) ? h->state & mask : 0; }
BOOL CTreeCtrl::SetItemState(HTREEITEM h, UINT state, UINT mask) {
  if (!item(m_hWnd, h)) return FALSE;
  if (mask & TVIS_SELECTED) {
    if (state & TVIS_SELECTED) SelectItem(h);
    else if (GetSelectedItem() == h) SelectItem(nullptr);
    mask &= ~TVIS_SELECTED;
  }
  if (!item(m_hWnd, h)) return FALSE;
  h->state = (h->state & ~mask) | (state & mask);
  return TRUE;
}
BOOL CTreeCtrl::GetItem(TVITEMW* info) const {
  if (!info || !item(m_hWnd, info->hItem)) return FALSE;
  HTREEITEM h = info->hItem;
  if ((info->mask & TVIF_TEXT) && info->pszText && info->cchTextMax > 0) lstrcpynW(info->pszText, h->text.c_str(), info->cchTextMax);
  if (info->mask & TVIF_PARAM) info->lParam = h->data;
  if (info->mask & TVIF_STATE) info->state = h->state & (info->stateMask ? info->stateMask : 0xFFFFFFFFu);
  if (info->mask & TVIF_IMAGE) info->iImage = h->image;
  if (info->mask & TVIF_SELECTEDIMAGE) info->iSelectedImage = h->selectedImage;
  if (info->mask & TVIF_CHILDREN) info->cChildren = h->children.empty() ? 0 : 1;
  return TRUE;
}
BOOL CTreeCtrl::SetItem(TVITEMW* info) {
  if (!info || !item(m_hWnd, info->hItem)) return FALSE;
  HTREEITEM h = info->hItem;
  if ((info->mask & TVIF_TEXT) && info->pszText && info->pszText != LPSTR_TEXTCALLBACKW) h->text = info->pszText;
  if (info->mask & TVIF_PARAM) h->data = info->lParam;
  if (info->mask & TVIF_IMAGE) h->image = info->iImage;
  if (info->mask & TVIF_SELECTEDIMAGE) h->selectedImage = info->iSelectedImage;
  if (info->mask & TVIF_STATE) return SetItemState(h, info->state, info->stateMask);
  return TRUE;
}
BOOL CTreeCtrl::Expand(HTREEITEM h, UINT code) {
  if (!item(m_hWnd, h)) return FALSE;
  const bool open = code == TVE_EXPAND || (code == TVE_TOGGLE && !(h->state & TVIS_EXPANDED));
  if (open) h->state |= TVIS_EXPANDED;
  else h->state &= ~TVIS_EXPANDED;
  return TRUE;
}
BOOL CTreeCtrl::GetCheck(HTREEITEM h) const { return stateImage(GetItemState(h, TVIS_STATEIMAGEMASK)) == 2; }
BOOL CTreeCtrl::SetCheck(HTREEITEM h, BOOL check) {
  return SetItemState(h, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}
BOOL CTreeCtrl::SortChildren(HTREEITEM h) {
  KyUiTreeData* d = tv(m_hWnd);
  KyUiTreeItem* it = (h == TVI_ROOT || !h) ? (d ? &d->root : nullptr) : item(m_hWnd, h);
  if (!it) return FALSE;
  std::stable_sort(it->children.begin(), it->children.end(),
                   [](const auto& a, const auto& b) { return lstrcmpiW(a->text.c_str(), b->text.c_str()) < 0; });
  return TRUE;
}
CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  KyUiTreeData* d = tv(m_hWnd);
  if (!d || kind < 0 || kind > 2) return nullptr;
  CImageList* old = d->lists[kind];
  d->lists[kind] = list;
  return old;
}
CImageList* CTreeCtrl::GetImageList(int kind) const {
  KyUiTreeData* d = tv(m_hWnd);
  return d && kind >= 0 && kind <= 2 ? d->lists[kind] : nullptr;
}
BOOL CTreeCtrl::KyUiIsItem(HTREEITEM h) const { return item(m_hWnd, h) != nullptr; }

