// The host's debug monitor: receives the modules' reports on a Unix datagram socket and prints them.
#pragma once

#include <atomic>
#include <ostream>
#include <string>

#include "kyrrt/KyrDebugWire.h"
#include "wincompat/wincompat.h"

class DebugMonitor {
 public:
  DebugMonitor() = default;
  ~DebugMonitor() { close(); }
  DebugMonitor(const DebugMonitor&) = delete;
  DebugMonitor& operator=(const DebugMonitor&) = delete;

  // Binds the socket at path. A stale socket file is replaced; a socket another monitor listens
  // on gives E_ACCESSDENIED, a path that is some other file E_INVALIDARG.
  HRESULT open(const std::string& path);
  void close();
  const std::string& path() const { return m_path; }

  // One report: S_OK with the record, S_FALSE when none came within timeoutMs, E_FAIL for a
  // datagram that is not a report (it is dropped).
  HRESULT receive(KyrDebugRecord& record, int timeoutMs);

  // Prints every report, one per line, until stop is set or maxReports (> 0) were printed.
  int run(std::ostream& out, const std::atomic<bool>& stop, int maxReports = 0);

  // "pid 12 tid 34 x.cpp:56 flags=0x8040100 colour=0x0000BE kyrcad: text", line breaks shown as \n.
  static std::string format(const KyrDebugRecord& record);

 private:
  int m_socket = -1;
  std::string m_path;
};
