// The command "surf" and its placement sink.
#include "roughness/KyMakerRoughness.h"

#include <algorithm>
#include <cmath>

#include "frame/KyCommon.h"
#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/IKyUndoRecord.h"
#include "kyui/kyui_messages.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kFirstPointInput = 0x7FEF03;
constexpr int kExtendKeyword = 16;

// The owner's drawing side, counted; null when the sign is in no document.
IKyDbEntity* ownerOf(IKyEntityRoughness* sign) {
  void* p = nullptr;
  if (!sign || FAILED(sign->QueryInterface(IID_IKyDbEntity, &p))) return nullptr;
  return static_cast<IKyDbEntity*>(p);
}

void redrawObject(IKyObject* object) {
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object);
  if (db) db->update();
}

// Every leader of the sign goes, root by root.
void removeLeaders(IKyBaseLeader* leader) {
  while (leader->getNumSegments() > 0)
    if (FAILED(leader->delSegmentTree(0))) break;
}

double rackSign(IKyEntityRoughness* sign) {
  MComQIPtr<IKyBaseLeader, &IID_IKyBaseLeader> leader(static_cast<IKyObject*>(sign));
  if (!leader || leader->getNumSegments() == 0) return 10.0;
  const KyGePoint3d s = leader->getSegStart(0), e = leader->getSegEnd(0);
  return std::fabs(std::atan2(e.y - s.y, e.x - s.x)) >= kPi / 2 ? -10.0 : 10.0;
}
}  // namespace

CMakerRoughness::~CMakerRoughness() {
  m_held.empty();
  m_line.Release();
  m_sign.Release();
  m_monitor.Release();
}

int32_t CMakerRoughness::DefaultArrowKind(IKyEntityRoughness* sign) {
  IKyEntity* e = RoughnessEntityOf(sign);
  const int32_t v = e && e->PR() ? e->PR()->GetInt(kRpDefaultArrow) : KyGetIntParam(kRpDefaultArrow);
  switch (v) {
    case 1: return 10;
    case 2: return 8;
    case 3: return 2;
    default: return 1;
  }
}

bool CMakerRoughness::ensureMonitor() {
  if (!m_monitor && gpKyContext) m_monitor = MObjPtr<IEntityMonitor>(gpKyContext->CreateEntityMonitor(), false);
  return bool(m_monitor);
}

void CMakerRoughness::bind() {
  if (m_monitor) m_monitor->Init(this, m_params);
}

void CMakerRoughness::preview() {
  if (!m_monitor || !m_sign) return;
  kyrWorkIDArray ids;
  ids.Add(m_sign->ID());
  m_monitor->SetOwnObjects(ids);
  m_monitor->ShowObjects(ids);
}

void CMakerRoughness::redraw() {
  if (m_sign) redrawObject(static_cast<IKyObject*>(m_sign.p));
  if (m_line) redrawObject(m_line.p);
}

void CMakerRoughness::eraseLine() {
  if (m_line && gpKyObjManager) gpKyObjManager->eraseObject(m_line->ID());
  m_line.Release();
  m_lineShown = false;
}

