#include "dimensions/DimAssociation.h"

#include "axes/CStraightAxis.h"

#include "dimensions/DimObjects.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/KyGeometryParam.h"
#include "sorting/LinesSorter.h"

namespace {

bool referenceAt(const OpenedCLine& line, const KyGePoint3d& point, KyrArray<KyGeometryParam>& refs) {
  IKyDbEntity* db = OpenedDim(line.object()).face<IKyDbEntity>(IID_IKyDbEntity);
  KyGeometryParam param;
  if (!db || FAILED(db->getGeometryParamAtPoint(param, point))) return false;
  refs.Add(param);
  return true;
}

void attach(const kyrWorkID& dimId, const OpenedCLine& atPoint1, const OpenedCLine& atPoint0,
            const DimAssociationKind& kind) {
  const OpenedDim opened(dimId);
  IKyDimensionData* data = opened.face<IKyDimensionData>(IID_IKyDimensionData);
  if (!data) return;
  KyrArray<KyGeometryParam> refs;
  if (!referenceAt(atPoint1, data->getDefPoint(1), refs) || !referenceAt(atPoint0, data->getDefPoint(0), refs)) return;
  data->attach(refs, true);
  if (kind.linearMode)
    if (IKyLinearDimension* linear = opened.face<IKyLinearDimension>(IID_IKyLinearDimension)) linear->setMode(4);
}

}  // namespace

void AssociateLineDims(const KyrArray<kyrWorkID>& lineIds, const kyrWorkID& commonId, void* storage,
                       const DimAssociationKind& kind) {
  const int n = lineIds.GetSize();
  for (int i = 1; i < n; ++i) {
    const OpenedCLine pThisAxis(lineIds[i]);
    if (!KYR_ASSERT(pThisAxis)) continue;
    if (!KYR_ASSERT(kind.axisOf(*pThisAxis.get()))) continue;
    const kyrWorkID dimId = kind.chainId(storage, *pThisAxis.get());
    const OpenedDim opened(dimId);
    IKyDimensionData* data = opened.face<IKyDimensionData>(IID_IKyDimensionData);
    if (!data) continue;
    const KyGePoint3d p1 = data->getDefPoint(1);
    int prev = -1;
    for (int j = i - 1; j >= 0 && prev < 0; --j) {
      const OpenedCLine line(lineIds[j]);
      if (line && line->getStraightAxis() && line->getStraightAxis()->DistanceToAxisLine(p1, false) < 1e-4) prev = j;
    }
    if (prev < 0) {
      KYR_ASSERT(!L"Prev axis not found");
      continue;
    }
    const OpenedCLine pPrevAxis(lineIds[prev]);
    attach(dimId, pPrevAxis, pThisAxis, kind);
  }
  if (n > 1 && !commonId.IsNull() && OpenedDim(commonId)) {
    const OpenedCLine first(lineIds[0]), last(lineIds[n - 1]);
    if (!KYR_ASSERT(first && last)) return;
    attach(commonId, first, last, kind);
  }
}
