// Dimensioners of stand-alone construction lines hear about their dimensions themselves: a document
// events sink hands the platform's modification and erasure notifications to the dimensioner, which
// answers them as its own reactor (the user's edits are kept; an erasure is remembered).
#pragma once

#include "dimensions/LinesDimer.h"
#include "kyrcore/kyrCmd.h"

template <class Dimer>
class DimEventsLink : public IKyEventsSink, public ILinesDimerReactor {
 public:
  explicit DimEventsLink(Dimer& dimer) : m_dimer(dimer) { kyrAttachDocEventsSink(this); }
  ~DimEventsLink() override { kyrDetachDocEventsSink(this); }
  DimEventsLink(const DimEventsLink&) = delete;
  DimEventsLink& operator=(const DimEventsLink&) = delete;

  HRESULT onObjectModified(const kyrWorkID& id) override { return m_dimer.OnDimEvent(id, 1); }
  HRESULT onObjectErased(const kyrWorkID& id) override { return m_dimer.OnDimEvent(id, 2); }

  bool OnCommonDimModified(CAxis*, CAxis*, const kyrWorkID&) override { return true; }
  bool OnChainDimModified(CAxis*, CAxis*, const kyrWorkID&) override { return true; }
  bool OnCommonDimErased(const kyrWorkID&) override { return true; }
  bool OnChainDimErased(CAxis*, CAxis*, const kyrWorkID&) override { return true; }

 private:
  Dimer& m_dimer;
};
