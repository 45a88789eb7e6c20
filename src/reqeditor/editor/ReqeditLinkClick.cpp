// A click on a position link shows the specification position it names.
#include <cwchar>

#include "bindings/SpecObjects.h"
#include "editor/CReqedit.h"

namespace {
constexpr DWORD kLinkMarks = CFE_EMBOSS | CFE_IMPRINT;
constexpr wchar_t kOpening[] = L"<spcref id=\"";
}  // namespace

int CReqedit::ShowLinkedPosition(CPoint screenPoint) {
  CPoint p = screenPoint;
  ScreenToClient(&p);
  const int pos = CharFromPos(p);
  return pos < 0 ? 0 : FollowLinkAt(pos);
}

int CReqedit::FollowLinkAt(long pos) {
  const long length = GetTextLength();
  if (pos < 0 || pos > length) return 0;
  const bool here = pos < length && (EffectsAt(pos) & kLinkMarks);
  const bool before = pos > 0 && (EffectsAt(pos - 1) & kLinkMarks);
  if (!here && !before) return 0;
  long p = here ? pos : pos - 1;
  while (p > 0 && (EffectsAt(p - 1) & kLinkMarks)) --p;
  // p is the link's first marked character: its opening tag, right after the unmarked framing space.
  // Two links in a row share one run of framing spaces, so the tag is looked for where the marks
  // begin, not one character after that run's start.
  const std::wstring prefix = kOpening;
  if (TextRange(p, p + long(prefix.size())) != prefix) return 0;
  const long start = p + long(prefix.size());
  const std::wstring rest = TextRange(start, std::min(length, start + 16));
  const size_t close = rest.find(L'>');
  if (close == std::wstring::npos) return 0;
  const int number = int(std::wcstol(rest.c_str(), nullptr, 10));
  return number > 0 ? int(ShowSpecificationItemImpl(number)) : 0;
}
