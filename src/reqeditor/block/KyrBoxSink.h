// The rubber rectangle of a block placement: from the first picked corner to the cursor while the
// placement waits for the second corner.
#pragma once

#include "kyrnctl/IEntityMonitor.h"

class KyTransientDrawing;

struct KyrBoxSink : IUniEntMonitorSink {
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  void OnCursor(const KyPickResult& pick);

  bool active = false;
  KyGePoint3d firstCorner, secondCorner;
  KyTransientDrawing* preview = nullptr;
};

// The point input started with the sink (a new reference), or null without one.
IEntityMonitor* StartBoxInput(KyrBoxSink& sink);
void ClearBoxPreview(KyrBoxSink& sink);
void ReleaseBoxPreview(KyrBoxSink& sink);