bool CMakerRoughness::shiftHeld() { return (m_monitor && m_monitor->IsKeyHeld(VK_SHIFT)) || (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

IKyDbEntity* CMakerRoughness::lineEntity() {
  void* p = nullptr;
  if (!m_line || FAILED(m_line->QueryInterface(IID_IKyDbEntity, &p))) return nullptr;
  return static_cast<IKyDbEntity*>(p);
}

HRESULT CMakerRoughness::PlaceSign(IKyEntityRoughness* sign, kyrWorkID& lineId, bool& valueGiven, bool newSign) {
  RETERRIF(!sign, E_POINTER);
  m_sign = static_cast<IKyObject*>(sign);
  RETERRIF(!m_sign, E_POINTER);
  m_sign->setReversed(true);
  MComQIPtr<IKyBaseLeader, &IID_IKyBaseLeader> leader(static_cast<IKyObject*>(sign));
  RETERRIF(!leader, E_POINTER);
  removeLeaders(leader.p);
  m_sign->setSnap(KyGeometryParam());
  if (newSign) m_sign->setArrowKind(DefaultArrowKind(sign));
  if (m_sign->ID().IsNull()) {
    RETERRIF(!gpKyObjManager, E_FAIL);
    if (FAILED(gpKyObjManager->addToDocument(static_cast<IKyObject*>(sign), nullptr))) return E_FAIL;
  }
  {
    IKyDbEntity* owner = ownerOf(sign);
    RETERRIF(!owner, E_FAIL);
    KyrStringW layer;
    owner->getLayer(layer);
    owner->Release();
    if (CheckLayerLocked(layer.c_str())) {
      if (gpKyObjManager) gpKyObjManager->eraseObject(sign->ID());
      return E_FAIL;
    }
  }
  RETERRIF(!ensureMonitor(), E_FAIL);
  m_params = KyEntityMonitorParams();
  bind();
  preview();
  m_step = 0;
  m_valueGiven = false;
  m_shift = shiftHeld();
  m_lineShown = false;
  m_angle = 0.0;
  m_picked = kyrWorkID();
  const bool common = (m_sign->getFlags() & kSurfCommon) != 0;
  for (;;) {
    m_monitor->SetMode(128, 0);
    KyPickResult pick;
    HRESULT r = S_OK;
    if (m_step == 0) {
      const std::wstring keyword = std::to_wstring(kExtendKeyword) + L"/" + LoadModuleString(65).str();
      m_monitor->SetCommands(0, keyword.c_str());
      r = m_monitor->GetInput(LoadModuleString(40166).c_str(), kFirstPointInput, pick);
      m_monitor->SetCommands(0, nullptr);
    } else if (m_step == 1) {
      m_monitor->SetBasePoint(m_sign->getOrigin());
      m_params.m_nInt1 |= 4;
      bind();
      r = m_monitor->GetInput(LoadModuleString(57717).c_str(), 1, pick);
      m_params.m_nInt1 &= ~4;
      bind();
    } else {
      r = m_monitor->GetInput(LoadModuleString(57718).c_str(), 1, pick);
    }
    if (r == S_FALSE) {
      if (m_step != 2) {
        removeLeaders(leader.p);
        m_sign->setOrigin(m_point);
        m_sign->setAngle(m_angle);
        redraw();
      }
      break;
    }
    if (r < 0) {
      if (gpKyObjManager) gpKyObjManager->eraseObject(sign->ID());
      eraseLine();
      return E_FAIL;
    }
    if (r != S_OK) continue;
    if (m_step == 2) break;
    if (m_step == 0) {
      if (common) break;
      const KyGePoint3d o = m_sign->getOrigin();
      leader->addSegment(o, o, -1, 0, 0.0, 0.0, KyGeometryParam());
      m_sign->setArrowKind(newSign ? DefaultArrowKind(sign) : m_sign->getArrowKind());
      m_params.m_bFlag2 = 0;
      bind();
      preview();
    }
    ++m_step;
  }
  valueGiven = m_valueGiven;
  if (m_line) {
    if (m_lineShown)
      lineId = m_line->ID();
    else
      eraseLine();
  }
  if (common) return S_OK;
  IKyEntity* entity = RoughnessEntityOf(sign);
  if (!KyGetBoolParam(kRpLinkToObject, entity ? entity->getStandard() : KYR_STD_CUSTOM) || !gpKyObjManager || m_picked.IsNull())
    return S_OK;
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(m_picked), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(target.p);
  if (!db) return S_OK;
  KyGeometryParam param;
  if (leader->getNumSegments() > 0) {
    if (SUCCEEDED(db->getGeometryParamAtPoint(param, leader->getSegStart(0)))) {
      param.addReactor(sign->ID(), true);
      leader->setSegParam(param, 0);
    }
  } else if (SUCCEEDED(db->getGeometryParamAtPoint(param, m_sign->getOrigin()))) {
    param.addReactor(sign->ID(), true);
    m_sign->setSnap(param);
    m_sign->setReversed(m_reversed);
  }
  return S_OK;
}

void CMakerRoughness::ActiveEnt(KyPickResult& pick, bool& accept) {
  accept = true;
  if (!m_sign) return;
  const bool shift = shiftHeld();
  MComQIPtr<IKyBaseLeader, &IID_IKyBaseLeader> leader(static_cast<IKyObject*>(m_sign.p));
  if (m_step == 0 && (m_sign->getFlags() & kSurfCommon)) {
    m_point = pick.m_point;
    m_sign->setOrigin(m_point);
  } else if (m_step == 0) {
    m_picked = pick.m_id;
    if (shift != m_shift) {
      if (shift) {
        m_held = pick.m_geometry;
        m_params.m_bFlag2 = 0;
      } else {
        if (IKyDbEntity* line = lineEntity()) {
          line->setVisibility(0.0);
          line->Release();
        }
        m_lineShown = false;
        m_held.empty();
        m_params.m_bFlag2 = 1;
      }
      bind();
      preview();
      m_shift = shift;
    }
    if (m_held.geometryType() == kKyrLine) {
      const KyGePoint3d P1 = m_held.line()->startPoint(), P2 = m_held.line()->endPoint();
      const double A = P1.y - P2.y, B = P2.x - P1.x, C = P1.x * P2.y - P2.x * P1.y;
      const double x = pick.m_cursor.x, y = pick.m_cursor.y;
      KyGePoint3d foot = pick.m_cursor;
      if (std::fabs(A) <= 1e-4) {
        foot = KyGePoint3d(x, P1.y, foot.z);
      } else if (std::fabs(B) <= 1e-4) {
        foot = KyGePoint3d(P1.x, y, foot.z);
      } else {
        foot.y = (A * A * y - A * B * x - C * B) / (A * A + B * B);
        foot.x = -(B * foot.y + C) / A;
      }
      m_point = foot;
      const double x0 = std::min(P1.x, P2.x), x1 = std::max(P1.x, P2.x), y0 = std::min(P1.y, P2.y), y1 = std::max(P1.y, P2.y);
      const bool inside = foot.x >= x0 && foot.x <= x1 && foot.y >= y0 && foot.y <= y1;
      if (inside) {
        if (IKyDbEntity* line = lineEntity()) {
          line->setVisibility(0.0);
          line->Release();
        }
        m_lineShown = false;
      } else {
        if (!m_line && gpKyObjManager) {
          m_line = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyLine, 0), false);
          if (m_line && FAILED(gpKyObjManager->addToDocument(m_line.p, nullptr))) m_line.Release();
          if (IKyDbEntity* line = lineEntity()) {
            line->setColor(0xFF000000u);
            line->setLineWeight(-3);
            line->Release();
          }
        }
        if (m_line) {
          if (IKyDbEntity* line = lineEntity()) {
            line->setVisibility(1.0);
            line->Release();
          }
          m_lineShown = true;
          const KyGePoint3d K(std::clamp(foot.x, x0, x1), std::clamp(foot.y, y0, y1), foot.z);
          KyGeVector3d u = foot - K;
          const double d = u.length();
          if (d > 1e-12) u /= d;
          void* p = nullptr;
          if (SUCCEEDED(m_line->QueryInterface(IID_IKyLine, &p)) && p) {
            static_cast<IKyLine*>(p)->set(K, K + u * (d + 2.0));
            m_line->Release();
          }
          m_picked = m_line->ID();
        }
      }
    } else {
      m_point = pick.m_point;
    }
    m_reversed = false;
    m_angle = 0.0;
    const KyrEntityGeometry& g = m_held.isNull() ? pick.m_geometry : m_held;
    if (const KyGeCurve3d* curve = g.geometryType() != kKyrPoint ? g.asCurve() : nullptr) {
      const double t = curve->paramOf(m_point);
      const KyGePoint3d on = curve->evalPoint(t);
      const KyGeVector3d d = curve->getDerivative(t, 1);
      if (d.length() > 1e-12) {
        m_angle = std::atan2(d.y, d.x);
        const KyGeVector3d side = pick.m_cursor - on;
        if (side.length() > 1e-4 && d.perpVector().dotProduct(side) < 0) {
          m_angle += kPi;
          m_reversed = true;
        }
      }
    }
    m_sign->setAngle(m_angle);
    m_sign->setOrigin(m_point);
  } else if (m_step == 1) {
    m_sign->setOrigin(pick.m_point);
    m_sign->setAngle(0.0);
    m_sign->setRackLength(rackSign(m_sign.p));
    if (leader) leader->update(-1, true);
  } else if (m_step == 2) {
    IKyEntity* e = RoughnessEntityOf(m_sign.p);
    const double scale = e ? e->getScale() : 1.0;
    const double dx = pick.m_point.x - m_sign->getOrigin().x;
    KYRVariant mode;
    const bool plain = FAILED(KyGetParam(mode, kRpShelfMode)) || mode.GetType() != KYRVariant::kInt || mode.GetAsInt() == 0;
    double L = std::fabs(dx) + (plain ? 5 * scale : 0.0);
    if (dx < 0) L = -L;
    m_sign->setRackLength(L / scale);
    const double rack = m_sign->getRackLength();
    m_sign->setSurfPos(rack != 0.0 ? std::fabs(dx / rack / scale) : 0.5);
  } else if (m_step == 4 && leader) {
    const int32_t n = leader->getNumSegments();
    if (n > 0) leader->setSegStart(pick.m_point, n - 1);
    m_sign->setAngle(0.0);
    if (n == 1) {
      m_sign->setRackLength(rackSign(m_sign.p));
      m_sign->setSurfPos(0.5);
    }
    m_picked = pick.m_id;
  }
  redraw();
}

