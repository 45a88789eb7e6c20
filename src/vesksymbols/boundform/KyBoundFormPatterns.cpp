// The two hatch-pattern files of the hatch bands, written once where the platform keeps them,
// never over a file that is already there.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "KyBoundForm.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"

namespace {

constexpr DWORD kProductNoPatterns = 0x4000;

bool gBoundHatchPending = true;
bool gGroundBorderPending = true;

const char kBoundHatchText[] =
    ";;\r\n;; Created with Kyrano\r\n;; Pattern of the construction symbols\r\n;;\r\n"
    "*KyrHatchBH,KyrHatchBH\r\n45, 0, 0, 0, 3.175\r\n";
const char kGroundBorderText[] =
    ";;\r\n;; Created with Kyrano\r\n;; Pattern of the construction symbols\r\n;;\r\n"
    "*KyrHatchBG,KyrHatchBG\r\n45,0,0,0,15.9099\r\n45,4.5,0,0,15.9099\r\n45,-13.5,0,0,15.9099\r\n";

// A whole file appears under its name or none does; an existing one is never replaced.
bool writeNewFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  ok = ok && ::link(temp.c_str(), path.c_str()) == 0;
  ::unlink(temp.c_str());
  return ok || ::access(path.c_str(), F_OK) == 0;
}

bool ensurePattern(bool& pending, int pathId, const char* text) {
  if (!gpKyContext || gpKyContext->getProductKind() == kProductNoPatterns) return true;
  if (!pending) return true;
  const KyrStringW name = gpKyContext->getPath(pathId);
  if (name.IsEmpty()) return false;
  const std::string path = kyrWideToUtf8(name.c_str());
  if (::access(path.c_str(), F_OK) == 0) {
    pending = false;
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!writeNewFile(path, text)) return false;
  pending = false;
  return true;
}

}  // namespace

bool ensureBoundHatchPattern() { return ensurePattern(gBoundHatchPending, 32, kBoundHatchText); }
bool ensureGroundBorderPattern() { return ensurePattern(gGroundBorderPending, 33, kGroundBorderText); }

void resetBoundFormPatterns() {
  gBoundHatchPending = true;
  gGroundBorderPending = true;
}
