// The settings folder.
#include <cstdlib>

#include "kyrrt/KyrProfile.h"

namespace kyr {
std::string settingsFolder() {
  if (const char* env = std::getenv("KYR_HOME"); env && *env) return env;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/kyr";
}

std::string settingsFile(const std::string& name) { return settingsFolder() + "/" + name; }
}  // namespace kyr
