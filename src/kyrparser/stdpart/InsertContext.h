// The module-wide state of placing parts and passing changes between them.
#pragma once

#include <utility>
#include <vector>

#include "kyrcore/kyrWorkID.h"

struct StdConstraint;

struct KyInsertContext {
  // Open sends of the propagation over all parts.
  int m_nPropagationDepth = 0;
  // Extra updates each part asked for with OBJ_WARNING in the outermost propagation.
  std::vector<std::pair<kyrWorkID, int>> m_warnCounts;
  std::vector<kyrWorkID> m_erasing;

  // True when handled is 5 and the part asked fewer than 5 times; counts the request.
  bool WarnUpdate(const kyrWorkID& id, int handled);
  bool IsBeingErased(const kyrWorkID& id) const;
  // Removes the dependence from both parts that hold it.
  void RemoveConstraint(const StdConstraint& record);
};

extern KyInsertContext* gpInsertContext;
// Set by the ring guard; sending and receiving stop until the outermost propagation ends.
extern bool gbRingAborted;
// Sends open at once before the ring guard stops the propagation.
inline constexpr int kRingLimit = 50;
