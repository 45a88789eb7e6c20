// Whole-file writes that replace their target atomically.
#include "kyrrt/KyrFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

std::string baseOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries of target left by writers that no longer run: ".NAME.PID.XXXXXXXX" whose PID is gone.
// A live writer's temporary (this process's among them) is never touched.
void removeStaleTemporaries(const std::string& target) {
  const std::string prefix = "." + baseOf(target) + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || rest.size() - dot - 1 != 8) continue;
    if (rest.find_first_not_of("0123456789") != dot) continue;
    if (rest.find_first_not_of("0123456789abcdef", dot + 1) != std::string::npos) continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)) ::unlink(it->path().c_str());
  }
}

// A new file beside the target under a name of its own, created with 0666 under the umask (mkstemp
// would give 0600). The descriptor, or -1 with errno set.
int openTemporary(const std::string& target, std::string& temp) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%ld.%08x", long(::getpid()), unsigned(random()));
    temp = folderOf(target) + "/." + baseOf(target) + suffix;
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
AtomicFile::~AtomicFile() {
  closeDescriptor();
  if (!m_temp.empty() && !m_committed) ::unlink(m_temp.c_str());
}

void AtomicFile::closeDescriptor() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

HRESULT AtomicFile::begin(const std::string& path, std::string* reason) {
  if (path.empty()) {
    failure(ENOENT, reason);
    return E_INVALIDARG;
  }
  if (const int error = finalTarget(path, m_target)) return failure(error, reason);
  struct stat old {};
  const bool replaces = ::stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  removeStaleTemporaries(m_target);
  m_fd = openTemporary(m_target, m_temp);
  if (m_fd < 0) {
    const int error = errno;
    m_temp.clear();
    return failure(error, reason);
  }
  if (replaces && ::fchmod(m_fd, old.st_mode & 07777) != 0) return failure(errno, reason);
  return S_OK;
}

HRESULT AtomicFile::commit(std::string* reason) {
  if (m_temp.empty() || m_committed) return failure(EBADF, reason);
  if (m_fd < 0) m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CLOEXEC);
  int error = m_fd < 0 ? errno : 0;
  if (!error && ::fsync(m_fd) != 0) error = errno;
  if (m_fd >= 0 && ::close(m_fd) != 0 && !error) error = errno;
  m_fd = -1;
  if (!error && ::rename(m_temp.c_str(), m_target.c_str()) != 0) error = errno;
  if (error) return failure(error, reason);
  m_committed = true;
  return S_OK;
}

HRESULT writeFileAtomically(const std::string& path, const std::string& bytes, std::string* reason) {
  AtomicFile file;
  const HRESULT hr = file.begin(path, reason);
  if (FAILED(hr)) return hr;
  if (const int error = writeAll(file.descriptor(), bytes)) return failure(error, reason);
  return file.commit(reason);
}
}  // namespace kyr
