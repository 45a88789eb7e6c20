// The host's debug monitor on the datagram layout the senders use.
#include "DebugMonitor.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
bool makeAddress(const std::string& path, sockaddr_un& addr) {
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}
}  // namespace

HRESULT DebugMonitor::open(const std::string& path) {
  close();
  sockaddr_un addr{};
  if (!makeAddress(path, addr)) return E_INVALIDARG;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return E_INVALIDARG;
    const int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool inUse = probe >= 0 && connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (probe >= 0) ::close(probe);
    if (inUse) return E_ACCESSDENIED;
    unlink(path.c_str());
  }
  m_socket = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (m_socket < 0) return E_FAIL;
  if (bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(m_socket);
    m_socket = -1;
    return E_FAIL;
  }
  m_path = path;
  return S_OK;
}

void DebugMonitor::close() {
  if (m_socket < 0) return;
  ::close(m_socket);
  m_socket = -1;
  unlink(m_path.c_str());
  m_path.clear();
}

HRESULT DebugMonitor::receive(KyrDebugRecord& record, int timeoutMs) {
  if (m_socket < 0) return E_UNEXPECTED;
  pollfd p{m_socket, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  if (ready == 0 || (ready < 0 && errno == EINTR)) return S_FALSE;
  if (ready < 0) return E_FAIL;
  std::vector<uint8_t> buffer(kyrDebugWireMax + 1);
  const ssize_t n = recv(m_socket, buffer.data(), buffer.size(), 0);
  if (n <= 0) return n < 0 && errno == EINTR ? S_FALSE : E_FAIL;
  return kyrDebugWireDecode(buffer.data(), size_t(n), record) ? S_OK : E_FAIL;
}

std::string DebugMonitor::format(const KyrDebugRecord& r) {
  char head[160];
  std::snprintf(head, sizeof head, "pid %u tid %u %s:%u flags=0x%X colour=0x%06X ", r.processId, r.threadId,
                r.file.empty() ? "-" : r.file.c_str(), r.line, r.flags, r.colour);
  std::string text = kyrWideToUtf8(kyrUtf16ToWide(r.text));
  std::string oneLine;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      oneLine += "\\n";
    else
      oneLine += text[i];
  }
  return head + kyrWideToUtf8(kyrUtf16ToWide(r.executable)) + ": " + oneLine;
}

int DebugMonitor::run(std::ostream& out, const std::atomic<bool>& stop, int maxReports) {
  int printed = 0;
  while (!stop && (maxReports <= 0 || printed < maxReports)) {
    KyrDebugRecord r;
    const HRESULT hr = receive(r, 200);
    if (hr == S_OK) {
      out << format(r) << std::endl;
      ++printed;
    } else if (hr == E_UNEXPECTED) {
      return 1;
    }
  }
  return 0;
}
