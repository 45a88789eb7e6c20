// Named performance timers.
#include "kyrrt/KyrPerfTimer.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {
constexpr size_t kGrowStep = 50;
constexpr int kCalibrationRounds = 1000;

std::mutex g_tableLock;
std::map<std::wstring, std::unique_ptr<KyrPerfTimer>>& table() {
  static std::map<std::wstring, std::unique_ptr<KyrPerfTimer>> timers;
  return timers;
}
}  // namespace

double KyrPerfTimer::Now() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

// Raising the process to real-time priority, as a desktop system would for the measuring, needs
// rights a user process lacks here; the rounds are many enough to average the noise out.
double KyrPerfTimer::CalibrateOverhead() {
  static std::once_flag once;
  static double overhead = 0.0;
  static bool running = false;
  if (running) return 0.0;
  std::call_once(once, [] {
    running = true;
    KyrPerfTimer probe(0.0);
    probe.Lap(3);
    double sum = 0.0;
    for (int i = 0; i < kCalibrationRounds; ++i) {
      for (int s = 0; s < 3; ++s) probe.m_elapsed[size_t(s)] = Slot{};
      probe.Lap(0);
      probe.Lap(1);
      probe.Lap(2);
      sum += probe.m_elapsed[1].sum + probe.m_elapsed[2].sum;
    }
    overhead = sum / (2.0 * kCalibrationRounds);
    running = false;
  });
  return overhead;
}

KyrPerfTimer::KyrPerfTimer(double overhead) : m_last(Now()), m_overhead(overhead) {}

KyrPerfTimer::KyrPerfTimer() : KyrPerfTimer(CalibrateOverhead()) {}

void KyrPerfTimer::Reset() {
  m_elapsed.clear();
  m_net.clear();
  m_totalElapsed = m_totalNet = 0.0;
  m_laps = 0;
  m_nextSlot = 0;
  m_paused = false;
  m_last = Now();
}

double KyrPerfTimer::Lap(int32_t slot) {
  if (m_paused) return 0.0;
  if (slot < 0) slot = m_nextSlot;
  if (size_t(slot) >= m_elapsed.size()) {
    const size_t size = size_t(slot) + 1;
    m_elapsed.reserve(size + kGrowStep);
    m_net.reserve(size + kGrowStep);
    m_elapsed.resize(size);
    m_net.resize(size);
  }
  const double now = Now();
  const double elapsed = now - m_last;
  const double net = elapsed - m_overhead > 0.0 ? elapsed - m_overhead : 0.0;
  m_elapsed[size_t(slot)].sum += elapsed;
  ++m_elapsed[size_t(slot)].count;
  m_net[size_t(slot)].sum += net;
  ++m_net[size_t(slot)].count;
  m_totalElapsed += elapsed;
  m_totalNet += net;
  ++m_laps;
  m_last = now;
  m_nextSlot = slot + 1;
  return elapsed;
}

KyrPerfTimer* FindTimer(const wchar_t* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> lock(g_tableLock);
  auto& timer = table()[name];
  if (!timer) timer = std::make_unique<KyrPerfTimer>();
  return timer.get();
}

void ResetTimer(KyrPerfTimer* timer) {
  if (timer) timer->Reset();
}
