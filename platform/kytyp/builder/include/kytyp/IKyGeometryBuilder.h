// IKyGeometryBuilder, the collector an entity draws itself into: every primitive appends one
// geometry entry (two for a leader) with the current colour, line weight and line type to the
// target list. A draw id other than -1 is stored on the entry as extended property 256.
//
// The builder is the class 0000000B-0001-AAAA-AAAA-050B00000000 (kyrCreateGeometryBuilder, or
// CreateAnything through the objects manager).
#pragma once

#include <cstdint>

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KyObject.h"

inline constexpr IID IID_IKyGeometryBuilder = KYR_GUID("0000000B-0001-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyGeometryBuilder = IID_IKyGeometryBuilder;

// Colour words: low 24 bits 0x00BBGGRR, or one of the special words.
enum : uint32_t {
  kKyrColorByLayer = 0xFE000000u,
  kKyrColorByBlock = 0xFC000000u,
  kKyrColorBackground = 0xFA000000u,
  kKyrColorStandard = 0xFF000000u,
};
// Line weights: hundredths of a millimetre, or one of these.
enum : int32_t { kKyrLineWeightByLayer = -1, kKyrLineWeightDefault = -3, kKyrLineWeightByBlock = -4 };

// Line types named by the caller get codes from 100 up, the same code for the same name
// (compared without regard to case) for the life of the process.
int32_t kyrLineTypeCode(const wchar_t* name);
// The name of a code from kyrLineTypeCode; empty for other codes.
KyrStringW kyrLineTypeName(int32_t code);

class IKyGeometryBuilder : public IKyObject {
 public:
  // ---- traits and the target list ----
  virtual kyrGeomEntArray& getGeometry() = 0;
  // Redirects the entries to list (null: back to the builder's own list).
  virtual void setGeometry(kyrGeomEntArray* list) = 0;
  // Colour 0xFC000000, line weight -4, line type 0, line-type scale 0, no text style, text
  // height 2.5, width factor 1, oblique 0.
  virtual void reset() = 0;
  virtual void setColor(uint32_t color) = 0;
  virtual uint32_t getColor() const = 0;
  virtual void setLineWeight(int32_t weight) = 0;
  virtual int32_t getLineWeight() const = 0;
  virtual void setLineType(int32_t index) = 0;
  virtual int32_t getLineType() const = 0;
  virtual void setLineTypeByName(const wchar_t* name) = 0;
  virtual void setLineTypeScale(double scale) = 0;
  virtual double getLineTypeScale() const = 0;
  virtual void setTextStyle(const wchar_t* style) = 0;
  virtual const wchar_t* getTextStyle() const = 0;
  virtual void setTextHeight(double height) = 0;
  virtual double getTextHeight() const = 0;
  virtual void setTextWidthFactor(double factor) = 0;
  // The factor texts get (1 after reset; a text style supplies its own when this is 0).
  virtual double getTextWidthFactor() const = 0;
  virtual void setTextOblique(double oblique) = 0;
  virtual void setMode(int32_t mode) = 0;
  virtual int32_t getMode() const = 0;
  // 0x10000: no view.
  virtual void setViewCode(int32_t code) = 0;
  virtual int32_t getViewCode() const = 0;

  // ---- primitives; false when nothing could be made of the arguments ----
  virtual bool addPoint(const KyGePoint3d& p, int32_t drawId = -1) = 0;
  // A width above 0 makes a polyline of that constant width.
  virtual bool addLine(const KyGePoint3d& p1, const KyGePoint3d& p2, double width = 0.0, int32_t drawId = -1) = 0;
  virtual bool addLineSeg(const KyGeLineSeg3d& seg, int32_t drawId = -1) = 0;
  // A line, or with a bulge the arc piece tan(sweep / 4) = bulge about normal.
  virtual bool addSegment(const KyGePoint3d& p1, const KyGePoint3d& p2, double bulge, const KyGeVector3d& normal = KyGeVector3d::kZAxis,
                          int32_t drawId = -1) = 0;
  // Angles from the x axis of the arc's plane (about normal).
  virtual bool addArc(const KyGePoint3d& centre, double radius, double startAngle, double endAngle,
                      const KyGeVector3d& normal = KyGeVector3d::kZAxis, int32_t drawId = -1) = 0;
  virtual bool addArc(const KyGePoint3d& centre, double radius, const KyGeVector3d& refVec, double sweep,
                      const KyGeVector3d& normal = KyGeVector3d::kZAxis, int32_t drawId = -1) = 0;
  virtual bool addCircArc(const KyGeCircArc3d& arc, int32_t drawId = -1) = 0;
  virtual bool addCircle(const KyGePoint3d& centre, double radius, const KyGeVector3d& normal = KyGeVector3d::kZAxis, int32_t drawId = -1) = 0;
  virtual bool addEllipArc(const KyGeEllipArc3d& arc, int32_t drawId = -1) = 0;
  virtual bool addPolyline(const kyrPline3d& pline, int32_t drawId = -1) = 0;
  // bulges may be null (all straight); a width above 0 is the constant width.
  virtual bool addPolyline(const KyGePoint3d* points, const double* bulges, int count, double width = 0.0, int32_t drawId = -1) = 0;
  virtual bool addWidePolyline(const kyrPoint3dArray& points, const kyrDoubleArray& bulges, double constantWidth, int32_t drawId = -1) = 0;
  // A copy of the entry with the current traits.
  virtual bool addEntry(const KyrEntityGeometry& entry, int32_t drawId = -1) = 0;
  // A solid hatch in the current colour over the outline(s).
  virtual bool addFilledOutline(const kyrPline3d& outline, double angle = 0.0, double scale = 0.0, bool flag = false,
                                uint32_t background = kKyrColorBackground, int32_t drawId = -1) = 0;
  virtual bool addFilledOutline(const kyrPline3dList& outlines, double angle = 0.0, double scale = 0.0, bool flag = false,
                                uint32_t background = kKyrColorBackground, int32_t drawId = -1) = 0;
  // patternKind 1 predefined, 2 custom by name; "SOLID" fills.
  virtual bool addHatch(const kyrPline3d& boundary, const wchar_t* pattern, double angle = 0.0, double scale = 1.0, int32_t patternKind = 1,
                        uint32_t background = kKyrColorBackground, double spacing = 0.0, int32_t drawId = -1) = 0;
  virtual bool addHatch(const kyrPline3dList& boundaries, const wchar_t* pattern, double angle = 0.0, double scale = 1.0,
                        int32_t patternKind = 1, uint32_t background = kKyrColorBackground, double spacing = 0.0, int32_t drawId = -1) = 0;
  // One line of text at the current height; style null takes the current style. hAlign 0 left,
  // 1 centre, 2 right; vAlign 0 top, 1 middle, 2 bottom.
  virtual bool addText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, const wchar_t* style = nullptr, int hAlign = 0,
                       int vAlign = 2, bool flag = false, int32_t drawId = -1) = 0;
  virtual bool addText(const KyGePoint3d& pos, double angle, const wchar_t* text, const wchar_t* style = nullptr, int hAlign = 0,
                       int vAlign = 2, bool flag = false, int32_t drawId = -1) = 0;
  // Text broken into lines at "\n" and, with width above 0, between words so that no line is wider
  // than width (a single word may be); lines one and a half heights apart, top left at pos. Answers
  // the outline of the whole box (closed, four vertices).
  virtual kyrPline3d addMText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, double width = 0.0, int32_t drawId = -1) = 0;
  // As addMText with the lines aligned within the box (hAlign) and the box placed by its anchor
  // (0 top, 1 middle, 2 bottom edge at pos).
  virtual bool addRichText(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int hAlign, int anchor, double width,
                           int reserved1 = 0, int reserved2 = 0, int32_t drawId = -1) = 0;
  virtual _kyrBoundBlock getRichTextBox(const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int hAlign, int anchor,
                                        double width) = 0;
  // Width at the current height and width factor (height when given above 0).
  virtual double getTextWidth(const wchar_t* text, double height = 0.0) = 0;
  // The block addText would cover.
  virtual HRESULT getTextBox(_kyrBoundBlock& block, const KyGePoint3d& pos, const KyGeVector3d& dir, const wchar_t* text, int hAlign = 0,
                             int vAlign = 2, double height = 0.0) = 0;
  // The arrow head with its tip at p1, pointing away from p2.
  virtual bool addArrow(const KyGePoint3d& p1, const KyGePoint3d& p2, int32_t code, double size, double width = -1.0, int32_t drawId = -1) = 0;
  // A line from attach to end and an arrow at end.
  virtual bool addLeader(const KyGePoint3d& end, const KyGePoint3d& attach, int32_t arrowCode, double size, double width = -1.0,
                         int32_t drawId = -1) = 0;
  // Copies of group placed along curve from firstOffset every step (x of the group along the
  // curve's tangent), as one repeated-shape entry; at most 100000 copies.
  virtual bool layAlongCurve(const KyGeCurve3d& curve, const kyrGeomEntArray& group, int32_t reserved, double step, double firstOffset,
                             bool alignToCurve = true, int32_t drawId = -1) = 0;

  // Names some parts of the system use.
  kyrGeomEntArray& getEntries() { return getGeometry(); }
  bool addFill(const kyrPline3d& outline) { return addFilledOutline(outline); }
  bool addSolidFill(const kyrPline3d& outline) { return addFilledOutline(outline); }
};

// A new builder with its own empty list and reset traits (one reference for the caller).
IKyGeometryBuilder* kyrCreateGeometryBuilder();
// The class factory of the builder class.
HRESULT kyrCreateGeometryBuilderObject(IKyObject** object);
