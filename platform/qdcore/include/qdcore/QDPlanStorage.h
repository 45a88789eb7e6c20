// Plan storages: the plan-object record, its text form, the storage interface and its change tracker.
#pragma once

#include <cstdint>

#include "kyrrt/KyrStringW.h"
#include "qdcore/QDModels.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrtempl.h"

class CMTfm;

typedef KyrArray<int64_t, int64_t> QDHandleArray;

// One plan object as storages exchange it. The field order and widths are fixed: storages built
// apart read the same record. Constructed in the reset state.
struct PlanObject {
  int64_t handle;
  wchar_t templateName[256];
  int32_t kind;  // QD_MOBJECT_TYPE
  FRect extents;
  int64_t linkHandle;
  int64_t spare = 0;  // never touched by reset
  // Wall (kind 1).
  int32_t wallSubType;
  double wallStartX, wallStartY, wallEndX, wallEndY, wallWidth, wallBulge, wallSpare, wallHeight;
  // Polyline wall (kind 28).
  int32_t polyWallSubType;
  double polyWallHeight;
  KyrArray<FPoint, const FPoint&> polyWallVertices;
  KyrArray<double, double> polyWallBulges;  // of the segment that starts at the vertex
  // Opening (kind 2; type 24 is a group opening).
  int32_t openingType;
  double openingX, openingY, openingAngle, openingScale, openingSpare;
  int64_t hostWallHandle;
  double openingSpareValue;
  int32_t openingMirrored;
  int32_t openingBaseGiven;
  double openingBaseX, openingBaseY;
  // Stair (kind 5).
  int32_t stairType;
  double stairStartX, stairStartY, stairEndX, stairEndY, stairWidth, stairSize2;
  // Column (kind 7).
  int32_t columnKind;
  double columnX, columnY, columnAngle, columnScale, columnWidth;
  int32_t columnMirrored;
  int32_t columnBaseGiven;
  double columnBaseX, columnBaseY;
  double spareDouble;
  // Areas (rooms, flats).
  double area;
  double areaHeight;
  wchar_t roomId[256];
  wchar_t flatId[256];
  wchar_t description[256];
  // Dimensions (kinds 8, 9).
  int32_t dimTag;
  double dimX1, dimY1, dimX2, dimY2, dimCenterX, dimCenterY;
  double dimAngle;  // radians, [0, pi)
  double dimValue;
  double spareDoubles[7];
  wchar_t spareText[256];
  int32_t spareInt;
  KyrStringW layerName;

  PlanObject() { Reset(); }
  void Reset();
  bool isGroupOpening() const { return kind == QD_MOBJECT_OPENING && openingType == QD_MOBJECT_GROUP; }
  // Every field but the spare 64 bits.
  bool operator==(const PlanObject& o) const;
  bool operator!=(const PlanObject& o) const { return !(*this == o); }

  // Copies at most 255 characters and terminates; null empties.
  static void setText(wchar_t (&field)[256], const wchar_t* text);
};

// The text form of records. Each record is one block of tokens parted by blank space (the writer
// puts one field group on a line):
//   OBJECT <kind>
//   <key> <values...>      field groups in any order, each key at most once
//   END
// Keys and their values (doubles with 17 significant digits, texts in double quotes with \" and
// \\ escaped): handle h; name "t"; extents top bottom left right; link h; spare n;
// wall subtype sx sy ex ey width bulge spare height; pwall subtype height n then n triples x y
// bulge; opening type x y angle scale spare host sparevalue mirrored basegiven bx by;
// stair type sx sy ex ey width size2; column kind x y angle scale width mirrored basegiven bx by;
// sparedouble v; area area height; roomid "t"; flatid "t"; desc "t"; dim tag x1 y1 x2 y2 cx cy
// angle value; spares v1 .. v7; sparetext "t"; spareint n; layer "t".
// A field that is not given keeps its reset value.

