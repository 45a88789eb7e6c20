// The plan-object record: reset, comparison and the mapping of its points and directions.
#include <bit>
#include <cstring>
#include <cwchar>

#include "qdcore/QDPlanStorage.h"
#include "qdcore/QDTransform.h"

namespace {

// Just beyond 1e9: the reset extents form an empty rectangle with these exact bits.
const double kResetLow = std::bit_cast<double>(uint64_t(0xC1CDCD6500000001ull));
const double kResetHigh = std::bit_cast<double>(uint64_t(0x41CDCD6500000001ull));

bool sameText(const wchar_t (&a)[256], const wchar_t (&b)[256]) { return std::wcsncmp(a, b, 256) == 0; }

void mapXY(const CMTfm& t, double& x, double& y) {
  const FPoint p = t.transform(FPoint(x, y));
  x = p.x, y = p.y;
}

}  // namespace

void PlanObject::setText(wchar_t (&field)[256], const wchar_t* text) {
  field[0] = 0;
  if (!text) return;
  std::wcsncpy(field, text, 255);
  field[255] = 0;
}

void PlanObject::Reset() {
  handle = -1;
  templateName[0] = 0;
  kind = QD_MOBJECT_OPENING;
  extents.top = kResetLow;
  extents.bottom = kResetHigh;
  extents.left = kResetHigh;
  extents.right = kResetLow;
  linkHandle = -1;
  wallSubType = QD_MOBJECT_WALL_MAIN;
  wallStartX = wallStartY = wallEndX = wallEndY = wallWidth = wallBulge = wallSpare = wallHeight = 0.0;
  polyWallSubType = QD_MOBJECT_WALL_MAIN;
  polyWallHeight = 0.0;
  polyWallVertices.RemoveAll();
  polyWallBulges.RemoveAll();
  openingType = QD_MOBJECT_OPENING;
  openingX = openingY = openingAngle = openingScale = openingSpare = 0.0;
  hostWallHandle = -1;
  openingSpareValue = -1.0;
  openingMirrored = 0;
  openingBaseGiven = 0;
  openingBaseX = openingBaseY = 0.0;
  stairType = QD_MOBJECT_STAIR_MARCH;
  stairStartX = stairStartY = stairEndX = stairEndY = stairWidth = stairSize2 = 0.0;
  columnKind = QD_MOBJECT_COLUMN_SECTION;
  columnX = columnY = columnAngle = 0.0;
  columnScale = 1.0;
  columnWidth = 0.0;
  columnMirrored = 0;
  columnBaseGiven = 0;
  columnBaseX = columnBaseY = 0.0;
  spareDouble = 0.0;
  area = areaHeight = 0.0;
  roomId[0] = flatId[0] = description[0] = 0;
  dimTag = QD_MOBJECT_DIM_LINEAR;
  dimX1 = dimY1 = dimX2 = dimY2 = dimCenterX = dimCenterY = dimAngle = dimValue = 0.0;
  for (double& v : spareDoubles) v = 0.0;
  spareText[0] = 0;
  spareInt = 0;
  layerName.Empty();
}

