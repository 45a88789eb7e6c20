// Changing a distribution's ranges: every setter checks, answers S_FALSE for no change, opens the
// entity for writing, stores, keeps the run inside a finite path and announces what changed.
#pragma once

#include "kyBaseRod.h"
#include "kyDistributionLayout.h"
#include "kyrrt/KyrStringW.h"


class KyRangeEditor : public KyDistributionLayout {
 public:
  virtual ~KyRangeEditor() = default;

  HRESULT setLeftIndent(double v);
  HRESULT setRightIndent(double v);
  HRESULT setReducedInterval(double v);
  HRESULT setIndent(int iRange, double v);
  HRESULT setInterval(int iRange, double step);
  HRESULT setCount(int iRange, int count);
  HRESULT setMaximumCount(int iRange) { return fitCount(iRange, true, true); }
  HRESULT setRangeCount(int n);
  HRESULT setSketchRodDistance(double rDistance, int iRange);

  // The ranges' part of transforming a distribution: steps and inner indents follow a scaling, the
  // path is transformed and a mirroring puts the copies on the other side. S_FALSE for the identity.
  HRESULT transformBy(const KyGeMatrix3d& m);

  HRESULT fitCount(int iRange, bool allowDecrease, bool allowIncrease);
  HRESULT fitToTrajectory();

  // The unit direction of a straight run on the drawing, towards its far end; zero when the run bends.
  KyGeVector3d getStraightDirection();
  // How an end indent is named: by where it lies on the drawing when the run is straight.
  KyrStringW getIndentCaption(bool atStart);

  HRESULT addObserver(IKyPropertyObserver* observer);
  HRESULT removeObserver(IKyPropertyObserver* observer);
  void notifyPropertyChanged(const wchar_t* name);

 protected:
  // The entity opens itself for writing (undo and change tracking) before a value is stored.
  virtual void openForWrite() {}
  // The count of a range changed: the entity also re-announces its sources' properties.
  virtual void reportCountChange(int iRange);
  void notifyNumbered(const wchar_t* name, int iRange);

 private:
  bool validRange(int iRange) const { return iRange >= 0 && iRange < m_Ranges.GetCount(); }
  void extendStart(double delta);

  KyrArray<IKyPropertyObserver*, IKyPropertyObserver*> m_observers;
};
