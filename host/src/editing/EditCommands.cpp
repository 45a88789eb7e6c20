// The host CAD program's editing commands: MOVE, COPY, ROTATE, MIRROR, SCALE, ERASE, and U, UNDO,
// REDO. Each asks through the entity monitor; the objects are the pick-first selection when there
// is one, else those the script picks.
#include <cmath>

#include "cli/Host.h"
#include "cli/HostText.h"
#include "drawing/HostCommand.h"
#include "drawing/HostDrawing.h"
#include "HostObjects.h"

namespace {

// The pick-first selection, used up by the command; else picks until Enter. S_FALSE when nothing
// was chosen.
HRESULT chooseObjects(IEntityMonitor& m, kyrWorkIDArray& chosen) {
  chosen = hostPickFirst();
  if (chosen.GetSize()) {
    hostSetPickFirst(kyrWorkIDArray());
    return S_OK;
  }
  for (;;) {
    KyPickResult r;
    const HRESULT hr = m.GetInput(L"Select objects", 0x1200, r);
    if (hr == S_FALSE) break;
    if (FAILED(hr)) return kHostCancelled;
    if (hr != S_OK) {
      if (!hostAskAgain(L"an object is expected")) return kHostCancelled;
      continue;
    }
    bool known = false;
    for (const kyrWorkID& id : chosen) known = known || id == r.m_id;
    if (!known) chosen.Add(r.m_id);
    m.SetOwnObjects(chosen);  // a chosen object is not picked twice
  }
  return chosen.GetSize() ? S_OK : S_FALSE;
}

// A point request that must be answered with a point; Enter gives S_FALSE only where it may end.
HRESULT askPoint(IEntityMonitor& m, const wchar_t* prompt, KyGePoint3d& p, bool enterEnds = false) {
  return hostAskPointOnly(m, prompt, p, enterEnds);
}

// Objects, then a base point: the start of every transforming command, which then goes on in
// then(ids, base). Nothing chosen ends the command as done.
template <class Then>
HRESULT withObjectsAndBase(IEntityMonitor& m, const wchar_t* prompt, Then then) {
  kyrWorkIDArray ids;
  HRESULT hr = chooseObjects(m, ids);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  KyGePoint3d base;
  if ((hr = askPoint(m, prompt, base)) != S_OK) return hr;
  m.SetBasePoint(base);
  return then(ids, base);
}

HRESULT moveCommand(IEntityMonitor& m) {
  return withObjectsAndBase(m, L"Specify base point", [&](const kyrWorkIDArray& ids, const KyGePoint3d& base) {
    KyGePoint3d to;
    const HRESULT hr = askPoint(m, L"Specify second point", to);
    if (hr != S_OK) return hr;
    hostReportEdit(hostTransform(ids, KyGeMatrix3d::translation(to - base)), "moved");
    return S_OK;
  });
}

// Copies to each second point until Enter.
HRESULT copyCommand(IEntityMonitor& m) {
  return withObjectsAndBase(m, L"Specify base point", [&](const kyrWorkIDArray& ids, const KyGePoint3d& base) {
    for (int placed = 0;; ++placed) {
      KyGePoint3d to;
      const HRESULT hr = askPoint(m, L"Specify second point", to, placed > 0);
      if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
      kyrWorkIDArray copies;
      const HRESULT copied = hostGroupCopy(ids, copies);
      HostEditResult result = hostTransform(copies, KyGeMatrix3d::translation(to - base));
      if (FAILED(copied) || copies.GetSize() < ids.GetSize())
        gpKyContext->ShowMessage(
            kyrUtf8ToWide(hostCount(ids.GetSize() - copies.GetSize(), "object") + " could not be copied").c_str(), kyMsgError);
      hostReportEdit(result, "copied");
    }
  });
}

HRESULT rotateCommand(IEntityMonitor& m) {
  return withObjectsAndBase(m, L"Specify base point", [&](const kyrWorkIDArray& ids, const KyGePoint3d& base) {
    double degrees = 0.0;
    const HRESULT hr = hostAskNumber(m, L"Specify rotation angle", degrees, 0.0, false, L"an angle in degrees is expected");
    if (hr != S_OK) return hr;
    const KyGeMatrix3d rotation = KyGeMatrix3d::rotation(degrees * M_PI / 180.0, KyGeVector3d::kZAxis, base);
    hostReportEdit(hostTransform(ids, rotation), "rotated");
    return S_OK;
  });
}

// Yes or No, Enter for No.
HRESULT askEraseSources(IEntityMonitor& m, bool& erase) {
  m.SetCommands(0, L"2;-1;-1;1/Yes/Y;2/No/N;");
  for (;;) {
    KyPickResult r;
    const HRESULT hr = m.GetInput(L"Erase source objects? <No>", 0, r);
    if (FAILED(hr)) return kHostCancelled;
    int id = 2;
    if (hr == KYR_S_KEYWORD) m.GetCommand(id);
    if (hr == S_FALSE || (hr == KYR_S_KEYWORD && (id == 1 || id == 2))) {
      erase = id == 1;
      return S_OK;
    }
    if (!hostAskAgain(L"Yes or No is expected")) return kHostCancelled;
  }
}

// Mirrored copies about a line; the sources stay unless the answer is Yes.
HRESULT mirrorCommand(IEntityMonitor& m) {
  return withObjectsAndBase(m, L"Specify first point of mirror line", [&](const kyrWorkIDArray& ids, const KyGePoint3d& p1) {
    KyGePoint3d p2;
    HRESULT hr = askPoint(m, L"Specify second point of mirror line", p2);
    if (hr != S_OK) return hr;
    const KyGeVector3d along = p2 - p1;
    if (std::hypot(along.x, along.y) <= KyGeContext::gTol.equalPoint()) return hostRefuse(L"the mirror line has no length");
    bool eraseSources = false;
    if ((hr = askEraseSources(m, eraseSources)) != S_OK) return hr;
    const KyGeMatrix3d mirror = KyGeMatrix3d::mirroring(KyGePlane(p1, KyGeVector3d(-along.y, along.x, 0).normal()));
    // Erasing the sources is mirroring them in place: their ids, and the links to them, stay.
    if (eraseSources) {
      hostReportEdit(hostTransform(ids, mirror), "mirrored");
      return S_OK;
    }
    kyrWorkIDArray copies;
    hostGroupCopy(ids, copies);
    hostReportEdit(hostTransform(copies, mirror), "mirrored");
    return S_OK;
  });
}

HRESULT scaleCommand(IEntityMonitor& m) {
  return withObjectsAndBase(m, L"Specify base point", [&](const kyrWorkIDArray& ids, const KyGePoint3d& base) {
    double factor = 0.0;
    const HRESULT hr = hostAskNumber(m, L"Specify scale factor", factor, -9.0, true, L"a positive scale factor is expected");
    if (hr != S_OK) return hr;
    hostReportEdit(hostTransform(ids, KyGeMatrix3d::scaling(factor, base)), "scaled");
    return S_OK;
  });
}

HRESULT eraseCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  const HRESULT hr = chooseObjects(m, ids);
  if (FAILED(hr)) return hr;
  int erased = 0;
  for (const kyrWorkID& id : ids)
    if (SUCCEEDED(gpKyObjManager->eraseObject(id))) ++erased;
  gpKyContext->ShowMessage(kyrUtf8ToWide(hostCount(erased, "object") + " erased").c_str());
  return S_OK;
}

