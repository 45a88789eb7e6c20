// Two-way map between an enumeration and the 32-bit numbers it is stored under, so that stored
// numbers stay fixed whatever the enumeration's values in code.
#pragma once

#include <cstdint>

#include "kyrcore/TwoWayMap.h"

// Each stored enumeration has a mapper class deriving from this one whose constructor passes the
// default value and adds the pairs; ToDword/ToEnum build that mapper for one conversion.
template <class E>
class EnumDwordMapper : public TwoWayMap<E, uint32_t> {
  using Base = TwoWayMap<E, uint32_t>;

 public:
  explicit EnumDwordMapper(E defaultEnum) : Base(&m_defEnum, &m_defDword), m_defEnum(defaultEnum), m_defDword(0xFFFFFFFFu) {}
  EnumDwordMapper(const EnumDwordMapper&) = delete;
  EnumDwordMapper& operator=(const EnumDwordMapper&) = delete;

  void Add(E e, uint32_t dw) {
    if (!kyrCheck(!this->m_map1.Exist(e), "EnumDwordMapper", 15, "(!map.Exist(e))")) return;
    if (!kyrCheck(!this->m_map2.Exist(dw), "EnumDwordMapper", 16, "(!map.Exist(dw))")) return;
    Base::Add(e, dw);
  }
  bool Exist(E e) const { return this->ExistFirst(e); }
  bool ExistDword(uint32_t dw) const { return this->ExistSecond(dw); }
  uint32_t GetDword(E e) const {
    kyrCheck(this->m_map1.Exist(e), "EnumDwordMapper", 34, "(map.Exist(e))");
    return *this->GetSecond(e);
  }
  E GetEnum(uint32_t dw) const {
    kyrCheck(this->m_map2.Exist(dw), "EnumDwordMapper", 29, "(map.Exist(dw))");
    return *this->GetFirst(dw);
  }

  // For a mapper class M deriving from this one: M().GetDword(e) / M().GetEnum(dw).
  template <class M>
  static uint32_t ToDwordOf(E e) {
    const M mapper;
    return mapper.GetDword(e);
  }
  template <class M>
  static E ToEnumOf(uint32_t dw) {
    const M mapper;
    return mapper.GetEnum(dw);
  }

 private:
  E m_defEnum;
  uint32_t m_defDword;
};

// Declares a mapper class with its static conversions: KYR_ENUM_MAPPER(Name, Enum, default) { Add(...); }
#define KYR_ENUM_MAPPER(NAME, ENUM, DEFAULT)                                         \
  struct NAME : EnumDwordMapper<ENUM> {                                              \
    NAME();                                                                          \
    static uint32_t ToDword(ENUM e) { return ToDwordOf<NAME>(e); }                   \
    static ENUM ToEnum(uint32_t dw) { return ToEnumOf<NAME>(dw); }                   \
  };                                                                                 \
  inline NAME::NAME() : EnumDwordMapper<ENUM>(DEFAULT)