bool CMakerRoughness::OnContextMenuCommand(DWORD, const wchar_t* text) {
  if (m_step == 4 || !m_sign || !text) return true;
  m_sign->setSurfPar2(text);
  m_valueGiven = true;
  redraw();
  return true;
}

HRESULT CMakerRoughness::AddExtensionLine(IKyEntityRoughness* sign) {
  m_sign = static_cast<IKyObject*>(sign);
  RETERRIF(!m_sign, E_POINTER);
  MObjPtr<IKyrStream> copy(kyrCreateStream(), false);
  RETERRIF(!copy, E_FAIL);
  IKyEntity* entity = RoughnessEntityOf(sign);
  RETERRIF(!entity || FAILED(entity->onWrite(copy.p)), E_FAIL);
  copy->seek(0, -1);
  MComQIPtr<IKyBaseLeader, &IID_IKyBaseLeader> leader(static_cast<IKyObject*>(sign));
  RETERRIF(!leader, E_POINTER);
  const KyGePoint3d o = m_sign->getOrigin();
  leader->addSegment(o, o, -1, 0, 0.0, 0.0, KyGeometryParam());
  m_sign->setArrowKind(m_sign->getArrowKind());
  RETERRIF(!ensureMonitor(), E_FAIL);
  m_params = KyEntityMonitorParams();
  bind();
  preview();
  m_step = 4;
  m_picked = kyrWorkID();
  KyPickResult pick;
  const HRESULT r = m_monitor->GetInput(LoadModuleString(40166).c_str(), 1, pick);
  if (r != S_OK) {
    copy->seekStart();
    entity->onRead(copy.p);
    redraw();
    return r;
  }
  if (KyGetBoolParam(kRpLinkToObject, entity->getStandard()) && gpKyObjManager && !m_picked.IsNull()) {
    MObjPtr<IKyObject> target(gpKyObjManager->getObject(m_picked), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(target.p);
    KyGeometryParam param;
    const int32_t last = leader->getNumSegments() - 1;
    if (db && last >= 0 && SUCCEEDED(db->getGeometryParamAtPoint(param, leader->getSegStart(last)))) {
      param.addReactor(sign->ID(), true);
      leader->setSegParam(param, last);
    }
  }
  return S_OK;
}

void OnSurfCommand(void*) {
  if (CheckLayerLocked(KyGetStringParam(kRpLayer).c_str()) || !gpKyObjManager) return;
  CMakerRoughness maker;
  kyrWorkID lineId;
  bool valueGiven = false;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyEntityRoughness, 0), false);
  MComQIPtr<IKyEntityRoughness, &IID_IKyEntityRoughness> sign(object.p);
  if (!sign) return;
  if (maker.PlaceSign(sign.p, lineId, valueGiven, true) != S_OK || valueGiven) return;
  bool setNext = false;
  if (ShowRoughnessDialog(sign.p, &setNext, false, HWND()) != S_OK) {
    gpKyObjManager->eraseObject(sign->ID());
    if (!lineId.IsNull()) gpKyObjManager->eraseObject(lineId);
    return;
  }
  while (setNext) {
    RoughnessData data;
    sign->getData(data);
    MObjPtr<IKyObject> next(gpKyObjManager->createObject(IID_IKyEntityRoughness, 0), false);
    MComQIPtr<IKyEntityRoughness, &IID_IKyEntityRoughness> nextSign(next.p);
    if (!nextSign) break;
    nextSign->setData(data);
    kyrWorkID nextLine;
    if (maker.PlaceSign(nextSign.p, nextLine, valueGiven, false) != S_OK) break;
    sign = next.p;
  }
}

