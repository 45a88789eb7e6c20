// Leader symbols: the leader tree every leader symbol shares (IKyBaseLeader), the stand-alone
// leader entity (IKyLeader) and the position note (IKyLeaderNote).
//
// A leader is a tree of segments. A segment runs from its start to its end; its parent lies
// towards the symbol: a child's end meets its parent's start, a root segment (parent -1) ends at
// the symbol. Segments without children are free: their start is the arrow end. A segment may
// follow other objects: its reference drives its start, its companion its end. Segment index -1
// stands for the symbol itself; -2 is read as -1.
#pragma once

#include <functional>

#include "kyrnctl/IKyArrowsExtension.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrTextFields.h"

class IKyGeometryBuilder;

inline constexpr IID IID_IKyBaseLeader = KYR_GUID("00000007-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyLeader = KYR_GUID("00000008-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyLeaderNote = KYR_GUID("00000015-0004-AAAA-AAAA-050B00000000");

// Refusals of addBaseLeader, turned into text by getErrorMessage.
inline constexpr HRESULT KYR_E_LEADER_MANY_SEGMENTS = HRESULT(0x8004BA13);
inline constexpr HRESULT KYR_E_LEADER_BELOW_SEGMENT = HRESULT(0x8004BA14);
inline constexpr HRESULT KYR_E_LEADER_COMMON_SIGN = HRESULT(0x8004BA16);

struct KyTBLSegment {
  KyGePoint3d start, end;
  int32_t arrow = 0;  // the builder's arrow codes (kArrowClosed ...)
  double arrowSize = 2.5;
  double arrowWidth = -1.0;  // -1: the builder's default
  KyGeometryParam param;      // drives the start
  int32_t parent = -1;
  kyrIntArray children;
  KyGeometryParam companion;  // drives the end
};

struct IKyBaseLeader : IKyArrowsExtension {
  virtual HRESULT getErrorMessage(KyrStringW& text, HRESULT code) = 0;
  // Draws the segment (all with -1) highlighted; parameter is free for the symbol.
  virtual HRESULT highlight(IKyGeometryBuilder* builder, int32_t segment, int32_t parameter) = 0;
  // Copies the other leader's segments in, their roots below segment (-1: as roots).
  virtual HRESULT addBaseLeader(IKyBaseLeader* leader, int32_t segment) = 0;
  // A new stand-alone leader (not in a document) holding the tree of segment (-1: all).
  virtual HRESULT getBaseLeader(IKyBaseLeader** leader, int32_t segment) = 0;
  // Follows the references of segment (-1: all); redraw true redraws the symbol.
  virtual HRESULT update(int32_t segment, bool redraw) = 0;
  // The nearest point of segment (-1: of any) to point.
  virtual HRESULT getNearestPoint(const KyGePoint3d& point, KyGePoint3d& nearest, int32_t segment) = 0;
  virtual HRESULT getNearestSegment(const KyGePoint3d& point, int32_t& segment) = 0;
  // Parameters run 0 at the start to 1 at the end.
  virtual HRESULT getSegParamAtPoint(const KyGePoint3d& point, double& param, int32_t segment) = 0;
  virtual HRESULT getSegPointAtParam(double param, KyGePoint3d& point, int32_t segment) = 0;
  virtual int32_t getNumSegments() = 0;
  virtual HRESULT getFreeSegments(kyrIntArray& segments) = 0;
  // One arrow for every free segment.
  virtual HRESULT setArrow(int32_t arrow, double size, double width) = 0;
  // The segment and all below it, parents before children (-1: every tree).
  virtual HRESULT getSegmentTree(kyrIntArray& segments, int32_t segment) = 0;
  virtual HRESULT getSegment(KyTBLSegment& record, int32_t index) = 0;
  // Points, arrow and references; the tree links stay as they are.
  virtual HRESULT setSegment(const KyTBLSegment& record, int32_t index) = 0;
  virtual HRESULT addSegment(const KyGePoint3d& start, const KyGePoint3d& end, int32_t parent, int32_t arrow, double size,
                             double width, const KyGeometryParam& reference, int32_t* index = nullptr) = 0;
  virtual HRESULT addSegment(const KyTBLSegment& record, int32_t* index = nullptr) = 0;
  // Splits the segment at its middle: the new segment takes the start half and its children.
  virtual HRESULT insertSegment(int32_t segment, int32_t arrow, double size, double width, const KyGeometryParam& reference,
                                int32_t* index = nullptr) = 0;
  // Removes the segment; its children go to its parent. Later indices move down by one.
  virtual HRESULT delSegment(int32_t segment) = 0;
  virtual HRESULT delSegmentTree(int32_t segment) = 0;
  virtual HRESULT setSegStart(const KyGePoint3d& point, int32_t segment) = 0;
  virtual HRESULT setSegEnd(const KyGePoint3d& point, int32_t segment) = 0;
  virtual HRESULT setSegArrow(int32_t arrow, int32_t segment) = 0;
  virtual HRESULT setSegArrSize(double size, int32_t segment) = 0;
  virtual HRESULT setSegArrWidth(double width, int32_t segment) = 0;
  virtual HRESULT setSegParent(int32_t parent, int32_t segment) = 0;
  virtual HRESULT setSegParam(const KyGeometryParam& param, int32_t segment) = 0;
  virtual HRESULT setSegCompanion(const KyGeometryParam& companion, int32_t segment) = 0;
  virtual HRESULT delSegCompanion(int32_t segment) = 0;
  virtual HRESULT setSegChilds(const kyrIntArray& children, int32_t segment) = 0;
  virtual HRESULT addSegChild(int32_t child, int32_t segment) = 0;
  virtual HRESULT delSegChild(int32_t child, int32_t segment) = 0;
  // Getters answer defaults for a bad index; -1 answers the symbol's point.
  virtual KyGePoint3d getSegStart(int32_t segment) = 0;
  virtual KyGePoint3d getSegEnd(int32_t segment) = 0;
  virtual int32_t getSegArrow(int32_t segment) = 0;
  virtual double getSegArrSize(int32_t segment) = 0;
  virtual double getSegArrWidth(int32_t segment) = 0;
  virtual int32_t getSegParent(int32_t segment) = 0;
  virtual KyGeometryParam getSegParam(int32_t segment) = 0;
  virtual KyGeometryParam getSegCompanion(int32_t segment) = 0;
  virtual HRESULT getSegChilds(kyrIntArray& children, int32_t segment) = 0;

  // Names other parts of the system use.
  HRESULT setArrow(int32_t arrow, int32_t segment) { return SetArrow(arrow, segment); }

 protected:
  ~IKyBaseLeader() = default;
};

// The stand-alone leader: the leader tree alone, drawn with its arrows; its face is the base's.
using IKyLeader = IKyBaseLeader;

// The position note: two text lines over a shelf at the text position, with leaders ending at the
// shelf. A text line may be formatted from a template of fields over another object's properties:
// "{{Name}}" is the property's value, "{{round(x)}}" x rounded to a whole number; fields nest.
struct IKyLeaderNote {
  virtual KyGePoint3d getTextPosition() = 0;
  virtual HRESULT setTextPosition(const KyGePoint3d& point) = 0;
  // line 0 above the shelf, 1 below it.
  virtual KyrStringW getText(int32_t line) = 0;
  virtual HRESULT setText(int32_t line, const wchar_t* text) = 0;
  // A leader from the arrow end start to end; parent -1 adds a new leader.
  virtual HRESULT addLeader(const KyGePoint3d& start, const KyGePoint3d& end, int32_t parent, int32_t arrow, double size,
                            double width, const KyGeometryParam& reference, int32_t* index = nullptr) = 0;
  // The root segments, one per leader.
  virtual HRESULT getLeaders(kyrIntArray& leaders) = 0;
  virtual HRESULT moveStart(int32_t leader, const KyGePoint3d& point) = 0;
  virtual HRESULT moveEnd(int32_t leader, const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getStart(int32_t leader) = 0;
  // The text height before the scale.
  virtual double getHeight() = 0;
  virtual HRESULT setHeight(double height) = 0;
  // Placement: 0 the shelf goes right from the text position, 1 left.
  virtual int32_t getPlacement() = 0;
  virtual HRESULT setPlacement(int32_t placement) = 0;
  // Shelf shown under the text.
  virtual bool getShelf() = 0;
  virtual HRESULT setShelf(bool on) = 0;
  virtual double getNoteScale() = 0;
  virtual HRESULT setNoteScale(double scale) = 0;
  // Sets "String1" or "String2" from the template evaluated over source's properties, and keeps
  // following source: its changes evaluate the template again.
  virtual HRESULT FormatProperty(const wchar_t* line, const wchar_t* templ, IKyObject* source) = 0;

 protected:
  ~IKyLeaderNote() = default;
};

struct IKyObjectsManager;
// Registers the leader and the position note with the manager (the platform does this at start).
void kyrRegisterNotes(IKyObjectsManager* manager);
