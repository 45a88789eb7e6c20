// Marks and notes the platform draws for other modules: the linear note (a text along a segment),
// the layers note (a leader with a list of lines), the section mark (a cut line with its label)
// and the caption. Each is created by class id through the objects manager (class id = interface
// id) and also answers IKyEntity, IKyDbObject and IKyDbEntity once in a document.
//
// A point may follow another object through a geometry reference: the update pass moves it to
// where the reference resolves; an erased object leaves the point where it was. Setters mark the
// object changed before they change it and refuse non-finite input with E_INVALIDARG.
#pragma once

#include "kytyp/KyGeometryParam.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"
#include "kytyp/kyrPline3d.h"

inline constexpr IID IID_IKySectionMark = KYR_GUID("00000005-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyCaption = KYR_GUID("00000006-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyLinearNote = KYR_GUID("00000016-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyLayersNote = KYR_GUID("00000017-0004-AAAA-AAAA-050B00000000");

// Grip keys of the linear note.
enum : int32_t {
  kKyLinearNoteGrip_First = 1,
  kKyLinearNoteGrip_Second = 2,
  kKyLinearNoteGrip_Text = 3,
  // A click puts the first text line on the other side of the segment.
  kKyLinearNoteGrip_Flip = 5,
};

// The linear note: a segment between two line points with text line 0 on one side of it and line 1
// on the other, centred at the text point and read along the segment.
struct IKyLinearNote {
  virtual KyGePoint3d getFirstPoint() = 0;
  virtual HRESULT setFirstPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getSecondPoint() = 0;
  virtual HRESULT setSecondPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getTextPoint() = 0;
  virtual HRESULT setTextPoint(const KyGePoint3d& point) = 0;
  virtual KyrStringW getText(int32_t line) = 0;
  virtual HRESULT setText(int32_t line, const wchar_t* text) = 0;
  // The text height before the scale.
  virtual double getHeight() = 0;
  virtual HRESULT setHeight(double height) = 0;
  // The reference that drives line point 0 or 1 (a null one frees the point).
  virtual KyGeometryParam getPointParam(int32_t index) = 0;
  virtual HRESULT setPointParam(int32_t index, const KyGeometryParam& param) = 0;
  // Line 0 below the segment instead of above it.
  virtual bool getFlipped() = 0;
  virtual HRESULT setFlipped(bool flipped) = 0;

  // Names other parts of the system use.
  HRESULT setLinePoints(const KyGePoint3d& a, const KyGePoint3d& b) {
    const HRESULT hr = setFirstPoint(a);
    return FAILED(hr) ? hr : setSecondPoint(b);
  }
  HRESULT getLinePoints(KyGePoint3d& a, KyGePoint3d& b) {
    a = getFirstPoint();
    b = getSecondPoint();
    return S_OK;
  }

 protected:
  ~IKyLinearNote() = default;
};

// One line of a layers note. Kind 2 underlines the line; 0 is a plain line.
struct KyLayersNoteLine {
  KyrStringW text;
  int32_t kind = 0;
};
typedef KyrArray<KyLayersNoteLine> KyLayersNoteLineArray;
constexpr int32_t kKyLayersLine_Underlined = 2;

// The layers note: a leader from the first point to the second, where a shelf carries the lines
// stacked above it, the first line on top. Its leader is a leader tree (IKyBaseLeader) whose
// segment 0 starts at the first point; the symbol point is the second point.
struct IKyLayersNote {
  virtual KyGePoint3d getFirstPoint() = 0;
  virtual HRESULT setFirstPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getSecondPoint() = 0;
  virtual HRESULT setSecondPoint(const KyGePoint3d& point) = 0;
  virtual HRESULT getLines(KyLayersNoteLineArray& lines) = 0;
  virtual HRESULT setLines(const KyLayersNoteLineArray& lines) = 0;
  // The lines joined by "\n"; setText makes plain lines of the parts.
  virtual KyrStringW getText() = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;
  // 0 the shelf goes right from the second point, 1 left.
  virtual int32_t getSetting() = 0;
  virtual HRESULT setSetting(int32_t setting) = 0;
  // The text height before the scale.
  virtual double getHeight() = 0;
  virtual HRESULT setHeight(double height) = 0;
  // The reference that drives the first point.
  virtual HRESULT setFirstParam(const KyGeometryParam& param) = 0;

 protected:
  ~IKyLayersNote() = default;
};

// The section mark: a cut line through its points (at least two), drawn as thick strokes at its
// ends and bends, with arrows at both ends showing the direction of view (to the left of the line
// from its first point) and the label beside them.
struct IKySectionMark {
  virtual HRESULT getPoints(kyrPoint3dArray& points) = 0;
  // E_INVALIDARG for fewer than two points.
  virtual HRESULT setPoints(const kyrPoint3dArray& points) = 0;
  virtual KyrStringW getText() = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;
  // 1: the designation is a cut only (no view beyond it); 0: a section.
  virtual int32_t getCutOnly() = 0;
  virtual HRESULT setCutOnly(int32_t cutOnly) = 0;
  // The reference that drives point index. A mark with a single reference moves whole with it;
  // with more, each referenced point moves alone.
  virtual KyGeometryParam getPointParam(int32_t index) = 0;
  virtual HRESULT setPointParam(int32_t index, const KyGeometryParam& param) = 0;
  // The object told of every change of the mark (null: none).
  virtual kyrWorkID getOwnerId() = 0;
  virtual HRESULT setOwnerId(const kyrWorkID& owner) = 0;
  // Follows the references and redraws.
  virtual HRESULT update() = 0;

 protected:
  ~IKySectionMark() = default;
};

// The caption's record, set as a whole. texts[1] is the caption text. Format bits: 0x01 texts[0]
// leads the caption line, 0x08 the caption line is underlined, 0x10 centred at the position
// (else it starts there). texts[2] ends the caption line; texts[3] to texts[6] are lines below it.
struct KyCaptionRecord {
  KyGePoint3d position;
  int64_t values[2] = {0, 0};
  KyrStringW texts[7];
  int32_t value = -1;
  DWORD format = 17;
  BYTE bytes[4] = {0, 0, 0, 0};
};
enum : DWORD { kKyCaption_Prefix = 0x01, kKyCaption_Underline = 0x08, kKyCaption_Centred = 0x10 };

struct IKyCaption {
  virtual HRESULT getRecord(KyCaptionRecord& record) = 0;
  virtual HRESULT setRecord(const KyCaptionRecord& record) = 0;
  virtual KyrStringW getText() = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;
  // Redraws.
  virtual HRESULT update() = 0;

 protected:
  ~IKyCaption() = default;
};

struct IKyObjectsManager;
// Registers the four classes with the manager (the platform does this at start).
void kyrRegisterMarks(IKyObjectsManager* manager);
