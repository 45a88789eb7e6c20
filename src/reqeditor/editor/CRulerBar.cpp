#include "editor/CRulerBar.h"

#include <algorithm>
#include <mutex>

#include "editor/CReqedit.h"
#include "editor/ReqStrings.h"
#include "kyui/kyui_resources.h"

namespace {
// The marks' pictures and masks.
constexpr UINT kBitmapIndent = 12020, kBitmapFirstLine = 12022, kBitmapHandle = 12024, kBitmapTab = 12026;

void registerRulerBitmaps() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (UINT id : {kBitmapIndent, kBitmapIndent + 1, kBitmapFirstLine, kBitmapFirstLine + 1})
      kyUiRegisterBitmap(kReqeditorModule, id, 9, 8);
    for (UINT id : {kBitmapHandle, kBitmapHandle + 1}) kyUiRegisterBitmap(kReqeditorModule, id, 9, 6);
    for (UINT id : {kBitmapTab, kBitmapTab + 1}) kyUiRegisterBitmap(kReqeditorModule, id, 6, 6);
  });
}
}  // namespace

CRulerItem::CRulerItem(UINT bitmapId) : m_cx(0), m_cy(0), m_anchor(kCentre) {
  if (bitmapId == 0) return;
  registerRulerBitmaps();
  KyUiResourceScope scope(kReqeditorModule);
  auto mask = std::make_unique<CBitmap>();
  if (mask->LoadBitmap(bitmapId + 1)) m_mask = std::move(mask);
  if (LoadItemBitmap(bitmapId)) {
    BITMAP info{};
    m_image->GetBitmap(&info);
    m_cx = int(info.bmWidth);
    m_cy = int(info.bmHeight);
  }
}

CRulerItem::~CRulerItem() = default;

int CRulerItem::LoadItemBitmap(UINT id) {
  m_image.reset();
  registerRulerBitmaps();
  KyUiResourceScope scope(kReqeditorModule);
  auto image = std::make_unique<CBitmap>();
  if (!image->LoadBitmap(id)) return 0;
  m_image = std::move(image);
  return 1;
}

CComboRulerItem::CComboRulerItem() : CRulerItem(kBitmapHandle), m_inner(kBitmapIndent) {}

RECT CRulerItem::Area() const {
  const int w = m_ruler ? m_ruler->TwipsToPixels(m_position) : m_position * 96 / 1440;
  int x = w;
  if (m_anchor == kCentre)
    x -= m_cx / 2;
  else if (m_anchor != kLeft)
    x -= m_cx;
  return RECT{x, m_top, x + m_cx, m_top + m_cy};
}