bool PlanObject::operator==(const PlanObject& o) const {
  auto sameRect = [](const FRect& a, const FRect& b) {
    return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
  };
  if (polyWallVertices.GetSize() != o.polyWallVertices.GetSize() || polyWallBulges.GetSize() != o.polyWallBulges.GetSize())
    return false;
  for (int64_t i = 0; i < polyWallVertices.GetSize(); ++i)
    if (polyWallVertices[i] != o.polyWallVertices[i]) return false;
  for (int64_t i = 0; i < polyWallBulges.GetSize(); ++i)
    if (polyWallBulges[i] != o.polyWallBulges[i]) return false;
  for (int i = 0; i < 7; ++i)
    if (spareDoubles[i] != o.spareDoubles[i]) return false;
  return handle == o.handle && sameText(templateName, o.templateName) && kind == o.kind && sameRect(extents, o.extents) &&
         linkHandle == o.linkHandle && wallSubType == o.wallSubType && wallStartX == o.wallStartX &&
         wallStartY == o.wallStartY && wallEndX == o.wallEndX && wallEndY == o.wallEndY && wallWidth == o.wallWidth &&
         wallBulge == o.wallBulge && wallSpare == o.wallSpare && wallHeight == o.wallHeight &&
         polyWallSubType == o.polyWallSubType && polyWallHeight == o.polyWallHeight && openingType == o.openingType &&
         openingX == o.openingX && openingY == o.openingY && openingAngle == o.openingAngle &&
         openingScale == o.openingScale && openingSpare == o.openingSpare && hostWallHandle == o.hostWallHandle &&
         openingSpareValue == o.openingSpareValue && openingMirrored == o.openingMirrored &&
         openingBaseGiven == o.openingBaseGiven && openingBaseX == o.openingBaseX && openingBaseY == o.openingBaseY &&
         stairType == o.stairType && stairStartX == o.stairStartX && stairStartY == o.stairStartY &&
         stairEndX == o.stairEndX && stairEndY == o.stairEndY && stairWidth == o.stairWidth &&
         stairSize2 == o.stairSize2 && columnKind == o.columnKind && columnX == o.columnX && columnY == o.columnY &&
         columnAngle == o.columnAngle && columnScale == o.columnScale && columnWidth == o.columnWidth &&
         columnMirrored == o.columnMirrored && columnBaseGiven == o.columnBaseGiven && columnBaseX == o.columnBaseX &&
         columnBaseY == o.columnBaseY && spareDouble == o.spareDouble && area == o.area && areaHeight == o.areaHeight &&
         sameText(roomId, o.roomId) && sameText(flatId, o.flatId) && sameText(description, o.description) &&
         dimTag == o.dimTag && dimX1 == o.dimX1 && dimY1 == o.dimY1 && dimX2 == o.dimX2 && dimY2 == o.dimY2 &&
         dimCenterX == o.dimCenterX && dimCenterY == o.dimCenterY && dimAngle == o.dimAngle && dimValue == o.dimValue &&
         sameText(spareText, o.spareText) && spareInt == o.spareInt && layerName == o.layerName;
}

void TransformObject(PlanObject& r, const CMTfm& t) {
  if (!r.extents.isEmpty()) {
    FRect box;
    for (const FPoint& p : {FPoint(r.extents.left, r.extents.bottom), FPoint(r.extents.right, r.extents.bottom),
                            FPoint(r.extents.left, r.extents.top), FPoint(r.extents.right, r.extents.top)})
      box.add(t.transform(p));
    r.extents = box;
  }
  switch (r.kind) {
    case QD_MOBJECT_WALL:
      mapXY(t, r.wallStartX, r.wallStartY);
      mapXY(t, r.wallEndX, r.wallEndY);
      break;
    case QD_MOBJECT_POLYWALL:
      for (FPoint& p : r.polyWallVertices) p = t.transform(p);
      break;
    case QD_MOBJECT_OPENING:
      mapXY(t, r.openingX, r.openingY);
      r.openingAngle = t.transformAngle(r.openingAngle);
      break;
    case QD_MOBJECT_STAIR:
      mapXY(t, r.stairStartX, r.stairStartY);
      mapXY(t, r.stairEndX, r.stairEndY);
      break;
    case QD_MOBJECT_COLUMN:
      mapXY(t, r.columnX, r.columnY);
      r.columnAngle = t.transformAngle(r.columnAngle);
      break;
    case QD_MOBJECT_DIM_LINEAR:
      mapXY(t, r.dimX1, r.dimY1);
      mapXY(t, r.dimX2, r.dimY2);
      r.dimAngle = t.transformAxisAngle(r.dimAngle);
      break;
    case QD_MOBJECT_DIM_CENTER:
      mapXY(t, r.dimX1, r.dimY1);
      mapXY(t, r.dimX2, r.dimY2);
      mapXY(t, r.dimCenterX, r.dimCenterY);
      break;
    default:
      break;
  }
}
