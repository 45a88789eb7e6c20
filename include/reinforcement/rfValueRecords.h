// Value records of the reinforcement module that its commands, the slab-model import and the rod
// geometry keep, and the callables that pass one value on to every object of an array.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrrecords.h"
#include "reinforcement/rfInterfaces.h"

// One axis vertex of the rod geometry; the meaning of the two 64-bit fields and of the flag belongs
// to the rod geometry.
struct RodAxisVertex {
  int64_t m_data1 = 0;
  int64_t m_data2 = 0;
  KyGeometryParam m_param;
  bool m_flag = false;
};

// A node of the text trees of rods, distributions, reinforced areas and zones. Copies are deep.
struct RFTextTreeNode {
  KyrStringW m_text1;
  KyrStringW m_text2;
  int32_t m_value1 = 0;
  int32_t m_value2 = -1;
  bool m_flag1 = false;
  bool m_flag2 = false;
  KyrArray<RFTextTreeNode> m_children;

  RFTextTreeNode() = default;
  RFTextTreeNode(const RFTextTreeNode& src) { *this = src; }
  RFTextTreeNode& operator=(const RFTextTreeNode& src) {
    if (&src == this) return *this;
    m_text1 = src.m_text1;
    m_text2 = src.m_text2;
    m_value1 = src.m_value1;
    m_value2 = src.m_value2;
    m_flag1 = src.m_flag1;
    m_flag2 = src.m_flag2;
    m_children = src.m_children;  // grow step, size, then each child assigned in turn
    return *this;
  }
};

// Three texts of the bar and clamp commands (released last to first, as members are).
struct RFTextTriple {
  KyrStringW m_first;
  KyrStringW m_second;
  KyrStringW m_third;
};

// What the dot command draws. ITF is the interface kept, asked for by *PIID on every assignment.
template <class ITF = IKyObject, const IID* PIID = &IID_IKyObject>
struct RFDotDrawRecord {
  int32_t m_value1 = 0;
  int32_t m_value2 = 0;
  KyrStringW m_text;
  int32_t m_value3 = 0;
  int32_t m_color = 0xFF00FF;
  MComQIPtr<ITF, PIID> m_pObject;
  KyrArray<KyrEntityGeometry> m_geometry;

  RFDotDrawRecord() = default;
  RFDotDrawRecord(const RFDotDrawRecord& src) { *this = src; }
  RFDotDrawRecord& operator=(const RFDotDrawRecord& src) {
    if (&src == this) return *this;
    m_value1 = src.m_value1;
    m_value2 = src.m_value2;
    m_text = src.m_text;
    m_value3 = src.m_value3;
    m_color = src.m_color;
    m_pObject = src.m_pObject.p;
    m_geometry = src.m_geometry;
    return *this;
  }
};

// The knot of the clamp commands: the snapped dot, the snapped entity, the knot point and the knot
// diameter. The entity is released before the dot.
class ClampKnot {
 public:
  MObjPtr<IKyObject> m_pDot;
  MObjPtr<IKyObject> m_pEntity;
  KyGePoint3d m_point;
  double m_diameter = 0;

  ClampKnot() = default;
  // Takes the dot's reference over; the source is left empty.
  explicit ClampKnot(MObjPtr<IKyObject>&& dot) : m_pDot(std::move(dot)) {}
  // Takes the entity's reference over, with the point and diameter snapped on it.
  ClampKnot(MObjPtr<IKyObject>&& entity, const KyGePoint3d& point, double diameter)
      : m_pEntity(std::move(entity)), m_point(point), m_diameter(diameter) {}
};

// A link of the slab-model indicators: two integers, the indicator and the project item.
// INDICATOR and ITEM are the interfaces the objects answer to those identifiers.
template <class INDICATOR, class ITEM>
struct RFIndicatorLink {
  int32_t m_value1 = 0;
  int32_t m_value2 = 0;
  MComQIPtr<INDICATOR, &IID_IRFASFIndicator> m_pIndicator;
  MComQIPtr<ITEM, &IID_IRFItem> m_pItem;

