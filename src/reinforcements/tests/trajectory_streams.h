// Streams the path tests read back.
#pragma once

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyrStream.h"

namespace trajectorytest {
inline MObjPtr<IKyrStream> emptyBlock(WORD major, WORD minor = 0) {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  s->putVersion(major, minor);
  s->writeVersionBlockEnd();
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  return s;
}
}  // namespace trajectorytest
