#pragma once
// How fast a headless run plays, minute by minute of game time: the whole run's factor says how
// the machine keeps up on average, the slowest minute says how it keeps up at the busiest moment
// (a wave at its height, a heap of banknotes), which is what a player's device must survive.
// Also the peak memory after the first ten game minutes, so a long run shows whether memory grows.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace garrison::app {

struct SlowestMinute {
  int minute = 0;              // game minutes since the start, counting from 1
  int base_level = 0;          // the base being played during it
  double realtime_factor = 0;  // game seconds per wall second in that minute
};

class RunSpeed {
 public:
  // After each game minute: the wall seconds since the start of the run, the base level, and the
  // peak memory so far (MB).
  void MinutePlayed(double wall_seconds, int base_level, double peak_megabytes);
  std::optional<SlowestMinute> Slowest() const { return slowest_; }
  // The slowest minute of each base played: base 1's is the busiest moment of a new player's game.
  const std::map<int, SlowestMinute>& SlowestPerBase() const { return slowest_per_base_; }
  // Peak memory after ten game minutes; empty for a shorter run.
  std::optional<double> PeakMegabytesAtTenMinutes() const { return peak_at_ten_; }
  // Summary lines: `realtime_factor_slowest_minute` for the run and for each base, and `memory_growth` (peak
  // now / peak after ten minutes) for a run that got that far.
  std::string SummaryLines(double peak_megabytes_now) const;

 private:
  int minutes_ = 0;
  double last_wall_seconds_ = 0.0;
  std::optional<SlowestMinute> slowest_;
  std::map<int, SlowestMinute> slowest_per_base_;
  std::optional<double> peak_at_ten_;
};

}  // namespace garrison::app
