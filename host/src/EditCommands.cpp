// The host CAD program's editing commands: MOVE, COPY, ROTATE, MIRROR, SCALE, ERASE, and U, UNDO,
// REDO. Each asks through the entity monitor; the objects are the pick-first selection when there
// is one, else those the script picks.
#include <cmath>

#include "Host.h"
#include "HostDrawing.h"
#include "HostObjects.h"
#include "IEntityMonitor.h"
#include "IKyContext.h"
#include "IKyDocument.h"

namespace {
constexpr HRESULT kCancelled = E_ABORT;

HRESULT refuse(const wchar_t* why) {
  if (IKyInputProvider* provider = kyrGetInputProvider()) provider->refuse(why);
  return kCancelled;
}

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
    if (FAILED(hr)) return kCancelled;
    if (hr != S_OK) return refuse(L"an object is expected");
    bool known = false;
    for (const kyrWorkID& id : chosen) known = known || id == r.m_id;
    if (!known) chosen.Add(r.m_id);
    m.SetOwnObjects(chosen);  // a chosen object is not picked twice
  }
  return chosen.GetSize() ? S_OK : S_FALSE;
}

// A point request that must be answered with a point.
HRESULT askPoint(IEntityMonitor& m, const wchar_t* prompt, KyGePoint3d& p) {
  KyPickResult r;
  const HRESULT hr = m.GetInput(prompt, kyInputPoint, r);
  if (FAILED(hr)) return kCancelled;
  if (hr != S_OK) return hr == S_FALSE ? S_FALSE : refuse(L"a point is expected");
  p = r.m_point;
  return S_OK;
}

// Objects, then a base point: the start of every transforming command.
HRESULT objectsAndBase(IEntityMonitor& m, kyrWorkIDArray& ids, KyGePoint3d& base, const wchar_t* prompt) {
  HRESULT hr = chooseObjects(m, ids);
  if (hr != S_OK) return hr;
  hr = askPoint(m, prompt, base);
  if (hr == S_FALSE) return refuse(L"a point is expected");
  if (hr == S_OK) m.SetBasePoint(base);
  return hr;
}

HRESULT moveCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  KyGePoint3d base, to;
  HRESULT hr = objectsAndBase(m, ids, base, L"Specify base point");
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  if ((hr = askPoint(m, L"Specify second point", to)) != S_OK) return hr == S_FALSE ? refuse(L"a point is expected") : hr;
  hostReportEdit(hostTransform(ids, KyGeMatrix3d::translation(to - base)), "moved");
  return S_OK;
}

// Copies to each second point until Enter.
HRESULT copyCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  KyGePoint3d base;
  HRESULT hr = objectsAndBase(m, ids, base, L"Specify base point");
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  for (int placed = 0;; ++placed) {
    KyGePoint3d to;
    hr = askPoint(m, L"Specify second point", to);
    if (hr == S_FALSE && placed) return S_OK;
    if (hr != S_OK) return hr == S_FALSE ? refuse(L"a point is expected") : hr;
    kyrWorkIDArray copies;
    const HRESULT copied = hostGroupCopy(ids, copies);
    HostEditResult result = hostTransform(copies, KyGeMatrix3d::translation(to - base));
    if (FAILED(copied) || copies.GetSize() < ids.GetSize())
      gpKyContext->ShowMessage(
          (std::to_wstring(ids.GetSize() - copies.GetSize()) + L" object(s) could not be copied").c_str(), kyMsgError);
    hostReportEdit(result, "copied");
  }
}

HRESULT rotateCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  KyGePoint3d base;
  HRESULT hr = objectsAndBase(m, ids, base, L"Specify base point");
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  double degrees = 0.0;
  hr = m.GetDouble(L"Specify rotation angle", degrees, 0.0);
  if (FAILED(hr)) return kCancelled;
  if (hr != S_OK || !std::isfinite(degrees)) return refuse(L"an angle in degrees is expected");
  const KyGeMatrix3d rotation = KyGeMatrix3d::rotation(degrees * M_PI / 180.0, KyGeVector3d::kZAxis, base);
  hostReportEdit(hostTransform(ids, rotation), "rotated");
  return S_OK;
}

