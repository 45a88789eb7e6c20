// The ruler over the requirements editor: a scale in the current unit, the indents and tab stops of
// the paragraph at the caret, dragged with the mouse and written back as one paragraph format.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "editor/RulerMarks.h"
#include "editor/RulerUnits.h"
#include "kyui/kyui.h"

class CReqedit;
class CRulerBar;

// One mark of the ruler; positions in twips.
class CRulerItem {
 public:
  enum Anchor { kLeft = 0, kCentre = 6, kRight = 1 };
  CRulerItem(int width, int height, int anchor = kCentre) : m_cx(width), m_cy(height), m_anchor(anchor) {}
  // The mark's picture from the module's bitmap (its mask the next number) and its size from the
  // picture; 0 for none: no picture and no size.
  explicit CRulerItem(UINT bitmapId = 0);
  virtual ~CRulerItem();
  CRulerItem(const CRulerItem&) = delete;
  CRulerItem& operator=(const CRulerItem&) = delete;
  // Replaces the picture by the bitmap; 1 when it was loaded.
  int LoadItemBitmap(UINT id);
  bool HasBitmaps() const { return m_image != nullptr || m_mask != nullptr; }

  virtual bool HitTest(POINT p) const;
  virtual void SetPosition(int twips);
  virtual void DragTo(int twips, bool onRuler);
  virtual void SetTop(int top) { m_top = top; }
  virtual void SetAnchor(int anchor) { m_anchor = anchor; }
  virtual void AttachRuler(CRulerBar* ruler) { m_ruler = ruler; }
  virtual void SetRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
  }
  int Position() const { return m_position; }
  int Minimum() const { return m_min; }
  int Maximum() const { return m_max; }
  int Top() const { return m_top; }
  int Height() const { return m_cy; }
  // The mark's rectangle in ruler pixels.
  RECT Area() const;

 protected:
  int m_cx, m_cy, m_anchor;
  int m_top = 0, m_position = 0, m_min = 0, m_max = 0;
  CRulerBar* m_ruler = nullptr;
  std::unique_ptr<CBitmap> m_image, m_mask;
};

// A tab stop: position 0 is an unused slot, neither drawn nor hit; dragged off the ruler it empties.
class CTabRulerItem : public CRulerItem {
 public:
  CTabRulerItem() : CRulerItem(6, 6, kLeft) {}
  bool HitTest(POINT p) const override { return m_position != 0 && CRulerItem::HitTest(p); }
  void DragTo(int twips, bool onRuler) override { CRulerItem::DragTo(onRuler ? twips : 0, onRuler); }
};

// The left indent: an inner mark and a handle below it; the handle also moves the first-line mark.
class CComboRulerItem : public CRulerItem {
 public:
  CComboRulerItem();
  bool HitTest(POINT p) const override;
  void SetPosition(int twips) override;
  void DragTo(int twips, bool onRuler) override;
  void SetTop(int top) override;
  void SetAnchor(int anchor) override;
  void AttachRuler(CRulerBar* ruler) override;
  void SetRange(int minimum, int maximum) override;
  void Link(CRulerItem* firstLine) { m_linked = firstLine; }
  // Clears the linked-move flag; a hit on the handle sets it.
  bool HitAndLink(POINT p);
  bool LinkedMove() const { return m_linkedMove; }

 private:
  CRulerItem m_inner;
  CRulerItem* m_linked = nullptr;
  bool m_linkedMove = false;
  friend class CRulerBar;
};

class CRulerBar : public CWnd {
 public:
  static constexpr int kTopBorder = 4, kBottomBorder = 6, kHeight = 17;

  CRulerBar();
  ~CRulerBar() override;
  // A child of the parent; 0 when the window cannot be made.
  int Create(CWnd* parent, DWORD style, UINT id);
  using CWnd::Create;
  // The editor the ruler serves.
  void SetEditor(CReqedit* editor) { m_editor = editor; }
  // Refreshes the unit, the editor's extent and the marks from the paragraph at the caret; nothing
  // while a mark is dragged.
  void OnUpdateCmdUI();
  // Height of the bar with its borders.
  SIZE CalcFixedLayout() const;

  int PixelsToTwips(int px) const { return int((long long)px * 1440 / m_ppi); }
  int TwipsToPixels(int tw) const { return int(((long long)tw * m_ppi + 720) / 1440); }
  int LeftOffset() const { return m_leftOffset; }
  int HorizontalScroll() const { return m_scroll; }
  int PixelsPerInch() const { return m_ppi; }
  int TextWidth() const;
  int ScaleEnd() const;
  const RulerUnit& Unit() const { return m_unit; }

  // The scale as painted: positions of small (1), middle (2) ticks and numbers (3), and the default
  // tab ticks (4) after the last tab.
  struct Tick {
    int twips, kind, number;
  };
  std::vector<Tick> ScaleTicks() const;
  std::array<int, kRulerTabMarks> Tabs() const;
  int FirstLine() const { return m_firstLine.Position(); }
  int LeftIndent() const { return m_left.Position(); }
  int RightMark() const { return m_right.Position(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRulerItem* hit(POINT p);
  void beginDrag(CRulerItem* item);
  void moveTo(POINT p);
  void endDrag(POINT p);

  RulerUnit m_unit{0, 0, 0, 0, 0, 0, 0};
  CReqedit* m_editor = nullptr;
  CRulerItem* m_dragged = nullptr;
  CRulerItem m_firstLine;
  CRulerItem m_right;
  CComboRulerItem m_left;
  std::array<CTabRulerItem, kRulerTabMarks> m_tabs;
  SIZE m_editorTwips{0, 0};
  RECT m_editorRect{0, 0, 0, 0};
  int m_ppi = 96;
  int m_scroll = 0;
  int m_leftOffset = 0;
};
