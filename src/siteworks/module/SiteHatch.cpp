// The module's default hatches and the hatch parameter texts the default-parameter tree keeps.
#include "kyrnctl/KyHatchParam.h"
#include "kytyp/IKyStyleManager.h"
#include "module/SiteUtils.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr int32_t kPropHatchStyle = 777;  // the hatch style's name
constexpr int32_t kPropHatchPercent = 259;
}  // namespace

bool MakeDefaultHatch(int kind, KyrEntityGeometry& entry) {
  entry = kyrHatch();
  entry.setColor(int32_t(0xFE000000));
  entry.setLineType(-1);
  entry.setLineWeight(-1);
  const KyrStringW style = gpKyStyleManager ? gpKyStyleManager->getHatchStyleName(-1, 0) : KyrStringW();
  entry.extendedProps().setSProperty(kPropHatchStyle, style.c_str());
  entry.extendedProps().setIProperty(kPropHatchPercent, 100);
  kyrHatch* hatch = entry.hatch();
  hatch->m_style = 0;
  hatch->m_spacing = 1.0;
  hatch->m_background = 0xFA000000u;
  hatch->m_bBackgroundFlag = false;
  switch (kind) {
    case 0:
      hatch->m_bSolid = true;
      hatch->m_pattern = L"SOLID";
      break;
    case 1:
      entry.setLineWeight(20);
      hatch->m_bSolid = false;
      hatch->m_angle = kPi / 4;
      hatch->m_scale = 10;
      break;
    case 2:
      entry.setColor(255);
      entry.setLineWeight(25);
      hatch->m_bSolid = false;
      hatch->m_angle = 0;
      hatch->m_scale = 1;
      break;
    default:
      break;
  }
  return true;
}

bool MakeDefaultHatchParam(int kind, KyrStringW& text) {
  KyrEntityGeometry entry;
  MakeDefaultHatch(kind, entry);
  text.Empty();
  KyHatchParamSet(text, entry, 0);
  return true;
}

KyrStringW MakeHatchParamText(double angleDegrees, double scale, bool flag) {
  kyrHatch hatch;
  hatch.m_angle = angleDegrees * kPi / 180;
  hatch.m_scale = scale;
  hatch.m_style = 0;
  hatch.m_bSolid = false;
  hatch.m_bBackgroundFlag = flag;
  KyrEntityGeometry entry;
  entry = hatch;
  KyrStringW text;
  KyHatchParamSet(text, entry, 0);
  return text;
}
