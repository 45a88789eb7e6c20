// What a run or a render writes, as the command line gives it: the pictures' options, and the output
// names checked before anything runs.
#pragma once

#include <string>

#include "kytyp/kyrSvg.h"

// --svg-width PIXELS, --svg-height PIXELS, --svg-background #RRGGBB|#RGB|none. *known is false for
// another option; false for a bad value.
bool hostTakePictureOption(const std::string& option, const std::string& value, KyrSvgOptions* picture, bool* known);
// A picture is an SVG file (else kExitUsage) and no output makes a folder (else kExitCannotRead); the
// reason in *why. kExitOk when both may be written; an empty name is not written.
int hostCheckOutputs(const std::string& save, const std::string& svg, std::string* why);