// Appends the record's text (every field) to text.
void WriteObject(const PlanObject& record, KyrStringW& text);
// Reads the record that starts at *position (blank space before it is skipped) into record and
// moves *position past it: S_OK. S_FALSE at the end of the text (only blank space left). E_FAIL
// for a malformed, unknown or cut-off record, E_POINTER without text or position; then the
// record and *position are left as they were.
long ReadObject(const wchar_t* text, int* position, PlanObject& record);
// Moves the record's points by the mapping and turns its directions: wall and stair ends, the
// polyline wall's vertices, the opening's and column's positions and angles (degrees), the
// dimension's points and axis angle (radians), and the extents (the box around the mapped
// corners). Sizes, scales, base points (symbol coordinates) and bulges stay: a caller that
// mirrors decides how arcs and mirrored flags turn.
void TransformObject(PlanObject& record, const CMTfm& tfm);

// Plan handles of work ids, stable for the life of the process; the null id and unknown handles
// answer -1 and the null id.
int64_t GetHandleByID(const kyrWorkID& id);
kyrWorkID GetIDByHandle(int64_t handle);

// What a change tracker reports: lists A (modified), B (erased), C (exported), D (processed),
// then two flags, both 1 when built.
struct QDChangeRecord {
  QDHandleArray modified;
  QDHandleArray erased;
  QDHandleArray exported;
  QDHandleArray processed;
  int32_t takeModified = 1;  // the tracker fills list A
  int32_t takeErased = 1;    // the tracker fills list B
};

struct IChangeTracker : public IMObject {
  // Appends to A the handles whose records changed (more than their link handle) and to B those
  // erased since the storage was reset or the last collection, each once, in the order first
  // changed; an erased handle never lands in A. C and D are left alone. The journal is then
  // emptied. 0 on success.
  virtual int CollectChanges(QDChangeRecord& record) = 0;
};

// A store of plan objects addressed by 64-bit plan handles. Results: 0 success, -1 failure.
struct IPlanStorage : public IMObject {
  virtual int GetPlanObject(int64_t handle, PlanObject& record) = 0;
  virtual int PutPlanObject(int64_t handle, const PlanObject& record) = 0;
  // The record may come back fitted (templates); handle receives the new handle or -1.
  virtual int AddPlanObject(int64_t& handle, PlanObject& record) = 0;
  virtual int EraseObject(int64_t handle) = 0;
  // Appends the handles (the list is not cleared); the further arguments are the storage's own.
  virtual int GetObjectHandles(QDHandleArray& handles, intptr_t a = 0, intptr_t b = 0) = 0;
  virtual int GetWallObjects(int64_t wall, QDHandleArray& handles) = 0;
  virtual int AttachToWall(int64_t object, int64_t wall, int mode) = 0;
  // Operations with a default body: a storage keeps them unless it has something to do there.
  virtual int64_t Reserved10(void* /*data*/, int /*a*/, int /*b*/) { return 0; }
  virtual void Reset() {}
  // Stores a new tracker (one reference, the caller's) in *out and answers it; by default, and
  // for a storage that keeps none, null. Null out: nothing is made and null is answered.
  virtual IChangeTracker* GetChangeTracker(IChangeTracker** out) {
    if (out) *out = nullptr;
    return nullptr;
  }
  // The document's template list (IMList of ITemplate*, not owned); null forgets it.
  virtual void SetTemplates(IMList* /*templates*/) {}
  // Keeps a reference to the object (releasing the one kept before); answers it, or null (keeping
  // nothing) for null.
  virtual IMObject* HoldReference(IMObject* object) = 0;
  // Stores null in *out and answers it.
  virtual IMObject* Reserved15(IMObject** out) {
    if (out) *out = nullptr;
    return nullptr;
  }
  virtual int64_t Reserved16(void* /*data*/) { return 0; }
  virtual int64_t Reserved17(void* /*data*/) { return -1; }
  virtual void SetObjectColor(int64_t handle, uint32_t colour) = 0;
  virtual void AddLine(const FPoint& a, const FPoint& b, uint32_t colour) = 0;
  virtual void Trace(const wchar_t* text) = 0;
  virtual void Trace(const wchar_t* text, int value) = 0;
  virtual void Trace(const wchar_t* text, double value) = 0;
  virtual void Trace(const wchar_t* text, double a, double b) = 0;
};
