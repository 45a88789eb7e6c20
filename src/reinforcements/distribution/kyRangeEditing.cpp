#include "kyRangeEditing.h"

#include <cmath>

#include "kyDistributionResources.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kSameValue = 1e-4;
constexpr double kMinIndent = 10.0;
}  // namespace

HRESULT KyRangeEditor::addObserver(IKyPropertyObserver* observer) {
  for (int i = 0; i < int(m_observers.GetSize()); ++i) {
    if (m_observers[i] == observer) return S_FALSE;
  }
  m_observers.Add(observer);
  return S_OK;
}

HRESULT KyRangeEditor::removeObserver(IKyPropertyObserver* observer) {
  for (int i = 0; i < int(m_observers.GetSize()); ++i) {
    if (m_observers[i] == observer) {
      m_observers.RemoveAt(i);
      return S_OK;
    }
  }
  return S_FALSE;
}

void KyRangeEditor::notifyPropertyChanged(const wchar_t* name) {
  for (int i = 0; i < int(m_observers.GetSize()); ++i) m_observers[i]->OnPropertyChanged(name, kyPropsObject);
}

void KyRangeEditor::notifyNumbered(const wchar_t* name, int iRange) {
  KyrStringW text;
  text.Format(L"%s %d", name, iRange + 1);
  notifyPropertyChanged(text.c_str());
}

void KyRangeEditor::reportCountChange(int iRange) {
  notifyNumbered(L"Count", iRange);
  notifyPropertyChanged(L"Total");
}

// Items keep their places on the drawing when their start moves: the path grows at its start.
void KyRangeEditor::extendStart(double delta) {
  if (m_trajectory.Valid()) m_trajectory.Get()->extend(true, delta);
}

HRESULT KyRangeEditor::setLeftIndent(double v) {
  if (v < 0) return DISP_E_OVERFLOW;
  const double old = m_Ranges.GetLeftIndent();
  if (std::fabs(v - old) <= kSameValue) return S_FALSE;
  openForWrite();
  m_Ranges.SetLeftIndent(v);
  extendStart(v - old);
  fitToTrajectory();
  notifyPropertyChanged(L"Left indent");
  return S_OK;
}

HRESULT KyRangeEditor::setRightIndent(double v) {
  if (v < 0) return DISP_E_OVERFLOW;
  if (std::fabs(v - m_Ranges.GetRightIndent()) <= kSameValue) return S_FALSE;
  openForWrite();
  m_Ranges.SetRightIndent(v);
  fitToTrajectory();
  notifyPropertyChanged(L"Right indent");
  return S_OK;
}

HRESULT KyRangeEditor::setReducedInterval(double v) {
  const double old = m_Ranges.GetReducedInterval();
  if (FEQ(v, old)) return S_FALSE;
  openForWrite();
  double shift = 0.0;
  if (FGT(0.0, v)) {
    shift = FGT(old, 0.0) ? -v : old - v;
  } else if (FGT(0.0, old)) {
    shift = old;
  }
  m_Ranges.SetReducedInterval(v);
  extendStart(shift);
  fitToTrajectory();
  notifyPropertyChanged(L"Reduced step");
  return S_OK;
}

HRESULT KyRangeEditor::setIndent(int iRange, double v) {
  if (iRange == 0) return FEQ(v, 0.0) ? S_FALSE : E_ACCESSDENIED;
  if (!validRange(iRange)) return DISP_E_BADINDEX;
  DistributionRange range = m_Ranges.Get(iRange);
  if (std::fabs(v - range.GetIndent()) <= kSameValue) return S_FALSE;
  if (!FGE(v, kMinIndent)) return E_INVALIDARG;
  openForWrite();
  range.SetIndent(v);
  m_Ranges.Set(iRange, range);
  fitToTrajectory();
  notifyNumbered(L"Indent", iRange);
  return S_OK;
}

HRESULT KyRangeEditor::setInterval(int iRange, double step) {
  if (!validRange(iRange)) return DISP_E_BADINDEX;
  if (!FGT(step, 0.0)) return E_INVALIDARG;
  DistributionRange range = m_Ranges.Get(iRange);
  if (std::fabs(step - range.GetStep()) <= kSameValue) return S_FALSE;
  openForWrite();
  range.SetStep(step);
  m_Ranges.Set(iRange, range);
  notifyNumbered(L"Step", iRange);
  fitCount(iRange, true, false);
  return S_OK;
}