bool CRulerItem::HitTest(POINT p) const {
  const RECT r = Area();
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void CRulerItem::SetPosition(int twips) {
  if (twips == m_position) return;
  m_position = twips;
  if (m_ruler && m_ruler->GetSafeHwnd()) m_ruler->Invalidate();
}

void CRulerItem::DragTo(int twips, bool) { SetPosition(std::clamp(twips, m_min, std::max(m_min, m_max))); }

bool CComboRulerItem::HitTest(POINT p) const { return CRulerItem::HitTest(p) || m_inner.HitTest(p); }

bool CComboRulerItem::HitAndLink(POINT p) {
  m_linkedMove = false;
  if (CRulerItem::HitTest(p)) {
    m_linkedMove = true;
    return true;
  }
  return m_inner.HitTest(p);
}

void CComboRulerItem::SetPosition(int twips) {
  if (twips == m_position) return;
  if (m_linkedMove && m_linked) m_linked->SetPosition(m_linked->Position() + twips - m_position);
  CRulerItem::SetPosition(twips);
  m_inner.SetPosition(twips);
}

void CComboRulerItem::DragTo(int twips, bool onRuler) {
  if (!m_linkedMove || !m_linked) return CRulerItem::DragTo(twips, onRuler);
  const int lo = m_position - std::min(m_position - m_min, m_linked->Position() - m_linked->Minimum());
  const int hi = m_position + std::min(m_max - m_position, m_linked->Maximum() - m_linked->Position());
  SetPosition(std::clamp(twips, lo, std::max(lo, hi)));
}

void CComboRulerItem::SetTop(int top) {
  m_inner.SetTop(top);
  CRulerItem::SetTop(top + m_inner.Height());
}

void CComboRulerItem::SetAnchor(int anchor) {
  m_inner.SetAnchor(anchor);
  CRulerItem::SetAnchor(anchor);
}

void CComboRulerItem::AttachRuler(CRulerBar* ruler) {
  m_inner.AttachRuler(ruler);
  CRulerItem::AttachRuler(ruler);
}

void CComboRulerItem::SetRange(int minimum, int maximum) {
  m_inner.SetRange(minimum, maximum);
  CRulerItem::SetRange(minimum, maximum);
}

CRulerBar::CRulerBar() : m_firstLine(kBitmapFirstLine), m_right(kBitmapIndent) {
  m_left.Link(&m_firstLine);
  for (CRulerItem* item : {static_cast<CRulerItem*>(&m_firstLine), static_cast<CRulerItem*>(&m_right),
                           static_cast<CRulerItem*>(&m_left)})
    item->AttachRuler(this);
  for (CTabRulerItem& t : m_tabs) t.AttachRuler(this);
  m_left.SetTop(9);
  m_firstLine.SetTop(-1);
  m_right.SetTop(9);
}

CRulerBar::~CRulerBar() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CRulerBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!CreateEx(0, L"Frame", L"", (style & 0x40FFFF) | WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id))
    return 0;
  for (CTabRulerItem& t : m_tabs) {
    t.SetTop(8);
    t.SetPosition(0);
    t.SetRange(0, 100);
  }
  return 1;
}

SIZE CRulerBar::CalcFixedLayout() const {
  CRect r;
  if (GetSafeHwnd()) GetClientRect(&r);
  return SIZE{r.Width(), kHeight + kTopBorder + kBottomBorder};
}

int CRulerBar::TextWidth() const { return int(m_editorTwips.cx); }
int CRulerBar::ScaleEnd() const { return TextWidth(); }

void CRulerBar::OnUpdateCmdUI() {
  if (m_dragged || !m_editor || !m_editor->GetSafeHwnd()) return;
  CRect client;
  m_editor->GetClientRect(&client);
  const SIZE twips{PixelsToTwips(client.Width()), PixelsToTwips(client.Height())};
  if (twips.cx != m_editorTwips.cx || twips.cy != m_editorTwips.cy || client.right != m_editorRect.right ||
      client.bottom != m_editorRect.bottom) {
    m_editorTwips = twips;
    m_editorRect = client;
    if (GetSafeHwnd()) Invalidate();
  }
  const RulerUnit& unit = CurrentRulerUnit();
  if (unit.twipsPerUnit != m_unit.twipsPerUnit) {
    m_unit = unit;
    if (GetSafeHwnd()) Invalidate();
  }
  PARAFORMAT2 pf;
  pf.cbSize = sizeof(pf);
  m_editor->GetParaFormat(pf);
  m_left.SetPosition(pf.dxStartIndent + pf.dxOffset);
  m_firstLine.SetPosition(pf.dxStartIndent);
  m_right.SetPosition(TextWidth() - pf.dxRightIndent);
  for (int i = 0; i < kRulerTabMarks; ++i)
    m_tabs[size_t(i)].SetPosition(i < pf.cTabCount ? int(pf.rgxTabs[i]) : 0);
  // The editor's text starts where its formatting rectangle does.
  CRect format;
  m_editor->SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  POINT corner{format.left, format.top};
  m_editor->ClientToScreen(&corner);
  if (GetSafeHwnd()) ScreenToClient(&corner);
  if (corner.x != m_leftOffset) {
    m_leftOffset = int(corner.x);
    if (GetSafeHwnd()) Invalidate();
  }
  // The editor wraps its lines to its width and never scrolls sideways.
  const int scroll = 0;
  if (scroll != m_scroll) {
    m_scroll = scroll;
    if (GetSafeHwnd()) Invalidate();
  }
}

