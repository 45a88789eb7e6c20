// The plan tracer, which hands out work storages, and the progress display of long runs.
#pragma once

#include "qdcore/QDPlanStorage.h"
#include "wincompat/wincompat.h"

inline constexpr IID IID_IQuadrel = KYR_GUID("00000008-0040-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IMProgress = KYR_GUID("00000009-0040-AAAA-AAAA-050B00000000");

// Progress of a run split into steps: the run tells each step its share of the whole in percent
// (SetRange), and the step reports its own position in percent of that share (SetPos).
struct IMProgress : public IUnknown {
  virtual void SetTitle(const wchar_t* title) = 0;
  virtual void SetRange(int low, int high) = 0;
  virtual void SetPos(int percent) = 0;
  // The whole run's position in percent, as last shown.
  virtual int GetPos() const = 0;
  virtual bool IsCancelled() = 0;
  // Ends the display; later calls show nothing. Releasing the last reference ends it too.
  virtual void End() = 0;
};

// A progress display on the platform context's progress meter (the host's terminal); null when
// the context has none.
IMProgress* CreateAcadProgress();

// The plan tracer.
struct IQuadrel : public IUnknown {
  // A new, empty work storage with one reference for the caller.
  virtual IPlanStorage* CreateStorage() = 0;
};

IQuadrel* CreateQuadrel();
