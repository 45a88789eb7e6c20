#include "block/KyrBoxSink.h"

#include "kyrnctl/KyDynDimensions.h"
#include "kytyp/IKyContext.h"
#include "kytyp/kyrGeomPrims.h"

void KyrBoxSink::ActiveEnt(KyPickResult& pick, bool& accept) {
  accept = true;
  OnCursor(pick);
}

void KyrBoxSink::OnCursor(const KyPickResult& pick) {
  if (!active || !preview) return;
  secondCorner = pick.m_point;
  const KyGePoint3d c1(firstCorner.x, secondCorner.y, 0.0), c2(secondCorner.x, firstCorner.y, 0.0);
  const KyGePoint3d ends[4][2] = {{firstCorner, c1}, {secondCorner, c1}, {firstCorner, c2}, {secondCorner, c2}};
  kyrGeomEntArray lines;
  for (const auto& e : ends) {
    KyrEntityGeometry line = KyGeLineSeg3d(e[0], e[1]);
    line.setColor(0xFFFFFF);
    lines.Add(line);
  }
  preview->Clear();
  preview->Add(lines);
  preview->Refresh();
}

IEntityMonitor* StartBoxInput(KyrBoxSink& sink) {
  sink.active = false;
  IEntityMonitor* monitor = gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr;
  if (!monitor) return nullptr;
  if (KyTransientDrawing* drawing = kyrTransientDrawing()) {
    sink.preview = drawing;
    drawing->Attach(nullptr, -1, -1);
  }
  KyEntityMonitorParams params;
  monitor->Init(&sink, params);
  return monitor;
}

void ClearBoxPreview(KyrBoxSink& sink) {
  if (!sink.preview) return;
  sink.preview->Clear();
  sink.preview->Refresh();
}

void ReleaseBoxPreview(KyrBoxSink& sink) { sink.preview = nullptr; }
