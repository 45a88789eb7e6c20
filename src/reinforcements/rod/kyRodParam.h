// A position on one reinforcement bar that survives edits of the bar: the platform's geometry
// parameter read through bar accessors. The distance is the parameter's first value, the base
// segment its integer index, and the bit codes its second value held as a whole number.
#pragma once

#include <cstdint>

#include "kytyp/KyGeometryParam.h"
#include "kyrrt/kyrdebug.h"

class VeskRodParam : public KyGeometryParam {
 public:
  // The part of the bar a position lies on.
  enum { kBody = 0, kAnker = 1 };

  VeskRodParam() = default;
  VeskRodParam(const KyGeometryParam& src) : KyGeometryParam(src) {}  // NOLINT: any parameter reads as a rod parameter
  VeskRodParam& operator=(const KyGeometryParam& src) {
    KyGeometryParam::operator=(src);
    return *this;
  }

  int getVersion() const { return int((codes() & kVersionMask) >> 4); }
  void setVersion(int version) {
    if (!KYR_ASSERT(version >= 0 && version < 16)) return;
    setCodes((codes() & ~kVersionMask) | (uint64_t(version) << 4));
  }
  int getEnd() const { return int((codes() & kPartMask) >> 9); }
  void setEnd(int part) { setCodes((codes() & ~kPartMask) | ((uint64_t(part) & 3u) << 9)); }
  bool getBegin() const { return (codes() & kBeginBit) != 0; }
  void setBegin(bool begin) { setBit(kBeginBit, begin); }
  // Older records never marked middles, whatever the bit holds.
  bool isIntermediate() const { return getVersion() >= 1 && (codes() & kMiddleBit) != 0; }
  void setIntermediate(bool middle) { setBit(kMiddleBit, middle); }
  // The dot keeps its own meaning in the middle bit.
  void setOnContour(bool on) { setBit(kMiddleBit, on); }
  bool isOnContour() const { return getVersion() == 0 ? getSide() == 1 : (codes() & kMiddleBit) != 0; }
  // 0 and 1 on the axis; 2 on the surface at +half diameter along the axis perpendicular; 3 opposite.
  int getSide() const { return int((codes() & kSideMask) >> 1); }
  void setSide(int side) { setCodes((codes() & ~kSideMask) | ((uint64_t(side) & 3u) << 1)); }
  bool swapSide() {
    const int side = getSide();
    if (side < 2) return false;
    setSide(side == 2 ? 3 : 2);
    return true;
  }
  bool isCodirectional() const { return (codes() & kAgainstBit) == 0; }
  void setCodirectional(bool codirectional) { setBit(kAgainstBit, !codirectional); }
  int32_t getSegment() const { return m_kind; }
  HRESULT setSegment(int32_t segment) {
    m_kind = segment;
    return S_OK;
  }
  double getParam() const { return m_param1; }
  HRESULT setParam(double param) {
    m_param1 = param;
    return S_OK;
  }
  bool isBaseNumbered() const { return (codes() & kBaseNumberedBit) != 0; }
  // Only older records number segments either way.
  void setBaseNumbered(bool base) {
    if (getVersion() == 0) setBit(kBaseNumberedBit, base);
  }
  uint64_t codes() const { return m_param2 > 0.0 ? uint64_t(m_param2) : 0u; }

 private:
  static constexpr uint64_t kBaseNumberedBit = 0x1;
  static constexpr uint64_t kSideMask = 0x6;
  static constexpr uint64_t kAgainstBit = 0x8;
  static constexpr uint64_t kVersionMask = 0xF0;
  static constexpr uint64_t kMiddleBit = 0x100;
  static constexpr uint64_t kPartMask = 0x600;
  static constexpr uint64_t kBeginBit = 0x800;

  // Codes stay below 2^53, so the double holds them exactly.
  void setCodes(uint64_t c) { m_param2 = double(c); }
  void setBit(uint64_t bit, bool on) { setCodes(on ? (codes() | bit) : (codes() & ~bit)); }
};