  RFIndicatorLink() = default;
  RFIndicatorLink(int32_t value1, int32_t value2) : m_value1(value1), m_value2(value2) {}
  // Counted references to the same objects.
  RFIndicatorLink(const RFIndicatorLink& src) = default;
  // Each pointer asked again for its identifier.
  RFIndicatorLink& operator=(const RFIndicatorLink& src) {
    if (&src == this) return *this;
    m_value1 = src.m_value1;
    m_value2 = src.m_value2;
    m_pIndicator = src.m_pIndicator.p;
    m_pItem = src.m_pItem.p;
    return *this;
  }
};

// The contours of the slab-model indicators; the two further arrays carry what the import puts
// there. Copies go array by array in order.
template <class THIRD = int32_t, class FOURTH = double>
struct RFIndicatorContours {
  KyrArray<kyrPline3d, const kyrPline3d&> m_contours;
  KyrArray<KyGePoint3d> m_points;
  KyrArray<THIRD> m_third;
  KyrArray<FOURTH> m_fourth;
};
// The form with three arrays and a 64-bit value, copied last.
template <class THIRD = int32_t>
struct RFIndicatorContoursEx {
  KyrArray<kyrPline3d, const kyrPline3d&> m_contours;
  KyrArray<KyGePoint3d> m_points;
  KyrArray<THIRD> m_third;
  int64_t m_value = 0;
};

// A set of indices used as a hash-map key: equal when the same indices, whatever their order.
struct RFIndexSetKey {
  KyrArray<int32_t, int32_t> m_indices;

  RFIndexSetKey() = default;
  RFIndexSetKey(std::initializer_list<int32_t> indices) {
    for (int32_t i : indices) m_indices.Add(i);
  }
  KyrArray<int32_t, int32_t> Sorted() const {
    KyrArray<int32_t, int32_t> sorted(m_indices);
    sorted.Sort();
    return sorted;
  }
  // The sorted indices as the digits of a number in base 1000, wrapping at 32 bits.
  uint32_t Hash() const {
    const KyrArray<int32_t, int32_t> sorted = Sorted();
    uint32_t hash = 0, weight = 1;
    for (int32_t index : sorted) {
      hash += uint32_t(index) * weight;
      weight *= 1000u;
    }
    return hash;
  }
  bool operator==(const RFIndexSetKey& other) const { return Sorted() == other.Sorted(); }
};
inline uint32_t KyrHashKey(const RFIndexSetKey& key) { return key.Hash(); }

// Setting one value on every object of an array that answers ITF (asked for by *PIID); used with
// ForEach. The result is that of KyrApplyToEach.
template <class ITF, const IID* PIID, class ARG, class R, class... P>
auto rfSetOnEach(R (ITF::*setter)(P...), ARG argument) {
  return kyrApplyToEach(
      argument, [](auto& element) { return MComQIPtr<ITF, PIID>(element); },
      [setter](const MComQIPtr<ITF, PIID>& itf, const ARG& value) { return HRESULT((itf.p->*setter)(value)); });
}
// The callables of the metal-rolling parts (ITF: the metal-rolling interface) and of the
// reinforced-area assemblies (ITF: the virtual rods' internal interface).
template <class ITF>
auto rfSetMaterialOnEach(const wchar_t* text) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetMaterial, text);
}
template <class ITF>
auto rfSetStandardOnEach(const wchar_t* text) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetStandard, text);
}
template <class ITF>
auto rfSetStdSizeOnEach(const wchar_t* text) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetStdSize, text);
}
template <class ITF>
auto rfSetLengthOnEach(double value) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetLength, value);
}
template <class ITF>
auto rfSetWidthOnEach(double value) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetWidth, value);
}
template <class ITF>
auto rfSetThicknessOnEach(double value) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetThickness, value);
}
template <class ITF>
auto rfSetDensityOnEach(double value) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetDensity, value);
}
template <class ITF>
auto rfSetCalculationModeOnEach(int32_t mode) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetCalculationMode, mode);
}
template <class ITF>
auto rfSetMaterialStandardOnEach(const wchar_t* text) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetMaterialStandard, text);
}
template <class ITF>
auto rfSetTitleOnEach(const wchar_t* text) {
  return rfSetOnEach<ITF, &IID_IRFMetalRolling>(&ITF::SetTitle, text);
}
template <class ITF>
auto rfSetVirtualRodCalculationModeOnEach(int32_t mode) {
  return rfSetOnEach<ITF, &IID_IRFVirtualRodInternal>(&ITF::SetCalculationMode, mode);
}
