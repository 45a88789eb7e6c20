// Colours of the platform's display: the palette and the special colour words.
#include <cmath>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrSvg.h"

uint32_t kyrPaletteColor(int index) {
  static const uint32_t base[10] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
  if (index >= 0 && index <= 9) return base[index];
  if (index >= 250 && index <= 255) {
    const uint32_t g = uint32_t(0x33 + (index - 250) * 0x28);
    return g | (g << 8) | (g << 16);
  }
  if (index < 10 || index > 249) return 0;
  // Ten-step hues, each in five shades, as the usual 256-colour palette arranges them.
  const double hue = double((index - 10) / 10) * 15.0;
  const int shade = (index % 10) / 2;
  const double value = 1.0 - 0.18 * shade;
  const double sat = index % 2 ? 0.5 : 1.0;
  const double c = value * sat, x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1)), m = value - c;
  double r = 0, g = 0, b = 0;
  if (hue < 60) r = c, g = x;
  else if (hue < 120) r = x, g = c;
  else if (hue < 180) g = c, b = x;
  else if (hue < 240) g = x, b = c;
  else if (hue < 300) r = x, b = c;
  else r = c, b = x;
  auto byte = [&](double v) { return uint32_t(std::lround((v + m) * 255.0)) & 0xFF; };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

uint32_t kyrResolveColor(uint32_t word, const KyrSvgOptions& o) {
  switch (word & 0xFF000000u) {
    case 0: return word & 0xFFFFFF;
    case kKyrColorByLayer:
    case kKyrColorStandard: return o.layerColor & 0xFFFFFF;
    case kKyrColorByBlock: return o.blockColor & 0xFFFFFF;
    case kKyrColorBackground: return 0xFFFFFF;
    case kKyrColorPaletteMark: return kyrPaletteColor(int(word & 0xFF));
    default: return o.layerColor & 0xFFFFFF;
  }
}
