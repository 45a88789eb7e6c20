// A dialog drawn as SVG: frames and texts of its visible controls at their pixel positions, for people to look at.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "kyui_controldata.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"
#include "kyrrt/KyrFiles.h"

namespace {
// Accelerator marks ("&OK") are not shown.
std::wstring label(const std::wstring& t) {
  std::wstring r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == L'&' && i + 1 < t.size()) ++i;
    r += t[i];
  }
  return r;
}

// The picture's font: 11 pixels, whose glyphs are about 0.6 of that wide on average.
constexpr double kFontSize = 11.0, kGlyphWidth = 0.6 * kFontSize, kSmallestFont = 6.0;

// A text that fits in width pixels (0: any width): a long one is drawn smaller, and squeezed to the width
// where even the smallest font is too wide, so that no caption runs into its neighbour.
void text(std::ostream& o, int x, int y, const std::wstring& t, const char* anchor = "start", int width = 0) {
  if (t.empty()) return;
  o << "<text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor << "\"";
  const double natural = double(t.size()) * kGlyphWidth;
  if (width > 0 && natural > width) {
    const double size = std::max(kSmallestFont, std::floor(kFontSize * width / natural * 10.0) / 10.0);
    o << " font-size=\"" << size << "\"";
    if (natural * size / kFontSize > width) o << " textLength=\"" << width << "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  o << ">" << kyrXmlEscape(t) << "</text>\n";
}

int widthOf(const RECT& r, int inset = 0) { return std::max<int>(1, r.right - r.left - inset); }
void rect(std::ostream& o, const RECT& r, const char* fill, const char* stroke, int rx = 0) {
  o << "<rect x=\"" << r.left << "\" y=\"" << r.top << "\" width=\"" << (r.right - r.left) << "\" height=\""
    << (r.bottom - r.top) << "\" fill=\"" << fill << "\" stroke=\"" << stroke << "\"";
  if (rx) o << " rx=\"" << rx << "\"";
  o << "/>\n";
}

void drawControl(std::ostream& o, HWND w, POINT origin) {
  if (!(w->style & WS_VISIBLE)) return;
  RECT r{origin.x + w->rect.left, origin.y + w->rect.top, origin.x + w->rect.right, origin.y + w->rect.bottom};
  const int midY = (r.top + r.bottom) / 2 + 4;
  const bool disabled = (w->style & WS_DISABLED) != 0;
  o << "<g class=\"" << kyrXmlEscape(w->cls) << "\" data-id=\"" << w->id << "\"" << (disabled ? " opacity=\"0.5\"" : "");
  if (auto* d = kyUiClassIs(w, KYUI_STATIC) ? kyUiData<KyUiStaticData>(w) : nullptr; d && (d->bitmap || d->icon))
    o << " data-image=\"" << (d->bitmap ? d->bitmap->id : d->icon->id) << "\"";
  o << ">\n";
  if (kyUiClassIs(w, KYUI_BUTTON)) {
    const DWORD type = w->style & BS_TYPEMASK;
    const int check = kyUiData<KyUiButtonData>(w) ? kyUiData<KyUiButtonData>(w)->check : 0;
    if (type == BS_GROUPBOX) {
      rect(o, RECT{r.left, r.top + 6, r.right, r.bottom}, "none", "#999");
      text(o, r.left + 8, r.top + 10, label(w->text), "start", widthOf(r, 16));
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
      rect(o, RECT{r.left, midY - 11, r.left + 12, midY + 1}, check == 2 ? "#ccc" : "white", "#333");
      if (check == 1) o << "<path d=\"M" << r.left + 2 << " " << midY - 5 << " l3 4 l5 -8\" stroke=\"#000\" fill=\"none\"/>\n";
      text(o, r.left + 16, midY, label(w->text), "start", widthOf(r, 16));
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
      o << "<circle cx=\"" << r.left + 6 << "\" cy=\"" << midY - 5 << "\" r=\"6\" fill=\"white\" stroke=\"#333\"/>\n";
      if (check) o << "<circle cx=\"" << r.left + 6 << "\" cy=\"" << midY - 5 << "\" r=\"3\" fill=\"#000\"/>\n";
      text(o, r.left + 16, midY, label(w->text), "start", widthOf(r, 16));
    } else {
      rect(o, r, "#e8e8e8", type == BS_DEFPUSHBUTTON ? "#0050c0" : "#777", 2);
      text(o, (r.left + r.right) / 2, midY, label(w->text), "middle", widthOf(r, 4));
    }
  } else if (kyUiClassIs(w, KYUI_EDIT)) {
    rect(o, r, (w->style & ES_READONLY) ? "#f0f0f0" : "white", "#7a7a7a");
    text(o, r.left + 3, midY, (w->style & ES_PASSWORD) ? std::wstring(w->text.size(), L'*') : w->text, "start", widthOf(r, 6));
  } else if (kyUiClassIs(w, KYUI_COMBOBOX)) {
    rect(o, RECT{r.left, r.top, r.right, r.top + 21}, "white", "#7a7a7a");
    o << "<path d=\"M" << r.right - 13 << " " << r.top + 8 << " l4 5 l4 -5\" stroke=\"#333\" fill=\"none\"/>\n";
    text(o, r.left + 3, r.top + 15, w->text, "start", widthOf(r, 20));
  } else if (kyUiClassIs(w, KYUI_LISTBOX)) {
    rect(o, r, "white", "#7a7a7a");
    if (auto* d = kyUiData<KyUiListData>(w)) {
      int y = r.top + 14;
      for (const auto& it : d->items) {
        if (y > r.bottom) break;
        if (it.selected) rect(o, RECT{r.left + 1, y - 11, r.right - 1, y + 3}, "#cce0ff", "none");
        text(o, r.left + 3, y, it.text, "start", widthOf(r, 6));
        y += 15;
      }
    }
  } else if (kyUiClassIs(w, KYUI_LISTVIEW)) {
    rect(o, r, "white", "#7a7a7a");
    if (auto* d = kyUiData<KyUiListViewData>(w)) {
      std::vector<int> xs;
      int x = r.left;
      for (const auto& c : d->columns) {
        xs.push_back(x);
        rect(o, RECT{x, r.top, std::min<LONG>(x + c.width, r.right), r.top + 18}, "#f3f3f3", "#ccc");
        text(o, x + 3, r.top + 13, c.text, "start", std::max(1, std::min<int>(c.width, r.right - x) - 6));
        x += c.width;
      }
      int y = r.top + 32;
      for (const auto& row : d->rows) {
        if (y > r.bottom) break;
        if (row.state & LVIS_SELECTED) rect(o, RECT{r.left + 1, y - 12, r.right - 1, y + 3}, "#cce0ff", "none");
        for (size_t c = 0; c < row.texts.size() && c < std::max<size_t>(xs.size(), 1); ++c)
          text(o, (xs.empty() ? r.left : xs[c]) + 3, y, row.texts[c]);
        y += 16;
      }
    }
  } else if (kyUiClassIs(w, KYUI_TREEVIEW)) {
    rect(o, r, "white", "#7a7a7a");
    if (auto* d = kyUiData<KyUiTreeData>(w)) {
      int y = r.top + 14;
      std::function<void(const KyUiTreeItem&, int)> walk = [&](const KyUiTreeItem& it, int depth) {
        for (const auto& c : it.children) {
          if (y > r.bottom) return;
          if (c->state & TVIS_SELECTED) rect(o, RECT{r.left + 1, y - 11, r.right - 1, y + 3}, "#cce0ff", "none");
          text(o, r.left + 4 + depth * 16, y, (c->children.empty() ? L"" : (c->state & TVIS_EXPANDED) ? L"- " : L"+ ") + c->text);
          y += 16;
          if (c->state & TVIS_EXPANDED) walk(*c, depth + 1);
        }
      };
      walk(d->root, 0);
    }
  } else if (kyUiClassIs(w, KYUI_TABCONTROL)) {
    rect(o, RECT{r.left, r.top + 20, r.right, r.bottom}, "none", "#999");
    if (auto* d = kyUiData<KyUiTabData>(w)) {
      int x = r.left;
      for (size_t i = 0; i < d->items.size(); ++i) {
        const int width = int(d->items[i].text.size()) * kyUiBaseUnitX + 16;
        rect(o, RECT{x, r.top + (int(i) == d->cur ? 0 : 2), x + width, r.top + 20}, int(i) == d->cur ? "white" : "#eee", "#999");
        text(o, x + 8, r.top + 15, label(d->items[i].text));
        x += width;
      }
    }
  } else if (kyUiClassIs(w, KYUI_PROGRESS)) {
    rect(o, r, "white", "#7a7a7a");
    if (auto* d = kyUiData<KyUiProgressData>(w); d && d->upper != d->lower) {
      const double f = std::clamp(double(d->pos - d->lower) / double(d->upper - d->lower), 0.0, 1.0);
      rect(o, RECT{r.left + 1, r.top + 1, r.left + 1 + LONG(f * (r.right - r.left - 2)), r.bottom - 1}, "#3a3", "none");
    }
  } else if (kyUiClassIs(w, KYUI_UPDOWN)) {
    rect(o, r, "#e8e8e8", "#777");
    o << "<path d=\"M" << r.left + 2 << " " << (r.top + r.bottom) / 2 << " H" << r.right - 2 << "\" stroke=\"#777\"/>\n";
  } else if (kyUiClassIs(w, KYUI_STATIC)) {
    const DWORD type = w->style & SS_TYPEMASK;
    auto* d = kyUiData<KyUiStaticData>(w);
    if (type == SS_BITMAP || type == SS_ICON) {
      // A picture is a framed box crossed like an empty frame, with the number of what it shows.
      const UINT image = d && d->bitmap ? d->bitmap->id : (d && d->icon ? d->icon->id : 0);
      rect(o, r, "#eef2f6", "#556677");
      o << "<path d=\"M" << r.left << " " << r.top << " L" << r.right << " " << r.bottom << " M" << r.right << " " << r.top << " L" << r.left
        << " " << r.bottom << "\" stroke=\"#c4ccd6\" fill=\"none\"/>\n";
      const std::wstring caption = (type == SS_BITMAP ? L"bitmap " : L"icon ") + std::to_wstring(image);
      // A picture too small for a readable number keeps it in its data-image attribute only.
      if (double(widthOf(r, 4)) / (double(caption.size()) * kGlyphWidth) * kFontSize >= kSmallestFont && r.bottom - r.top >= 10)
        text(o, (r.left + r.right) / 2, std::min<int>(midY, r.bottom - 2), caption, "middle", widthOf(r, 4));
    } else if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_ETCHEDFRAME || type == SS_BLACKRECT ||
               type == SS_GRAYRECT) {
      rect(o, r, type == SS_BLACKRECT ? "#000" : (type == SS_GRAYRECT ? "#888" : "none"), "#555");
    } else {
      if (w->exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) rect(o, r, "none", "#999");
      const char* anchor = type == SS_CENTER ? "middle" : (type == SS_RIGHT ? "end" : "start");
      const int x = type == SS_CENTER ? (r.left + r.right) / 2 : (type == SS_RIGHT ? r.right : r.left);
      text(o, x, r.top + 11, label(w->text), anchor, widthOf(r));
    }
  } else if (kyUiClassIs(w, L"ToolbarWindow32")) {
    rect(o, r, "none", "#bbb");  // its buttons draw themselves
  } else {
    rect(o, r, "none", "#c33");
    text(o, r.left + 2, r.top + 11, w->cls, "start", widthOf(r, 4));
  }
  o << "</g>\n";
  for (HWND c : w->children) drawControl(o, c, POINT{r.left, r.top});
}
}  // namespace

std::string kyUiDialogToSvg(const CWnd& window) {
  HWND w = window.m_hWnd;
  if (!IsWindow(w)) return {};
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  const int caption = (w->style & WS_CAPTION) == WS_CAPTION ? 22 : 0;
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width + 2 << "\" height=\"" << height + caption + 2
    << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  rect(o, RECT{0, 0, width + 1, height + caption + 1}, "#f0f0f0", "#555");
  if (caption) {
    rect(o, RECT{0, 0, width + 1, caption}, "#dbe4f0", "#555");
    text(o, 6, 15, w->text, "start", std::max(1, width - 12));
  }
  o << "<g transform=\"translate(1," << caption + 1 << ")\">\n";
  for (HWND c : w->children) drawControl(o, c, POINT{0, 0});
  o << "</g>\n</svg>\n";
  return o.str();
}

HRESULT kyUiWriteDialogSvg(const CWnd& window, const std::string& path) {
  const std::string svg = kyUiDialogToSvg(window);
  if (svg.empty() || path.empty()) return E_INVALIDARG;
  return kyr::writeFileAtomically(path, svg);
}
