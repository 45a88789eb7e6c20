// Construction line tests: the class registered in a document, lines made through the object
// manager, and a writer of the line's older stored layouts in their field order.
#pragma once

#include <vector>

#include "lines/AcDbConstructionLine.h"
#include "kytyp/IKyrStream.h"
#include "tests/axes_fixture.h"

class CLineTest : public AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    ASSERT_EQ(RegisterConstructionLineClass(), S_OK);
  }
  // A new line in the document, of the kind.
  AcDbConstructionLine* newLine(int kind = axis_type_linear, bool inDocument = true) {
    IKyObject* object = make(IID_IVeskEntityCLine, inDocument);
    auto* line = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object, IID_IVeskEntityCLine));
    if (line && kind != axis_type_linear) line->setType(kind);
    return line;
  }
  static MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }
};

// One line as the versions 1 and 2 stored it.
struct OldCLine {
  WORD major = 2;
  bool arc = false, circle = false;
  KyGePoint3d start{0, 0, 0}, end{100, 0, 0}, tail{120, 10, 0}, center{0, 0, 0}, markerPoint{50, 0, 0};
  double startAngle = 0.0, endAngle = 1.5, tailLength = 6.0;
  bool markerHide = false, visible = true, twoSide = false;
  double izlom = 10.0, radius = 4.0;
  std::vector<const wchar_t*> names{L"A"};
  std::vector<KyGePoint3d> crossings;
  const wchar_t* textStyle = L"Standard";

  void write(IKyrStream* s) const {
    s->putVersion(major, 0);
    s->putByte(arc ? 1 : 0);
    if (arc) writeCurve(s);
    else writeLinear(s);
    s->putDword(DWORD(names.size()));
    for (const wchar_t* name : names) {
      s->putPoint({});
      s->putDouble(0.0);
      s->putString(name);
    }
    s->putDword(DWORD(crossings.size()));
    for (const KyGePoint3d& p : crossings) s->putPoint(p);
    if (major == 2) s->writeVersionBlockEnd();
    else s->putString(textStyle);
  }

 private:
  static void doubles(IKyrStream* s, int n) {
    for (int i = 0; i < n; ++i) s->putDouble(0.5);
  }
  static void bytes(IKyrStream* s, int n) {
    for (int i = 0; i < n; ++i) s->putByte(0);
  }
  void tailFields(IKyrStream* s) const {
    s->putByte(visible);
    s->putByte(twoSide);
    bytes(s, 6);
    doubles(s, 1);
    s->putDword(0);
  }
  // The hidden flag, tail run and marker radius, then fields no longer used.
  void markerFields(IKyrStream* s) const {
    s->putByte(markerHide);
    s->putDouble(izlom);
    s->putDouble(radius);
    doubles(s, 2);
    s->putDword(0);
    doubles(s, 1);
  }
  void writeLinear(IKyrStream* s) const {
    s->putPoint(start);
    s->putPoint(end);
    s->putPoint(tail);
    markerFields(s);
    s->putPoint({});
    s->putVector({});
    doubles(s, 4);
    bytes(s, 1);
    doubles(s, 2);
    tailFields(s);
  }
  void writeCurve(IKyrStream* s) const {
    s->putDouble(startAngle);
    s->putDouble(endAngle);
    bytes(s, 1);
    s->putPoint({});
    s->putDouble(tailLength);
    s->putPoint(start);
    s->putPoint(markerPoint);
    s->putPoint(tail);
    markerFields(s);
    s->putPoint(center);
    s->putVector({});
    doubles(s, 4);
    s->putByte(circle);
    doubles(s, 2);
    tailFields(s);
  }
};
