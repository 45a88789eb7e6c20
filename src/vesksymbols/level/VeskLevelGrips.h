// The click grips of an elevation mark, the mark handed from a grip to the command it starts, and
// the class reactor that hears of changed defaults.
#pragma once

#include "kyrcore/KyGripData.h"
#include "kyrcore/kyrCmd.h"
#include "vesksymbols/IVeskLevel.h"

// The mark a grip hands to "level" or "lvrebase"; null when no grip started the command.
extern kyrWorkID pendingLevelBase;

// Starts "lvrebase" on the mark.
class KyGripLevelBase : public KyGripData {
 public:
  KyGripLevelBase(const KyGePoint3d& point, const kyrWorkID& mark);
  HRESULT OnCommand(UINT id) override;

 private:
  kyrWorkID m_mark;
};

// Starts "level" measured from the mark.
class KyGripLevelAdd : public KyGripData {
 public:
  KyGripLevelAdd(const KyGePoint3d& point, const kyrWorkID& mark);
  HRESULT OnCommand(UINT id) override;

 private:
  kyrWorkID m_mark;
};

// Lines the mark up with its base mark: mode 0 the measured point, mode 1 the arrow.
class KyGripLevelAlign : public KyGripData {
 public:
  KyGripLevelAlign(const KyGePoint3d& point, INT_PTR gripId, double angle, int32_t mode, IVeskLevel* mark,
                   const wchar_t* tooltip);
  HRESULT OnCommand(UINT id) override;

 private:
  int32_t m_mode;
  IVeskLevel* m_mark;
};

// The elevation mark class's document event sink: a changed default of the class bumps the class
// counter so that each mark refreshes once.
class VeskLevelReactor : public IKyEventsSink {
 public:
  HRESULT onDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) override;
};

VeskLevelReactor& TheLevelReactor();
// True for the parameter ids whose change the elevation marks take up.
bool IsLevelParameter(int32_t id);
