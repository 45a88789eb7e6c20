// Notes that name many objects at once: the comb note, whose leaders end on a common line that
// carries the shelf, and the chain note, whose leaders meet in one point where the shelf starts.
// Both are leader symbols (IKyBaseLeader) with two text lines that may follow another object's
// properties through fields, as the position note's do.
#pragma once

#include "kyrnctl/IKyNotes.h"

inline constexpr IID IID_IKyCombNote = KYR_GUID("0000000D-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyChainNote = KYR_GUID("00000010-0004-AAAA-AAAA-050B00000000");

// Where the shelf goes, along the note's reading direction.
inline constexpr int32_t kKyShelfRight = 0;
inline constexpr int32_t kKyShelfLeft = 1;
// Away from the arrow ends of the leaders, so that the texts never lie over them.
inline constexpr int32_t kKyShelfAwayFromLeaders = 3;

// What both notes share: the texts on the shelf and the finishing call of a layout.
struct IKyShelfNote {
  // line 0 above the shelf, 1 below it.
  virtual KyrStringW getText(int32_t line) = 0;
  virtual HRESULT setText(int32_t line, const wchar_t* text) = 0;
  // Sets "String1" or "String2" from the template evaluated over source's properties and keeps
  // following source, as the position note does.
  virtual HRESULT FormatProperty(const wchar_t* line, const wchar_t* templ, IKyObject* source) = 0;
  // The text height before the drawing scale.
  virtual double getHeight() = 0;
  virtual HRESULT setHeight(double height) = 0;
  virtual int32_t getPlacement() = 0;
  // Ends a layout of the leaders: takes the shelf placement (kKyShelf...) and brings the ends of
  // the root leaders onto the note (the comb stretches its common line to take them all).
  virtual HRESULT recompute(int32_t placement) = 0;

 protected:
  ~IKyShelfNote() = default;
};

struct IKyCombNote : virtual IKyShelfNote {
  // The point the comb hangs from: the first point of its common line.
  virtual KyGePoint3d getReferencePoint() = 0;
  virtual KyGePoint3d getFirstPoint() = 0;
  virtual HRESULT setFirstPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getLastPoint() = 0;
  virtual HRESULT setLastPoint(const KyGePoint3d& point) = 0;

 protected:
  ~IKyCombNote() = default;
};

struct IKyChainNote : virtual IKyShelfNote {
  // Where the leaders meet and the shelf starts; the shelf keeps its direction when it moves.
  virtual KyGePoint3d getMeetingPoint() = 0;
  virtual HRESULT setMeetingPoint(const KyGePoint3d& point) = 0;

 protected:
  ~IKyChainNote() = default;
};

struct IKyObjectsManager;
// Register the comb and the chain note with the manager (the platform does this at start).
void kyrRegisterCombNote(IKyObjectsManager* manager);
void kyrRegisterChainNote(IKyObjectsManager* manager);
