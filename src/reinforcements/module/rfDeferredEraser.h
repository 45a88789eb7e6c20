// Erases drawing objects once the current host command has ended, for code that runs inside an
// object's own processing and cannot erase there.
#pragma once

#include "kyrcore/kyrCmd.h"
#include "kyrcore/kyrmapex.h"

class DeferredEraser : public IKyEventsSink {
 public:
  DeferredEraser(const DeferredEraser&) = delete;
  DeferredEraser& operator=(const DeferredEraser&) = delete;

  // An id already collected stays once.
  void Add(const kyrWorkID& object) { m_ids.Add(object); }
  int32_t GetCount() const { return int32_t(m_ids.GetCount()); }
  // Detaches, erases every collected object and frees the eraser.
  HRESULT onCommandFinished() override;

 private:
  friend DeferredEraser* GetDeferredEraser();
  DeferredEraser();
  ~DeferredEraser() override = default;

  KyrHashsetEx<kyrWorkID> m_ids;
};

// The collecting eraser, made and attached when none collects.
DeferredEraser* GetDeferredEraser();
// The eraser collecting now, or null.
DeferredEraser* PeekDeferredEraser();
