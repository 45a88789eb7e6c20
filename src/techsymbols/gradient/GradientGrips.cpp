// The gradient sign's grips: its point, its text location, its direction, and the units grip in the
// middle of its text whose menu switches the representation.
#include "frame/TsModule.h"
#include "gradient/KyGradient.h"
#include "kyrcore/KyGripData.h"
#include "kytyp/IKyDbObject.h"

namespace {
enum : INT_PTR { kGripPoint = 1, kGripPlanDirection = 2, kGripText = 3, kGripDirection = 4, kGripUnits = 5 };
constexpr DWORD kGripColour = 0xFC000000u;
}  // namespace

KyGripGradientUnits::KyGripGradientUnits(const KyGePoint3d& point, IKyGradient* gradient)
    : KyGripData(point, kGripUnits, 3, 0.0, 1, nullptr, nullptr, 0xFFBF00), m_gradient(gradient) {
  m_sTooltip = LoadModuleString(324);
}

HRESULT KyGripGradientUnits::GetMenu(KyContextMenuItemArray& items) {
  static const UINT kTexts[6] = {32867, 32862, 32863, 32864, 32865, 32866};
  const int32_t current = m_gradient ? m_gradient->GetRepresentation() : -1;
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t code = i * 16;
    KyContextMenuItem item(LoadModuleString(kTexts[i]).c_str(), UINT(256 + code), code == current ? 374 : -1);
    items.Add(item);
  }
  return S_OK;
}

HRESULT KyGripGradientUnits::OnCommand(UINT command) {
  if (!(command & 0x100) || !m_gradient) return E_INVALIDARG;
  return m_gradient->SetRepresentation(int32_t(command & 0xF0));
}

HRESULT CKyGradient::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  const double ds = real(kGpArrowSize) * scale();
  const wchar_t* tip = nullptr;
  const KyrStringW direction = LoadModuleString(325);
  tip = direction.c_str();
  grips.Add(new KyGripData(m_point, kGripPoint, 0, 0.0, 0, nullptr, nullptr, kGripColour));
  if (IsOnPlan()) {
    grips.Add(new KyGripData(m_point + m_lineDir * ds, kGripPlanDirection, 2, 0.0, 0, nullptr, tip, kGripColour));
  } else {
    if (IsTextLeader()) grips.Add(new KyGripData(m_textPoint, kGripText, 0, 0.0, 0, nullptr, nullptr, kGripColour));
    if (m_geomParam.m_id.IsNull())
      grips.Add(new KyGripData(m_point + m_lineDir * ds, kGripDirection, 2, 0.0, 0, nullptr, tip, kGripColour));
  }
  // The units grip stands in the middle of the first text drawn.
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(static_cast<IKyObject*>(static_cast<IKyGradient*>(this)));
  kyrGeomEntArray drawn;
  if (db && SUCCEEDED(db->getGeometry(drawn)))
    for (int32_t i = 0; i < drawn.GetSize(); ++i)
      if (drawn[i].geometryType() == kKyrText) {
        const _kyrBoundBlock box = drawn[i].getBoundBlock();
        if (!box.isValid()) break;
        const KyGePoint3d middle = box.center();
        grips.Add(new KyGripGradientUnits(KyGePoint3d(middle.x, middle.y, 0.0), this));
        break;
      }
  return S_OK;
}

HRESULT CKyGradient::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  KyGeVector3d o = offset;
  o.z = 0;
  const double ds = real(kGpArrowSize) * scale();
  bool moved = false;
  for (int32_t k = 0; k < grips.GetSize(); ++k) {
    switch (grips[k]->m_id) {
      case kGripPoint:
        SetPoint(m_point + o);
        moved = true;
        break;
      case kGripPlanDirection:
      case kGripDirection: {
        writeEnabled();
        const KyGeVector3d d = m_lineDir * ds + o;
        if (d.length() > 0) m_lineDir = d.normal();
        if (IsAssociative()) UpdateText();
        moved = true;
        break;
      }
      case kGripText:
        writeEnabled();
        m_textPoint += o;
        followBound();
        moved = true;
        break;
      default:
        break;
    }
  }
  return moved ? S_OK : 1;
}
