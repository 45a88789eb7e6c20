// Checks and names of the host's files.
#include "HostPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kyrrt/KyrText.h"

namespace {
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string hostCannotWrite(const std::string& path) {
  if (path.empty()) return "no file name";
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return path + " is a folder";
  const std::string folder = folderOf(path);
  if (::stat(folder.c_str(), &st) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  return {};
}

std::string hostCannotRead(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

bool hostIsPictureName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.size() > 4 && kyrAsciiLower(name.substr(name.size() - 4)) == ".svg";
}

std::string hostMarkedName(const std::string& path, const std::string& mark) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot that starts the name (".plan") is no extension.
  const bool extension = dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  if (!extension) return path + "." + mark;
  return path.substr(0, dot) + "." + mark + path.substr(dot);
}

std::string hostFileError(const std::string& action, const std::string& path, const std::string& why) {
  if (why.empty()) return action + " " + path;
  // The platform's texts may say it all already, or begin with the file's name.
  if (why.rfind(action + " " + path, 0) == 0 || why.rfind("cannot ", 0) == 0) return why;
  if (why.rfind(path + ": ", 0) == 0) return action + " " + why;
  return action + " " + path + ": " + why;
}
