// Named performance timers of the runtime: a process-wide table from name to timer. A timer takes
// laps into numbered slots, each slot summing the elapsed time and the time less the measured cost
// of a lap itself. Times are microseconds of a monotonic high-resolution clock.
#pragma once

#include <cstdint>
#include <vector>

class KyrPerfTimer {
 public:
  struct Slot {
    double sum = 0.0;
    int32_t count = 0;
  };

  KyrPerfTimer();

  // Drops every lap; now becomes the start of the next one.
  void Reset();
  // Records the time since the last lap (or reset) into the slot (negative: the next slot) and
  // answers it; 0 while paused. A slot beyond the tables extends both.
  double Lap(int32_t slot = -1);
  void Pause(bool paused) { m_paused = paused; }

  const std::vector<Slot>& elapsed() const { return m_elapsed; }
  const std::vector<Slot>& net() const { return m_net; }
  int32_t nextSlot() const { return m_nextSlot; }
  double totalElapsed() const { return m_totalElapsed; }
  double totalNet() const { return m_totalNet; }
  int32_t lapCount() const { return m_laps; }
  bool paused() const { return m_paused; }
  double overhead() const { return m_overhead; }

  // Microseconds of the clock.
  static double Now();
  // The cost of one lap, measured once per process; 0 while the measuring runs.
  static double CalibrateOverhead();

 private:
  explicit KyrPerfTimer(double overhead);

  std::vector<Slot> m_elapsed;
  std::vector<Slot> m_net;
  double m_last = 0.0;
  int32_t m_nextSlot = 0;
  double m_totalElapsed = 0.0;
  double m_totalNet = 0.0;
  int32_t m_laps = 0;
  bool m_paused = false;
  double m_overhead = 0.0;
};

// The timer of that name; a name not yet in the table makes an empty timer. Null for a null name.
// Timers live as long as the process.
KyrPerfTimer* FindTimer(const wchar_t* name);
// Resets the timer (null: nothing).
void ResetTimer(KyrPerfTimer* timer);
inline void ResetTimer(const wchar_t* name) { ResetTimer(FindTimer(name)); }