HRESULT KyRangeEditor::setCount(int iRange, int count) {
  if (!validRange(iRange)) return DISP_E_BADINDEX;
  if (count < 1) return E_INVALIDARG;
  DistributionRange range = m_Ranges.Get(iRange);
  if (count == range.GetCount()) return S_FALSE;
  openForWrite();
  range.SetCount(count);
  m_Ranges.Set(iRange, range);
  fitCount(iRange, true, false);
  reportCountChange(iRange);
  return S_OK;
}

HRESULT KyRangeEditor::setRangeCount(int n) {
  const int old = m_Ranges.GetCount();
  KYR_ASSERT(old > 0);
  if (n == old) return S_FALSE;
  if (n < 1) return E_INVALIDARG;
  openForWrite();
  while (m_Ranges.GetCount() > n) m_Ranges.RemoveAt(m_Ranges.GetCount() - 1);
  if (n > old) {
    DistributionRange model = old > 0 ? m_Ranges.Get(old - 1) : DistributionRange();
    // The first range has no indent of its own: the new ones stand a step apart, at least 10.
    if (old == 1) model.SetIndent(model.GetStep() > kMinIndent ? model.GetStep() : kMinIndent);
    while (m_Ranges.GetCount() < n) m_Ranges.Add(model);
  }
  fitToTrajectory();
  for (int j = old; j < n; ++j) {
    notifyNumbered(L"Step", j);
    notifyNumbered(L"Count", j);
    if (j > 0) notifyNumbered(L"Indent", j);
  }
  notifyPropertyChanged(L"Total");
  return S_OK;
}

HRESULT KyRangeEditor::setSketchRodDistance(double rDistance, int iRange) {
  if (!validRange(iRange)) return E_INVALIDARG;
  if (FGT(0.0, rDistance)) return E_INVALIDARG;
  DistributionRange range = m_Ranges.Get(iRange);
  const double span = m_Ranges.GetItemDistance(iRange, range.GetCount() - 1) - m_Ranges.GetItemDistance(iRange, 0);
  if (FGT(rDistance, span)) return E_INVALIDARG;
  if (FEQ(rDistance, range.GetSketchRodDistance())) return S_FALSE;
  openForWrite();
  range.SetSketchRodDistance(rDistance);
  m_Ranges.Set(iRange, range);
  return S_OK;
}

HRESULT KyRangeEditor::fitCount(int iRange, bool allowDecrease, bool allowIncrease) {
  if (!KYR_ASSERT(validRange(iRange))) return E_INVALIDARG;
  if (!m_trajectory.Valid()) return E_FAIL;
  const double length = m_trajectory.GetLength();
  if (length < 0) return S_FALSE;
  double avail = length - m_Ranges.GetLeftIndent() - m_Ranges.GetRightIndent() - std::fabs(m_Ranges.GetReducedInterval());
  for (int k = 0; k < m_Ranges.GetCount(); ++k) {
    const DistributionRange& other = m_Ranges.Get(k);
    if (k == iRange || other.GetCount() <= 0) continue;
    avail -= other.GetStep() * (other.GetCount() - 1) + other.GetIndent();
  }
  const DistributionRange& range = m_Ranges.Get(iRange);
  avail -= range.GetIndent();
  // A step at the tolerance is refused by the setters; a stored one must not divide by zero.
  if (!FGT(range.GetStep(), 0.0)) return S_FALSE;
  const double fitted = std::floor(avail / range.GetStep() + kSameValue) + 1.0;
  const int fit = fitted < 1.0 ? 1 : (fitted > 1e9 ? 1000000000 : int(fitted));
  const int count = range.GetCount();
  if ((allowDecrease && fit < count) || (allowIncrease && fit > count)) return setCount(iRange, fit);
  return S_FALSE;
}

