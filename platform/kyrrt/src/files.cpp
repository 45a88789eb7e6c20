// Whole-file writes that replace their target atomically.
#include "kyrrt/KyrFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace {
// Links are followed no deeper than the system itself follows them.
constexpr int kMaxLinks = 40;

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to path lands in: path itself or the end of its chain of links, which need not
// exist yet. 0 or the system's error.
int finalTarget(std::string path, std::string& target) {
  for (int depth = 0; depth <= kMaxLinks; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return 0;
    }
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return ec.value();
    path = next.is_absolute() ? next.string() : folderOf(path) + "/" + next.string();
  }
  return ELOOP;
}

// A new file beside the target under a name of its own, created with 0666 under the umask (mkstemp
// would give 0600). The descriptor, or -1 with errno set.
int openTemporary(const std::string& target, std::string& temp) {
  const size_t slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", unsigned(random()));
    temp = folderOf(target) + "/." + base + suffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    p += n;
    left -= size_t(n);
  }
  return 0;
}

HRESULT failure(int error, std::string* reason) {
  if (reason) *reason = std::generic_category().message(error);
  return error == EACCES || error == EPERM || error == EROFS ? E_ACCESSDENIED : E_FAIL;
}
}  // namespace

namespace kyr {
HRESULT writeFileAtomically(const std::string& path, const std::string& bytes, std::string* reason) {
  if (path.empty()) {
    failure(ENOENT, reason);
    return E_INVALIDARG;
  }
  std::string target;
  if (const int error = finalTarget(path, target)) return failure(error, reason);
  struct stat old {};
  const bool replaces = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  const int fd = openTemporary(target, temp);
  if (fd < 0) return failure(errno, reason);
  int error = replaces && ::fchmod(fd, old.st_mode & 07777) != 0 ? errno : 0;
  if (!error) error = writeAll(fd, bytes);
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (!error) return S_OK;
  ::unlink(temp.c_str());
  return failure(error, reason);
}
}  // namespace kyr
