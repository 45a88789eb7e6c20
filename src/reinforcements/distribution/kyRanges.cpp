#include "kyRanges.h"

#include <algorithm>
#include <cmath>

#include "kyrcore/kyrtrace.h"

HRESULT DistributionRange::Write(IKyrStream* pStream) const {
  ERRRET2(pStream->putVersion(1, 1));
  ERRRET2(pStream->putDword(DWORD(GetCount())));
  ERRRET2(pStream->putDouble(GetIndent()));
  ERRRET2(pStream->putDouble(GetStep()));
  ERRRET2(pStream->putDouble(rSketchRodDistance));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT DistributionRange::Read(IKyrStream* pStream) {
  WORD wVersion[3] = {0, 0, 0};
  ERRRET2(pStream->getVersion(wVersion[0], &wVersion[1], &wVersion[2]));
  if (wVersion[0] > 1) return E_FAIL;
  DWORD count = 0;
  double indent = 0.0;
  double step = 0.0;
  if (SUCCEEDED(pStream->getDword(count))) {
    m_nCount = int32_t(count);
  } else {
    LOGERR2(E_FAIL);
  }
  if (SUCCEEDED(pStream->getDouble(indent))) {
    m_rIndent = indent;
  } else {
    LOGERR2(E_FAIL);
  }
  if (SUCCEEDED(pStream->getDouble(step))) {
    m_rStep = step;
  } else {
    LOGERR2(E_FAIL);
  }
  if (wVersion[1] >= 1) {
    double distance = 0.0;
    if (SUCCEEDED(pStream->getDouble(distance))) {
      rSketchRodDistance = distance;
    } else {
      LOGERR2(E_FAIL);
    }
  }
  LOGERR2(pStream->readVersionBlockEnd());
  return S_OK;
}

int KyRanges::GetItemCount() const {
  int n = 0;
  for (int i = 0; i < GetCount(); ++i) n += std::max(m_ranges[i].GetCount(), 0);
  return n + (HasReducedItem() ? 1 : 0);
}

int KyRanges::GetReducedItemIndex() const {
  if (FGT(m_rReducedInterval, 0.0)) return GetItemCount() - 1;
  if (FGT(0.0, m_rReducedInterval)) return 0;
  return -1;
}

double KyRanges::GetLength(bool withIndents) const {
  double length = std::fabs(m_rReducedInterval);
  for (int k = 0; k < GetCount(); ++k) length += m_ranges[k].GetIndent() + m_ranges[k].GetSpan();
  return withIndents ? m_rLeftIndent + length + m_rRightIndent : length;
}

double KyRanges::GetItemDistance(int iRange, int iItem) const {
  RETERRIF3(iRange < 0 || iRange >= GetCount(), E_INVALIDARG, -1.0);
  RETERRIF3(iItem < 0 || iItem >= Get(iRange).GetCount(), E_INVALIDARG, -1.0);
  double d = m_rLeftIndent;
  if (FGT(0.0, m_rReducedInterval)) d += std::fabs(m_rReducedInterval);
  for (int k = 0; k < iRange; ++k) d += m_ranges[k].GetIndent() + m_ranges[k].GetSpan();
  return d + m_ranges[iRange].GetIndent() + m_ranges[iRange].GetStep() * iItem;
}

double KyRanges::GetItemDistance(int iFlat) const {
  if (iFlat < 0 || iFlat >= GetItemCount()) return -1.0;
  if (FGT(0.0, m_rReducedInterval)) {
    if (iFlat == 0) return m_rLeftIndent;
    --iFlat;
  }
  for (int i = 0; i < GetCount(); ++i) {
    const int count = std::max(m_ranges[i].GetCount(), 0);
    if (iFlat < count) return GetItemDistance(i, iFlat);
    iFlat -= count;
  }
  KYR_ASSERT(iFlat == 0);
  KYR_ASSERT(FGT(GetReducedInterval(), 0));
  return m_rLeftIndent + GetLength(false);
}

double KyRanges::GetSketchRodDistance(int iRange) const {
  if (iRange < 0 || iRange >= GetCount()) return -1.0;
  const DistributionRange& range = m_ranges[iRange];
  const double first = GetItemDistance(iRange, 0);
  if (first < 0.0) return 0.0;
  const double span = GetItemDistance(iRange, range.GetCount() - 1) - first;
  const double stored = range.GetSketchRodDistance();
  if (FGE(stored, 0.0) && !FGT(stored, span)) return stored;
  const int count = range.GetCount();
  const int iMidItem = std::min((count + 1) / 2, count - 1);
  const double middle = GetItemDistance(iRange, iMidItem);
  return middle < 0.0 ? 0.0 : middle - first;
}