// Undo and redo take back or do again one whole step; they run with or without a drawing.
class UndoCommand final : public kyrCmd {
 public:
  UndoCommand(const wchar_t* name, const wchar_t* help, bool redo) : kyrCmd(nullptr, name, help, kyCmdSession), m_redo(redo) {}
  HRESULT Execute(void*) override {
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
    if (!doc) {
      gpKyContext->ShowMessage(L"No drawing is open.");
      return S_OK;
    }
    HostOperationScope operation(kKyCmdMode_UndoRedo, kyrWorkIDArray());
    const HRESULT hr = m_redo ? doc->redo() : doc->undo();
    if (hr == S_FALSE) gpKyContext->ShowMessage(m_redo ? L"Nothing to redo." : L"Nothing to undo.");
    return hr;
  }

 private:
  bool m_redo;
};

// Each asks for objects first unless some are selected: picks (@pick x,y, @last) until Enter.
HostMonitorCommand g_commands[] = {
    {L"MOVE", L"moves objects", "objects; base point; second point", &moveCommand},
    {L"COPY", L"copies objects; copies keep their links among themselves",
     "objects; base point; second points until Enter", &copyCommand},
    {L"ROTATE", L"rotates objects about a point", "objects; base point; angle in degrees", &rotateCommand},
    {L"MIRROR", L"mirrors objects about a line", "objects; first and second point of the line; erase source objects [Yes/No] <No>",
     &mirrorCommand},
    {L"SCALE", L"scales objects about a point", "objects; base point; scale factor", &scaleCommand},
    {L"ERASE", L"erases objects", "objects: the selection, or picks until Enter", &eraseCommand},
};
UndoCommand g_undo[] = {
    {L"U", L"undoes the last command", false},
    {L"UNDO", L"undoes the last command", false},
    {L"REDO", L"does the last command undone again", true},
};
}  // namespace

void registerEditCommands(Host& host) {
  if (!gpKyContext) return;
  hostRegisterCommands(g_commands);
  hostDescribeCommands(host, g_commands);
  hostRegisterCommands(g_undo);
  for (UndoCommand& c : g_undo) {
    host.addSteplessCommand(kyrWideToUtf8(c.GetName()));
    host.describeCommand({kyrWideToUtf8(c.GetName()), kyrWideToUtf8(c.GetHelpKey()), ""});
  }
}

void unregisterEditCommands() {
  hostUnregisterCommands(g_commands);
  hostUnregisterCommands(g_undo);
}
