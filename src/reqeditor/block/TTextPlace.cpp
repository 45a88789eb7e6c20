// Placing a requirements block: columns asked for on the command line (keywords, corner picks with
// a rubber rectangle, column tops), the text flowed into each at once.
#include <cwchar>

#include "block/KyrBoxSink.h"
#include "block/TText.h"
#include "editor/ReqStrings.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyFormatManager.h"

namespace {
enum class Answer { Point, Keyword, Cancel };

// One point request: the point, the keyword index, or a cancel.
Answer requestPoint(IEntityMonitor* monitor, const std::wstring& prompt, KyGePoint3d& point, int* keyword = nullptr) {
  KyPickResult pick;
  const HRESULT r = monitor->GetInput(prompt.c_str(), kyInputPoint, pick);
  if (r == KYR_S_KEYWORD) {
    int id = -1;
    monitor->GetCommand(id);
    if (keyword) *keyword = id;
    return Answer::Keyword;
  }
  if (r != S_OK) return Answer::Cancel;
  point = pick.m_point;
  return Answer::Point;
}

void normalise(KyGePoint3d& lt, KyGePoint3d& rb) {
  const KyGePoint3d a = lt, b = rb;
  lt = KyGePoint3d(std::min(a.x, b.x), std::max(a.y, b.y), a.z);
  rb = KyGePoint3d(std::max(a.x, b.x), std::min(a.y, b.y), a.z);
}

// The layout a cancelled placement of a block that stood before puts back.
struct Saved {
  TTRegionArray regions;
  KyrArray<KyrStringW, const KyrStringW&> fragments;
  double headerGap;
  int32_t headerIndex, hasHeader, placement;
  explicit Saved(CKyTText& t)
      : headerGap(t.m_headerGap), headerIndex(t.m_headerIndex), hasHeader(t.m_hasHeader), placement(t.m_placement) {
    regions.Copy(t.m_regions);
    fragments.Copy(t.m_fragments);
  }
  void restore(CKyTText& t) const {
    t.writeEnabled();
    t.m_regions.Copy(regions);
    t.m_fragments.Copy(fragments);
    t.m_headerGap = headerGap;
    t.m_headerIndex = headerIndex;
    t.m_hasHeader = hasHeader;
    t.m_placement = placement;
    t.m_dirty = 1;
  }
};
}  // namespace

// A cancelled or refused placement never costs data: a new block (one without columns) is erased,
// a placed one keeps its text and columns as they were; either way the answer is 0.
HRESULT CKyTText::PlaceInteractive(int32_t placement) {
  KyrBoxSink sink;
  MObjPtr<IEntityMonitor> monitor(StartBoxInput(sink), false);
  if (!monitor) return 0;
  const Saved before(*this);
  const bool isNew = before.regions.GetSize() == 0 && before.fragments.GetSize() == 0;
  auto finish = [&](HRESULT answer) {
    ReleaseBoxPreview(sink);
    return answer;
  };
  auto cancelled = [&]() {
    if (isNew) {
      if (IKyDbObject* db = getDbObject()) db->erase();
    } else {
      before.restore(*this);
    }
    return finish(0);
  };

  writeEnabled();
  m_regions.RemoveAll();
  ResetFragments();
  KyGePoint3d p1, p2, c;
  const bool area0 = GetSheetArea(0, p1, p2) == 0;
  const bool requirements = m_kind == TT || m_kind == TTNew;
  int32_t mode = placement;
  for (int32_t r = 0;; ++r) {
    bool picked = false;
    KyGePoint3d lt = p1, rb = p2;
    if (mode == Ask && r == 0) {
      if (!requirements || !area0) {
        mode = Rectangle;
      } else {
        monitor->SetCommands(0, ReqString(57673).c_str());
        int keyword = -1;
        const Answer a = requestPoint(monitor.p, ReqString(57672), c, &keyword);
        monitor->SetCommands(0, nullptr);
        if (a == Answer::Cancel) return cancelled();
        if (a == Answer::Keyword) mode = keyword == 1 ? Auto : keyword == 2 ? Corner : Rectangle;
        else picked = true;
      }
    }
    bool last = false;
    if (mode == Rectangle) {
      if (requestPoint(monitor.p, ReqString(57674), lt) != Answer::Point) return r == 0 || isNew ? cancelled() : finish(0);
      sink.firstCorner = lt;
      sink.active = true;
      const Answer second = requestPoint(monitor.p, ReqString(57675), rb);
      ClearBoxPreview(sink);
      sink.active = false;
      if (second != Answer::Point) return r == 0 || isNew ? cancelled() : finish(0);
      normalise(lt, rb);
      picked = true;
    } else {
      KyGePoint3d unused1, unused2;
      last = GetSheetArea(r + 1, unused1, unused2) == -1;
      if (r > 0 && GetSheetArea(r, lt, rb) != 0) last = true;
      normalise(lt, rb);
      if (requirements) {
        if (mode == Auto) {
          lt.y = CalcBottomFreeSpace(lt, rb, ID());
        } else if (r == 0 && area0) {
          if (!picked) {
            if (requestPoint(monitor.p, ReqString(57674), c) != Answer::Point) return cancelled();
            picked = true;
          }
          mode = Corner;
          lt = c;
        } else if (!last) {
          wchar_t prompt[128];
          std::swprintf(prompt, 128, ReqString(57676).c_str(), r + 1);
          KyGePoint3d top;
          if (requestPoint(monitor.p, prompt, top) != Answer::Point) {
            if (r == 0) return cancelled();
            break;
          }
          lt.y = top.y;
          picked = true;
        }
      }
    }
    const int32_t all = AddRegion(lt, rb, requirements ? 0 : 1, last ? 1 : 0);
    if (all == 1 || last) break;
    if (picked) m_dirty = 1;
  }
  m_dirty = 1;
  SetPlacement(mode == Ask ? Corner : mode);
  return finish(1);
}

HRESULT CKyTText::Place(int32_t mode) {
  const bool sameLayout = true;
  const bool severalFormats = gpKyFormatManager && gpKyFormatManager->getFormats(0).size() > 1;
  KyGePoint3d lt, rb;
  const bool area0 = GetSheetArea(0, lt, rb) == 0;
  if (mode == 0 && sameLayout && area0) return PlaceInteractive(Ask);
  if (mode == 1 && sameLayout && m_formatLink.IsNull() && severalFormats) return PlaceInteractive(Ask);
  if (m_formatLink.IsNull() || mode == 2 || m_kind == TT || m_kind == TTNew) {
    if (m_fragments.GetSize() == 0) return PlaceInteractive(!area0 && sameLayout ? Rectangle : Auto);
    Update();
    return 1;
  }
  return PlaceInteractive(Ask);
}
