// The placement sink of the elevation mark.
#include "level/VeskLevelSink.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "level/VeskLevel.h"
#include "level/VeskLevelGeom.h"
#include "module/VeskSymbols.h"

namespace {
constexpr int kShiftKey = 16;
constexpr DWORD kPointInput = 1;
}  // namespace

VeskLevelSink::~VeskLevelSink() {
  m_mark = nullptr;
  m_monitor = nullptr;
}

HRESULT VeskLevelSink::PlaceLevel(IVeskLevel* mark, const KyGePoint3d& reference, int openEditor) {
  return place(mark, reference, openEditor, true);
}

HRESULT VeskLevelSink::PlaceLevelAligned(IVeskLevel* mark, const KyGePoint3d& reference, int openEditor) {
  return place(mark, reference, openEditor, false);
}

void VeskLevelSink::refresh() {
  if (!m_mark) return;
  if (IKyDbObject* host = m_mark->getDbObject()) host->update();
}

HRESULT VeskLevelSink::openEditing() {
  m_editorOpened = true;
  if (!m_mark) return E_FAIL;
  // Closing the property editing without a change (S_FALSE) is no failure: the run goes on.
  const HRESULT hr = m_mark->IKyEntity::onEdit(KyGePoint3d::kOrigin, 0);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT VeskLevelSink::place(IVeskLevel* mark, const KyGePoint3d& reference, int openEditor, bool single) {
  m_textNeeded = true;
  m_single = single;
  RETERRIF(!mark, E_INVALIDARG);
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  if (!doc || doc->isLocked()) return E_FAIL;
  if (!m_monitor) {
    m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
    if (!m_monitor) return E_POINTER;
  }
  m_stage = 0;
  m_mark = mark;
  gpKyObjManager->addToDocument(mark);
  if (m_runBase.IsNull()) {
    mark->setAssociative(false);
  } else {
    mark->setBaseLevel(m_runBase);
    mark->setAssociative(true);
  }
  m_monitor->Init(this, KyEntityMonitorParams());
  kyrWorkIDArray own;
  own.Add(mark->ID());
  m_monitor->SetOwnObjects(own);
  m_monitor->ShowObjects(own);
  KyPickResult pick;
  if (reference != KyGePoint3d::kOrigin) {
    pick.m_geometry.setPoint(reference);
    pick.m_flag = true;
  }
  const KyrStringW keywords = LS(57695);
  m_monitor->SetCommands(0, keywords.c_str());
  if (!single && !m_runBase.IsNull()) m_monitor->SetKeyHint(kShiftKey, LS(15287).c_str(), 1);
  HRESULT result = m_monitor->GetInput(LS(57696).c_str(), kPointInput, pick);
  if (!single) m_monitor->SetKeyHint(0, nullptr, 1);
  if (result != S_OK) {
    if (gpKyObjManager) gpKyObjManager->eraseObject(mark->ID());
    m_mark = nullptr;
    return result == S_FALSE ? E_ABORT : result;
  }
  if (!single && !m_textNeeded) {
    m_mark = nullptr;
    return S_OK;
  }
  if (m_stage == 0) {
    m_stage = 1;
    KyPickResult second;
    second.m_geometry.setPoint(mark->getPosition());
    second.m_flag = true;
    m_monitor->SetBasePoint(mark->getPosition());
    m_monitor->SetCommands(0, keywords.c_str());
    result = m_monitor->GetInput(LS(57697).c_str(), kPointInput, second);
    if (result == S_FALSE) result = E_ABORT;
  }
  if (result == S_OK && !m_editorOpened && openEditor) result = openEditing();
  if (result == S_OK && m_runBase.IsNull()) m_runBase = mark->ID();
  if (!single && result != S_OK) {
    if (gpKyObjManager) gpKyObjManager->eraseObject(mark->ID());
    m_mark = nullptr;
    return result;
  }
  mark->setPosition(mark->getPosition(), m_measured);
  m_mark = nullptr;
  return result;
}

void VeskLevelSink::ActiveEnt(KyPickResult& pick, bool&) {
  if (!m_mark) return;
  IVeskLevel* mark = m_mark;
  if (!m_single && !m_runBase.IsNull()) {
    const bool shift = m_monitor && m_monitor->IsKeyHeld(kShiftKey);
    if (shift && m_stage == 0) {
      m_stage = 2;
    } else if (!shift && m_stage == 2) {
      m_stage = 0;
      const double h = KyGetRealParam(12226, KYR_STD_CUSTOM);
      mark->setLeaderPoint(mark->getPosition() + KyGeVector3d(3 * h, h, 0) * mark->getScale());
    }
  }
  const KyGePoint3d p = pick.m_point;
  if (m_stage == 1 || m_stage == 2) {
    const KyGePoint3d b = mark->getPosition();
    const double dy = p.y - b.y;
    const double s = dy > 0 ? 1.0 : (dy < 0 ? -1.0 : 0.0);
    mark->setLeaderPoint(KyGePoint3d(p.x, b.y + s, p.z));
  } else {
    mark->onTransform(KyGeMatrix3d::translation(p - mark->getPosition()));
    if (!m_single) {
      if (MObjPtr<IVeskLevel> base = VeskLevelOf(mark->getBaseLevel())) {
        KyGePoint3d at;
        if (VeskCrossLines(base->getLeaderPoint(), base->getDirection().perpVector(), mark->getPosition(), mark->getDirection(), at)) {
          mark->setLeaderPoint(at);
          m_textNeeded = false;
        }
      }
    }
    if (KyGetBoolParam(1049, KYR_STD_CUSTOM)) m_measured = pick.m_id;
  }
  refresh();
}

bool VeskLevelSink::OnContextMenuCommand(DWORD id, const wchar_t*) {
  if (id == 1) {
    openEditing();
  } else if (id == 2 && m_mark && gpKyObjManager) {
    kyrWorkIDArray ids;
    gpKyObjManager->selectObjects(ids, 1, LS(57700).c_str(), &IID_IVeskLevel);
    if (ids.GetSize() > 0) m_mark->setBaseLevel(ids[0]);
  }
  return true;
}
