// Whole-file writes that replace their target atomically.
#pragma once

#include <string>

#include "wincompat/wincompat.h"

namespace kyr {
// Replaces the file at path (UTF-8) with bytes. They go to a temporary file in the target's folder,
// are synced to disk and renamed over the target, so that a reader finds the old content or the new,
// never a part. The target keeps its mode; a new file gets 0666 under the umask. A symbolic link is
// written through: the end of its chain gets the bytes and the link stays. Folders are never made.
// On failure the target is untouched, the temporary is gone and reason (when given) holds the
// system's reason: E_INVALIDARG for an empty path, E_ACCESSDENIED where permission is refused,
// E_FAIL otherwise.
HRESULT writeFileAtomically(const std::string& path, const std::string& bytes, std::string* reason = nullptr);
}  // namespace kyr
