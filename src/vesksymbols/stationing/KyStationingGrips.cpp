// The stationing's grips: the points of the shown mark, the type grip with its PK / km menu and
// the associate grip that starts "stationingrebase" on the stationing.
#include "kyrcore/KyGripData.h"
#include "kytyp/IKyContext.h"
#include "module/VeskSymbols.h"
#include "stationing/KyStationing.h"
#include "stationing/KyStationingCommands.h"

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
constexpr DWORD kOwnGripColour = 0xFFBF00;
constexpr INT_PTR kAssociateGripId = 100;
constexpr INT_PTR kTypeGripId = 101;

class StationingTypeGrip : public KyGripData {
 public:
  StationingTypeGrip(const KyGePoint3d& point, KyStationing* stationing)
      : KyGripData(point, kTypeGripId, 3, 0.0, 1, nullptr, LS(58046).c_str(), kOwnGripColour), m_stationing(stationing) {}
  HRESULT GetMenu(KyContextMenuItemArray& items) override {
    items.RemoveAll();
    const int32_t type = m_stationing ? m_stationing->GetType() : -1;
    items.Add(KyContextMenuItem(LS(58032).c_str(), UINT(1), type == 0 ? 130 : -1));
    items.Add(KyContextMenuItem(LS(58033).c_str(), UINT(2), type == 1 ? 130 : -1));
    return S_OK;
  }
  HRESULT OnCommand(UINT id) override {
    if (!m_stationing || (id != 1 && id != 2)) return E_INVALIDARG;
    return m_stationing->SetType(int32_t(id) - 1);
  }

 private:
  MObjPtr<KyStationing> m_stationing;
};

class StationingAssociateGrip : public KyGripData {
 public:
  StationingAssociateGrip(const KyGePoint3d& point, const kyrWorkID& stationing)
      : KyGripData(point, kAssociateGripId, 1, kQuarterPi, 2, nullptr, LS(58053).c_str(), kOwnGripColour),
        m_stationing(stationing) {}
  HRESULT OnCommand(UINT) override {
    SetPendingStationingRebase(m_stationing);
    return gpKyContext ? gpKyContext->runCommand(L"stationingrebase", true, 0, 0, 0) : E_FAIL;
  }

 private:
  kyrWorkID m_stationing;
};

}  // namespace

HRESULT KyStationing::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t /*gripSize*/,
                               const KyGeVector3d& /*viewDir*/, DWORD /*flags*/) {
  KyrArray<KyGePoint3d> points;
  ERRRET2(getGripPoints(points));
  for (int32_t i = 0; i < points.GetSize(); ++i) grips.Add(new KyGripData(points[i], i, 0, 0.0, 0));
  const double g = viewUnitSize > 0 ? viewUnitSize : 1.0;
  const KyGePoint3d text = points[0];
  if (m_associativity != kyrsa_Slave)
    grips.Add(new StationingAssociateGrip(text + (points[1] - text) * 0.5, ID()));
  grips.Add(new StationingTypeGrip(text + KyGeVector3d(0, 4 * g, 0), this));
  return S_OK;
}

HRESULT KyStationing::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD /*flags*/) {
  kyrIntArray indices;
  for (int64_t i = 0; i < grips.GetSize(); ++i)
    if (grips[i] && grips[i]->m_id >= 0 && grips[i]->m_id < kAssociateGripId) indices.Add(int32_t(grips[i]->m_id));
  return indices.GetSize() ? moveGripPointsAt(indices, offset) : S_OK;
}
