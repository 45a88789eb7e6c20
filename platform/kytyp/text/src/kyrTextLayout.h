// Layout of a rich text as geometry entries: the runs of each line side by side, indices raised or
// lowered, stacked parts one over the other, lines one below the other.
#pragma once

#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRGeometry.h"
#include "kyrRichText.h"

namespace kyrtext {

// text gives the frame, height, style and alignment; its own text is not read. The position
// anchors the first line as a one-line text is anchored.
HRESULT layout(const kyrText& text, const std::vector<Run>& runs, KyrGeomEntArray& entries, _kyrBoundBlock& block);

}  // namespace kyrtext
