// The options and checks of what a run writes.
#include "OutputOptions.h"

#include <utility>

#include "drawing/HostPaths.h"
#include "Host.h"
#include "ScriptReader.h"

namespace {
// "#rgb", "#rrggbb" or "none".
bool parseBackground(const std::string& value, std::string* background) {
  if (value == "none") {
    background->clear();
    return true;
  }
  const bool hex = (value.size() == 4 || value.size() == 7) && value[0] == '#' &&
                   value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (hex) *background = value;
  return hex;
}
}  // namespace

bool hostTakePictureOption(const std::string& option, const std::string& value, KyrSvgOptions* picture, bool* known) {
  *known = option == "--svg-width" || option == "--svg-height" || option == "--svg-background";
  if (!*known) return true;
  if (option == "--svg-background") return parseBackground(value, &picture->background);
  double pixels = 0;
  if (!parseScriptNumber(value, &pixels) || !(pixels > 0) || pixels > 100000) return false;
  (option == "--svg-width" ? picture->pixelWidth : picture->pixelHeight) = pixels;
  return true;
}

int hostCheckOutputs(const std::string& save, const std::string& svg, std::string* why) {
  if (!svg.empty() && !hostIsPictureName(svg)) {
    *why = "a picture is an SVG file, its name ends in .svg: " + svg;
    return kExitUsage;
  }
  for (const auto& [path, what] : {std::pair{save, "save the drawing"}, std::pair{svg, "write the picture"}}) {
    if (path.empty()) continue;
    if (const std::string problem = hostCannotWrite(path); !problem.empty()) {
      *why = std::string("cannot ") + what + " " + path + ": " + problem;
      return kExitCannotRead;
    }
  }
  return kExitOk;
}
