// How the requirements editor writes its files: whole, replacing the target only when complete.
#pragma once

#include <string>

#include "wincompat/wincompat.h"

// Writes bytes to path (UTF-8): E_ACCESSDENIED when the file cannot be made there, another failure
// when writing it fails; the previous file stays whole in both.
typedef HRESULT (*ReqFileWriter)(const std::string& path, const std::string& bytes);
// Replaces the writer (tests simulate failing disks); null restores the atomic file writer.
ReqFileWriter ReqSetFileWriter(ReqFileWriter writer);
