// The bar's grips: vertices, "Add vertex", the blanket, the distribution, the incline sides at
// bends, the anchors and the releases. A drag is applied by the first rod grip that accepts it.
#pragma once

#include "IVeskRod.h"
#include "kyrcore/KyGripData.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/kyrPline3d.h"

class KyRodGrip : public KyGripData {
 public:
  KyRodGrip() { m_color = kRodGripColor; }
  // 0 or more when the grip has changed the bar by the drag.
  virtual HRESULT ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset);

  static constexpr DWORD kRodGripColor = 0xFFBF00;
};

class MRG_BasePoint : public KyRodGrip {
 public:
  MRG_BasePoint(const KyGePoint3d& point, int knot);
  HRESULT ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) override;
};

class MRG_Add : public KyRodGrip {
 public:
  MRG_Add(const KyGePoint3d& point, int segment, double angle);
  HRESULT ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) override;
};

class MRG_Blanket : public KyRodGrip {
 public:
  MRG_Blanket(const KyGePoint3d& point, const KyGePoint3d& basePoint, const KyGeVector3d& direction);
  HRESULT OnPick(const KyPickResult& drag) override;
  HRESULT ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) override;
  KyGePoint3d m_input;
};

class MRG_Extension : public KyRodGrip {
 public:
  MRG_Extension(const KyGePoint3d& point, const kyrPline3d& body, const KyGeVector3d& direction, int end);
  HRESULT OnPick(const KyPickResult& drag) override;
  HRESULT ApplyOffset(IVeskRod* rod, const KyGeVector3d& offset) override;
  KyGePoint3d m_input;
  kyrPline3d m_body;
};

class MRG_Direction : public KyRodGrip {
 public:
  MRG_Direction(IVeskRod* rod, const KyGePoint3d& point, int knot);
  HRESULT OnCommand(UINT cmdId) override;
  MObjPtr<IVeskRod> m_rod;
};

class MRG_Distribution : public KyRodGrip {
 public:
  MRG_Distribution(const KyGePoint3d& point, const KyGeVector3d& direction, IVeskRod* rod);
  HRESULT OnCommand(UINT cmdId) override;
  MObjPtr<IVeskRod> m_rod;
};

// The anchor kind of a direction at the angle (degrees, -180 to 180) from the anchor to the bar.
int32_t RodAnkerKindOfAngle(double degrees);
// The tooltips of the grips (part of the bar's texts).
void RegisterRodGripTexts();