std::vector<CRulerBar::Tick> CRulerBar::ScaleTicks() const {
  std::vector<Tick> ticks;
  if (m_unit.twipsPerUnit == 0) return ticks;
  const int w = TextWidth(), e = ScaleEnd();
  const int large = m_unit.largeDivision;
  for (int pos = 1; pos < e; ++pos) {
    if (pos == w) continue;
    if (large > 0 && pos % large == 0) {
      ticks.push_back({pos, 3, pos / m_unit.twipsPerUnit});
    } else if (m_unit.mediumDivision > 0 && pos % m_unit.mediumDivision == 0) {
      ticks.push_back({pos, 2, 0});
    } else if (m_unit.smallDivision > 0 && pos % m_unit.smallDivision == 0) {
      ticks.push_back({pos, 1, 0});
    }
  }
  int last = 0;
  for (const CTabRulerItem& t : m_tabs) last = std::max(last, t.Position());
  for (int pos = last + 720 - last % 720; pos < w; pos += 720) ticks.push_back({pos, 4, 0});
  return ticks;
}

std::array<int, kRulerTabMarks> CRulerBar::Tabs() const {
  std::array<int, kRulerTabMarks> tabs{};
  for (size_t i = 0; i < tabs.size(); ++i) tabs[i] = m_tabs[i].Position();
  return tabs;
}

CRulerItem* CRulerBar::hit(POINT p) {
  if (m_left.HitAndLink(p)) return &m_left;
  if (m_firstLine.HitTest(p)) return &m_firstLine;
  if (m_right.HitTest(p)) return &m_right;
  for (CTabRulerItem& t : m_tabs)
    if (t.HitTest(p)) return &t;
  // A click on an empty place makes a new tab.
  for (CTabRulerItem& t : m_tabs)
    if (t.Position() == 0) return &t;
  return nullptr;
}

void CRulerBar::beginDrag(CRulerItem* item) {
  m_dragged = item;
  ::SetCapture(GetSafeHwnd());
  const int e = ScaleEnd();
  m_left.SetRange(0, m_right.Position());
  m_firstLine.SetRange(0, m_right.Position());
  m_right.SetRange(std::max(m_left.Position(), m_firstLine.Position()), e);
  for (CTabRulerItem& t : m_tabs) t.SetRange(0, e);
}

void CRulerBar::moveTo(POINT p) {
  if (!m_dragged) return;
  const int endPx = TwipsToPixels(ScaleEnd());
  const int x = int(p.x) + m_scroll - m_leftOffset, y = int(p.y) - kTopBorder;
  const bool onRuler = x >= 0 && x <= endPx && y >= 0 && y < kHeight;
  const int twips = PixelsToTwips(x);
  m_dragged->DragTo(SnapToStep(twips, m_unit.minMove), onRuler);
}

void CRulerBar::endDrag(POINT p) {
  moveTo(p);
  ::ReleaseCapture();
  if (!m_editor) {
    m_dragged = nullptr;
    return;
  }
  RulerMarks marks;
  marks.firstLine = m_firstLine.Position();
  marks.left = m_left.Position();
  marks.right = m_right.Position();
  marks.tabs = Tabs();
  PARAFORMAT2 pf = marks.MakeParaFormat(TextWidth());
  m_dragged = nullptr;
  m_editor->SetParagraphFormat(pf);
  OnUpdateCmdUI();
}

LRESULT CRulerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN: {
      const POINT r{p.x + m_scroll - m_leftOffset, p.y - kTopBorder};
      if (CRulerItem* item = hit(r)) {
        beginDrag(item);
        moveTo(p);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (::GetCapture() == GetSafeHwnd()) moveTo(p);
      return 0;
    case WM_LBUTTONUP:
      if (::GetCapture() == GetSafeHwnd() && m_dragged) endDrag(p);
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
