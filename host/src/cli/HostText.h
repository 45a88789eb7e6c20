// Small texts of the command line's messages.
#pragma once

#include <string>

// "1 object", "3 objects": a count and its noun, plural when the count is not one.
inline std::string hostCount(long long count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
