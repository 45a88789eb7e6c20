// Fuzz target: any bytes as the drilling defaults file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "module/CKyGNBManager.h"
#include "kyrrt/KyrText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char path[] = "/tmp/kygnb_fuzz_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return 0;
  const bool written = ::write(fd, data, size) == ssize_t(size);
  ::close(fd);
  if (written) {
    CKyGNBManager manager;
    manager.LoadDefaultsFrom(kyrUtf8ToWide(path).c_str());
  }
  std::remove(path);
  return 0;
}