HRESULT KyRangeEditor::fitToTrajectory() {
  if (!m_trajectory.Valid()) return S_FALSE;
  const double length = m_trajectory.GetLength();
  if (FGT(0.0, length)) return S_FALSE;
  HRESULT result = S_FALSE;
  for (;;) {
    const double excess = m_Ranges.GetLength(true) - length;
    if (!FGT(excess, 0.0)) return result;
    result = S_OK;
    openForWrite();
    bool shrunk = false;
    for (int iRange = m_Ranges.GetCount() - 1; iRange >= 0 && !shrunk; --iRange) {
      DistributionRange range = m_Ranges.Get(iRange);
      if (FGT(range.GetStep() * (range.GetCount() - 1), 0.0) && FGT(range.GetStep(), 0.0)) {
        const double k = std::floor(excess / range.GetStep()) + 1.0;
        range.SetCount(range.GetCount() - k >= 2.0 ? int(range.GetCount() - k) : 1);
        m_Ranges.Set(iRange, range);
        reportCountChange(iRange);
        shrunk = true;
      } else if (iRange == 0) {
        if (FGT(m_Ranges.GetRightIndent(), 0.0)) {
          const double right = m_Ranges.GetRightIndent() - excess;
          m_Ranges.SetRightIndent(right > 0 ? right : 0.0);
          shrunk = true;
        } else if (FGT(m_Ranges.GetLeftIndent(), 0.0)) {
          const double left = m_Ranges.GetLeftIndent() - excess;
          m_Ranges.SetLeftIndent(left > 0 ? left : 0.0);
          shrunk = true;
        }
      } else if (FGT(range.GetIndent(), kMinIndent)) {
        const double indent = range.GetIndent() - excess;
        range.SetIndent(indent > kMinIndent ? indent : kMinIndent);
        m_Ranges.Set(iRange, range);
        shrunk = true;
      }
    }
    if (!shrunk) return E_FAIL;
  }
}

HRESULT KyRangeEditor::transformBy(const KyGeMatrix3d& m) {
  if (m.isEqualTo(KyGeMatrix3d(), KyGeContext::gTol)) return S_FALSE;
  openForWrite();
  const double scale = KyGeVector3d(KyGeVector3d::kXAxis).transformBy(m).length();
  if (std::fabs(scale - 1.0) > kyrDefaultEps) {
    for (int i = 0; i < m_Ranges.GetCount(); ++i) {
      DistributionRange range = m_Ranges.Get(i);
      range.SetStep(range.GetStep() * scale);
      if (i > 0) {
        const double indent = range.GetIndent() * scale;
        range.SetIndent(indent <= kMinIndent ? kMinIndent : indent);
      }
      m_Ranges.Set(i, range);
    }
  }
  if (MObjPtr<IKyTrajectory> path = m_trajectory.Get()) path->transformBy(m);
  const KyGeVector3d a = KyGeVector3d(10, 10, 0).transformBy(m);
  const KyGeVector3d b = KyGeVector3d(10, -10, 0).transformBy(m);
  if (a.crossProduct(b).isCodirectionalTo(KyGeVector3d::kZAxis, KyGeContext::gTol)) {
    m_trajectory.SetSide(m_trajectory.GetSide() == 1 ? 0 : 1);
  }
  return S_OK;
}

KyGeVector3d KyRangeEditor::getStraightDirection() {
  kyrPline3d run;
  if (!getStraightRun(run)) return KyGeVector3d::kIdentity;
  KyGeVector3d v = run.getPointAt(run.numVerts() - 1) - run.getPointAt(0);
  v.normalize(KyGeContext::gTol);
  return m_bTrajectoryForward ? v : -v;
}

KyrStringW KyRangeEditor::getIndentCaption(bool atStart) {
  RegisterDistributionResources();
  const KyGeVector3d v = getStraightDirection();
  UINT id = 0;
  if (v.isZeroLength(KyGeContext::gTol)) {
    id = atStart ? IDS_RF_INDENT_BEGIN : IDS_RF_INDENT_END;
  } else if (std::fabs(v.x) >= std::fabs(v.y)) {
    id = (v.x >= 0) == atStart ? IDS_RF_INDENT_LEFT : IDS_RF_INDENT_RIGHT;
  } else {
    id = (v.y >= 0) == atStart ? IDS_RF_INDENT_BOTTOM : IDS_RF_INDENT_TOP;
  }
  return RFLoadString(id);
}