HRESULT CKyEntityRoughness::onEdit(const KyGePoint3d&, DWORD) {
  return ShowRoughnessDialog(static_cast<IKyEntityRoughness*>(this), nullptr, false, HWND());
}

HRESULT CKyEntityRoughness::placeObject(DWORD flags, KyrArray<NamedParserVal>*) {
  MObjPtr<IKyObject> scopeObject(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyUndoRecord) : nullptr, false);
  void* part = nullptr;
  if (!scopeObject || FAILED(scopeObject->QueryInterface(IID_IKyUndoRecord, &part)) || !part) return E_FAIL;
  IKyUndoRecord* scope = static_cast<IKyUndoRecord*>(part);
  scopeObject->Release();  // the part lives as long as the object held
  if (const HRESULT hr = scope->start(getDbObject()); hr != S_OK && getDbObject()) return hr;
  CMakerRoughness maker;
  kyrWorkID lineId;
  bool valueGiven = false;
  const bool newSign = ID().m_guid == GUID{};
  HRESULT hr = maker.PlaceSign(static_cast<IKyEntityRoughness*>(this), lineId, valueGiven, newSign);
  if (hr == S_OK && !(flags & kKyPlace_Silent) && !valueGiven) hr = onEdit(KyGePoint3d(), 0);
  if (hr != S_OK) scope->cancel(1);
  return hr;
}
