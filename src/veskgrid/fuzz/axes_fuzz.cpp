// Fuzz target: arbitrary bytes through the object stream into the axis readers of every kind and
// the readers of the construction line and the orientation pointer (all their stored layouts).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "axes/AxisFactory.h"
#include "axes/AxisParamManagers.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/kyrBoundBlock.h"
#include "lines/AcDbCLineOrient.h"
#include "lines/AcDbConstructionLine.h"

namespace {
// Fixed sizes, so a read axis can be drawn and measured without a drawing.
struct FixedParams : IAxisParamManager {
  double getScale() const override { return 1.0; }
  KyrStringW getTextStyle() const override { return KyrStringW(); }
  double getTextHeight() const override { return 5.0; }
  double getCircleRadius() const override { return 4.0; }
  int32_t getCircleColor() const override { return 1; }
  int32_t getTextColor() const override { return 1; }
  int32_t getCircleLineWeight() const override { return -1; }
  double getTextMargin() const override { return 1.0; }
  int32_t getTextLineWeight() const override { return -1; }
  KyrStringW getAxisLayer() const override { return KyrStringW(); }
  KyrStringW getMarkerLayer() const override { return KyrStringW(); }
  int32_t getAxisColor() const override { return 1; }
  int32_t getAxisLineWeight() const override { return -1; }
  double getTailRun() const override { return 10.0; }
  double getFreeExtension() const override { return 5.0; }
  double getTailExtension(bool) const override { return 5.0; }
};
void readLine(IKyrStream* s) {
  MObjPtr<AcDbConstructionLine> line(new AcDbConstructionLine(), false);
  if (line->onRead(s) != S_OK) return;
  _kyrBoundBlock block;
  line->getBoundBlock(block);
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  if (builder) line->onDraw(builder);
  if (builder) builder->Release();
}
void readPointer(IKyrStream* s) {
  MObjPtr<AcDbCLineOrient> pointer(new AcDbCLineOrient(), false);
  if (pointer->onRead(s) != S_OK) return;
  _kyrBoundBlock block;
  pointer->getBoundBlock(block);
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  if (builder) pointer->onDraw(builder);
  if (builder) builder->Release();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  IKyrStream* s = kyrCreateStream();
  if (!s) return 0;
  // The first byte picks the reader: 0 to 2 an axis kind, 3 a construction line, 4 a pointer.
  s->setBuffer(data + 1, int64_t(size - 1));
  if (data[0] % 5 == 4) {
    readPointer(s);
    s->Release();
    return 0;
  }
  if (data[0] % 5 == 3) {
    readLine(s);
    s->Release();
    return 0;
  }
  static FixedParams pm;
  std::unique_ptr<CAxis> axis(createAxis(int32_t(data[0] % 3) + 1));
  axis->SetPM(&pm);
  if (axis->onRead(s) == S_OK) {
    _kyrBoundBlock block;
    axis->GetBoundBlock(block);
    IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
    int marker = 0;
    if (builder) axis->onDraw(builder, false, marker);
    if (builder) builder->Release();
  }
  s->Release();
  return 0;
}
