// The shape generator: the drawn geometry of one character becomes one shape definition of the
// shape-font source format (header line, then the definition bytes, lines of at most 79 characters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kyrrt/KyrStringW.h"
#include "kytyp/KYRGeometry.h"

class CShapeGenerator {
 public:
  enum PenState : int32_t { kPenUnknown = -1, kPenDown = 0, kPenUp = 1 };

  // Encodes one shape: exactly two points (origin and advance), strokes (lines, arcs, circles), at most
  // one header text and one-character subshape texts. E_INVALIDARG unless there are two points; E_FAIL
  // (or the header's code) for a bad header.
  HRESULT GenerateShape(KyrStringW& text, const std::vector<KyrEntityGeometry>& geometry, uint16_t* shapeNumber = nullptr);

  // The items, each on the current pen position.
  void SetPen(bool down);
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  void SubShape(uint16_t code, int32_t advance);
  void OctantArc(int32_t radius, int32_t start, int32_t count);
  void Circle(int32_t radius, int32_t start);
  void BulgeArc(int32_t x, int32_t y, int32_t bulge);
  // The shape record: header line and definition lines, each ended by CR LF. Appends the end byte.
  KyrStringW GetText();
  HRESULT readHeader(const wchar_t* header);

  void Reset();
  uint16_t ShapeNumber() const { return m_ch; }
  const KyrStringW& Name() const { return m_name; }
  int32_t ByteCount() const { return m_bytes; }

 private:
  void write(const wchar_t* format, ...);
  void emit(KyrEntityGeometry& component, KyGePoint3d& previous);

  std::wstring m_text;
  KyrStringW m_name;
  int32_t m_x = 0, m_y = 0;
  int32_t m_bytes = 0;
  uint16_t m_ch = 0;
  int32_t m_pen = kPenUnknown;
};

// The rounding of every coordinate, radius and step: half away from zero, with a hair of slack.
int32_t ShapeRound(double v);
