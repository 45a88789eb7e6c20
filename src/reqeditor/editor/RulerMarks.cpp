#include "editor/RulerMarks.h"

#include <algorithm>

int SnapToStep(int twips, int step) {
  if (step <= 0) return twips;
  const int t = twips + step / 2;
  return t - t % step;
}

int RulerMarks::FreeTab() const {
  for (int i = 0; i < kRulerTabMarks; ++i)
    if (tabs[size_t(i)] == 0) return i;
  return -1;
}

void RulerMarks::DragTab(int i, int position, bool onRuler, int end) {
  if (i < 0 || i >= kRulerTabMarks) return;
  tabs[size_t(i)] = onRuler ? std::clamp(position, 0, std::max(end, 0)) : 0;
}

PARAFORMAT2 RulerMarks::MakeParaFormat(int width) {
  PARAFORMAT2 pf;
  pf.cbSize = sizeof(pf);
  pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
  pf.dxStartIndent = firstLine;
  pf.dxOffset = left - firstLine;
  pf.dxRightIndent = width - right;
  std::sort(tabs.begin(), tabs.end());
  int previous = 0;
  for (int t : tabs) {
    if (t == previous) continue;
    pf.rgxTabs[pf.cTabCount++] = t;
    previous = t;
  }
  return pf;
}
