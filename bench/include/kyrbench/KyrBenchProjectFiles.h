// Project files of the benchmarks: a path in the temporary folder per process, opened through the
// project manager without a drawing.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "kyrnctl/IKyPrjProject.h"

inline std::filesystem::path kyrBenchProjectFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

inline MObjPtr<IKyPrjProject> kyrBenchOpenProject(const std::filesystem::path& path, DWORD mode) {
  MObjPtr<IKyPrjProject> host;
  gpKyPrjManager->openProject(&host.p, nullptr, mode, nullptr, path.wstring().c_str(), nullptr);
  return host;
}
