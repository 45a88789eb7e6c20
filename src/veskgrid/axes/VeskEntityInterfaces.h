// The grid module's entity interfaces as the axis code sees them: a construction line holds one
// axis, a grid two families (chunks) of axes.
#pragma once

#include "kytyp/IKyEntity.h"
#include "veskgrid/IVeskAxis.h"

class CAxis;

inline constexpr IID IID_IVeskGrid = KYR_GUID("00000006-0008-AAAA-AAAA-050B00000000");

// The chunk of a grid: X and Y of a rectangular grid, radial and angular of a polar one.
enum GridAxisKind : int32_t {
  GridAxisKind_X = 0,
  GridAxisKind_Y = 1,
  GridAxisKind_Radial = 0,
  GridAxisKind_Angular = 1,
};

// The axis object of a construction line, or null (no line, or no axis).
CAxis* cLineAxis(IVeskEntityCLine* line);

// What every IVeskAxis of this module is besides: the holder of an axis object (a construction line,
// a grid's view of one of its axes). The crossing computation reaches the axes through it.
class VeskAxisHolder {
 public:
  virtual const CAxis* heldAxis() const = 0;

 protected:
  ~VeskAxisHolder() = default;
};

class IVeskGrid : public virtual IKyEntity {
 public:
  virtual int32_t getAxesCount(GridAxisKind kind) = 0;
  // The axis object of the chunk at index; null for a bad kind or index.
  virtual CAxis* getChunkAxis(GridAxisKind kind, int32_t index) = 0;
  // A new view of the axis at that place (the caller releases it); null when none can be made.
  virtual IVeskAxis* getGridAxis(GridAxisKind kind, int32_t index) = 0;
  // The axis nearest the point, kind 0 winning a tie; false when neither chunk has one.
  virtual bool findAxisAtPoint(GridAxisKind& kind, int32_t& index, const KyGePoint3d& point) = 0;
  // The axis whose identifier has that GUID; false when there is none.
  virtual bool findAxisById(GridAxisKind& kind, int32_t& index, const kyrWorkID& axisId) = 0;
};

// The axis-orientation pointer: an arrow from an axis' first marker to a marker of its own that
// names the neighbouring axis.
class IVeskEntityCLOrient : public virtual IKyEntity {
 public:
  virtual KyGePoint3d GetStartPoint() = 0;
  virtual KyGePoint3d GetEndPoint() = 0;
  virtual const wchar_t* GetName() = 0;
  // Counted; null when free or linked to a grid.
  virtual IVeskEntityCLine* GetCLine() = 0;
  // Counted; null when free or when the axis cannot be found.
  virtual IVeskAxis* GetAxis() = 0;
  virtual kyrWorkID GetLinkID() = 0;
  virtual bool IsAutoName() = 0;
  virtual bool SetStartPoint(const KyGePoint3d& point) = 0;
  virtual bool SetEndPoint(const KyGePoint3d& point) = 0;
  virtual bool SetName(const wchar_t* name, bool remember) = 0;
  virtual bool SetCLine(IVeskEntityCLine* line) = 0;
  virtual bool SetGridCLine(IVeskGrid* grid, GridAxisKind kind, int32_t index) = 0;
  virtual bool SetAutoName(bool on) = 0;
};
