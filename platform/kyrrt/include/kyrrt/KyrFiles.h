// Whole-file writes that replace their target atomically.
#pragma once

#include <string>

#include "wincompat/wincompat.h"

namespace kyr {
// A file written beside its target and renamed over it when complete, so that a reader finds the old
// content or the new, never a part. The target keeps its mode; a new file gets 0666 under the umask.
// A symbolic link is written through: the end of its chain gets the content and the link stays.
// Folders are never made. Failures answer E_INVALIDARG for an empty path, E_ACCESSDENIED where
// permission is refused, E_FAIL otherwise, with the system's reason in reason when given.
//
// The temporary is ".NAME.PID.XXXXXXXX" in the target's folder. A writer killed before it finished
// leaves one behind; the next write of the same target removes those whose process is gone.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary unless committed.
  ~AtomicFile();

  // Makes the temporary for path (UTF-8) and opens it for writing.
  HRESULT begin(const std::string& path, std::string* reason = nullptr);
  // The temporary's path and descriptor; a writer that opens the path itself may close the descriptor.
  const std::string& temporaryPath() const { return m_temp; }
  int descriptor() const { return m_fd; }
  void closeDescriptor();
  // Syncs the temporary to disk and renames it over the target.
  HRESULT commit(std::string* reason = nullptr);

 private:
  std::string m_target;
  std::string m_temp;
  int m_fd = -1;
  bool m_committed = false;
};

// Replaces the file at path (UTF-8) with bytes through an AtomicFile.
HRESULT writeFileAtomically(const std::string& path, const std::string& bytes, std::string* reason = nullptr);
}  // namespace kyr
