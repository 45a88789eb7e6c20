// The sink of the sign specification tables, the sink of the weld edge preparation and a row of the
// table of symbols.
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"
#include "placement/CKyUCSSink.h"

// The specification tables place themselves; the sink only keeps the coordinate system current.
class CTablePlacerSink : public CKyUCSSink {
 public:
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
};

// The values of the edge drawing being placed.
class CBordSink : public CKyUCSSink {
 public:
  CBordSink() = default;
  ~CBordSink() override;

  bool m_bScaleFromObject = false;
  double m_dSize = 0.0;  // the base size (or the object's) times the scale
  double m_dScale = 0.0;
  double m_dBaseSize = 0.0;
  int32_t m_nLineweight = 0;
  int32_t m_nColor = 0;
  KyrStringW m_strStyle;
  IKyObject* m_pReferenced = nullptr;  // counted
  IKyObject* m_pPreview = nullptr;     // counted
  KyGeVector3d m_direction = KyGeVector3d::kXAxis;
  KyGeVector3d m_planeDirection = KyGeVector3d::kYAxis;
};

struct SymbolTableRow {
  KyrStringW m_strReference;  // the name by which the table addresses the row's object
  KyrStringW m_strCaption;
  KyrStringW m_strText3;
  KyrStringW m_strText4;
  int32_t m_nPictureCode = 0;
};
