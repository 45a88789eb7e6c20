// The click grips of the elevation mark and its class reactor.
#include "level/VeskLevelGrips.h"

#include <cmath>

#include "kytyp/IKyContext.h"
#include "level/VeskLevel.h"
#include "level/VeskLevelGeom.h"
#include "module/VeskSymbols.h"

kyrWorkID pendingLevelBase;

namespace {
constexpr double kQuarterPi = 0.7853981633974483;
constexpr int32_t kGripFlags = 2;

HRESULT startCommand(const wchar_t* name) { return gpKyContext ? gpKyContext->runCommand(name, true, 0, 0, 0) : E_FAIL; }
}  // namespace

KyGripLevelBase::KyGripLevelBase(const KyGePoint3d& point, const kyrWorkID& mark)
    : KyGripData(point, 0, 1, kQuarterPi, kGripFlags, nullptr, LS(15292).c_str(), 0xFFBF00), m_mark(mark) {}

HRESULT KyGripLevelBase::OnCommand(UINT) {
  pendingLevelBase = m_mark;
  startCommand(L"lvrebase");
  return S_OK;
}

KyGripLevelAdd::KyGripLevelAdd(const KyGePoint3d& point, const kyrWorkID& mark)
    : KyGripData(point, 0, 7, 0.0, kGripFlags, nullptr, LS(15317).c_str(), 0xFF00), m_mark(mark) {
  m_vecX = KyGeVector3d(0, 0, 0);
  m_vecZ = KyGeVector3d(0, 0, 0);
}

HRESULT KyGripLevelAdd::OnCommand(UINT) {
  pendingLevelBase = m_mark;
  startCommand(L"level");
  return S_OK;
}

KyGripLevelAlign::KyGripLevelAlign(const KyGePoint3d& point, INT_PTR gripId, double angle, int32_t mode, IVeskLevel* mark,
                                   const wchar_t* tooltip)
    : KyGripData(point, gripId, 11, angle, kGripFlags, nullptr, tooltip, 0xFFBF00), m_mode(mode), m_mark(mark) {}

HRESULT KyGripLevelAlign::OnCommand(UINT) {
  if (!m_mark) return E_POINTER;
  MObjPtr<IVeskLevel> base = VeskLevelOf(m_mark->getBaseLevel());
  if (!base) return E_POINTER;
  const KyGeVector3d wB = base->getDirection().perpVector();
  if (m_mode == 1) {
    m_mark->setLeaderPoint(VeskNearestOnLine(base->getLeaderPoint(), wB, m_mark->getLeaderPoint()));
  } else {
    m_mark->setPosition(VeskNearestOnLine(base->getPosition(), wB, m_mark->getPosition()), kyrWorkID());
  }
  return S_OK;
}

bool IsLevelParameter(int32_t id) { return (id >= 12219 && id <= 12234) || id == 12276 || id == 12321 || id == 12404; }

HRESULT VeskLevelReactor::onDefaultParamChanged(void*, const void* key, const KYRVariant*) {
  if (!key) return S_OK;
  if (IsLevelParameter(*static_cast<const int32_t*>(key))) VeskLevel::classDefaults().bump();
  return S_OK;
}

VeskLevelReactor& TheLevelReactor() {
  static VeskLevelReactor reactor;
  return reactor;
}