// Mirrored copies about a line; the sources stay unless the answer is Yes.
HRESULT mirrorCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  KyGePoint3d p1, p2;
  HRESULT hr = objectsAndBase(m, ids, p1, L"Specify first point of mirror line");
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  if ((hr = askPoint(m, L"Specify second point of mirror line", p2)) != S_OK)
    return hr == S_FALSE ? refuse(L"a point is expected") : hr;
  const KyGeVector3d along = p2 - p1;
  if (std::hypot(along.x, along.y) <= KyGeContext::gTol.equalPoint()) return refuse(L"the mirror line has no length");
  m.SetCommands(0, L"2;-1;-1;1/Yes/Y;2/No/N;");
  KyPickResult r;
  hr = m.GetInput(L"Erase source objects? [Yes/No] <No>", 0, r);
  if (FAILED(hr)) return kCancelled;
  bool eraseSources = false;
  if (hr == KYR_S_KEYWORD) {
    int id = -1;
    m.GetCommand(id);
    if (id != 1 && id != 2) return refuse(L"Yes or No is expected");
    eraseSources = id == 1;
  } else if (hr != S_FALSE) {
    return refuse(L"Yes or No is expected");
  }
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
}

HRESULT scaleCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  KyGePoint3d base;
  HRESULT hr = objectsAndBase(m, ids, base, L"Specify base point");
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  double factor = 0.0;
  hr = m.GetDouble(L"Specify scale factor", factor, -9.0);
  if (FAILED(hr)) return kCancelled;
  if (hr != S_OK || !(factor > 0.0) || !std::isfinite(factor)) return refuse(L"a positive scale factor is expected");
  hostReportEdit(hostTransform(ids, KyGeMatrix3d::scaling(factor, base)), "scaled");
  return S_OK;
}

HRESULT eraseCommand(IEntityMonitor& m) {
  kyrWorkIDArray ids;
  const HRESULT hr = chooseObjects(m, ids);
  if (FAILED(hr)) return hr;
  int erased = 0;
  for (const kyrWorkID& id : ids)
    if (SUCCEEDED(gpKyObjManager->eraseObject(id))) ++erased;
  gpKyContext->ShowMessage((std::to_wstring(erased) + L" object(s) erased").c_str());
  return S_OK;
}

class EditCommand final : public kyrCmd {
 public:
  typedef HRESULT (*Body)(IEntityMonitor& monitor);
  EditCommand(const wchar_t* name, const wchar_t* help, Body body) : kyrCmd(nullptr, name, help, kyCmdDefault), m_body(body) {}
  HRESULT Execute(void*) override {
    IEntityMonitor* monitor = gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr;
    if (!monitor || !gpKyObjManager) return E_FAIL;
    monitor->Init(nullptr, KyEntityMonitorParams());
    const HRESULT hr = m_body(*monitor);
    monitor->Release();
    return hr;
  }

 private:
  Body m_body;
};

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

EditCommand g_commands[] = {
    {L"MOVE", L"moves objects: objects, base point, second point", &moveCommand},
    {L"COPY", L"copies objects: objects, base point, second points until Enter", &copyCommand},
    {L"ROTATE", L"rotates objects: objects, base point, angle in degrees", &rotateCommand},
    {L"MIRROR", L"mirrors objects about a line: objects, two points, erase sources Yes/No", &mirrorCommand},
    {L"SCALE", L"scales objects: objects, base point, factor", &scaleCommand},
    {L"ERASE", L"erases objects: the selection, or picks (@pick x,y, @last) until Enter", &eraseCommand},
};
UndoCommand g_undo[] = {
    {L"U", L"undoes the last command", false},
    {L"UNDO", L"undoes the last command", false},
    {L"REDO", L"does the last command undone again", true},
};
}  // namespace

void registerEditCommands(Host& host) {
  if (!gpKyContext) return;
  for (EditCommand& c : g_commands)
    if (!gpKyContext->isCommandRegistered(c.GetName())) gpKyContext->registerCommand(c);
  for (UndoCommand& c : g_undo) {
    if (!gpKyContext->isCommandRegistered(c.GetName())) gpKyContext->registerCommand(c);
    host.addSteplessCommand(kyrWideToUtf8(c.GetName()));
  }
}

void unregisterEditCommands() {
  if (!gpKyContext) return;
  for (EditCommand& c : g_commands) gpKyContext->unregisterCommand(c.GetName());
  for (UndoCommand& c : g_undo) gpKyContext->unregisterCommand(c.GetName());
}
