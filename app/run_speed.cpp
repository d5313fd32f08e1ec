/*
 * Turns the wall clock readings taken after each game minute into speed factors, and keeps the
 * slowest minute of the run and of each base. MinutePlayed counts the minutes itself and takes a
 * minute's length as the difference from the last reading, so it must be called once per game
 * minute and in order. SummaryLines formats what has been gathered and leaves out the figures a
 * short run never reached.
 */
#include "run_speed.h"

#include <cstdio>

namespace garrison::app {

namespace {
constexpr double SECONDS_PER_MINUTE = 60.0;
constexpr int MEMORY_BASELINE_MINUTE = 10;
}  // namespace

void RunSpeed::MinutePlayed(double wall_seconds, int base_level, double peak_megabytes) {
  ++minutes_;
  const double wall = wall_seconds - last_wall_seconds_;
  last_wall_seconds_ = wall_seconds;
  // A minute played faster than the clock can tell is no candidate for the slowest.
  if (wall > 0.0) {
    // Lower is slower: a minute that took 0.5 wall seconds gives 60 / 0.5 = 120.
    const double factor = SECONDS_PER_MINUTE / wall;
    const SlowestMinute now{minutes_, base_level, factor};
    if (!slowest_ || factor < slowest_->realtime_factor) slowest_ = now;
    // try_emplace keeps an entry that is already there, so only a lower factor replaces it.
    const auto [entry, first] = slowest_per_base_.try_emplace(base_level, now);
    if (!first && factor < entry->second.realtime_factor) entry->second = now;
  }
  if (minutes_ == MEMORY_BASELINE_MINUTE) peak_at_ten_ = peak_megabytes;
}

std::string RunSpeed::SummaryLines(double peak_megabytes_now) const {
  std::string lines;
  char text[160];
  if (slowest_) {
    std::snprintf(text, sizeof text, "realtime_factor_slowest_minute %.1f (game minute %d, base level %d)\n",
                  slowest_->realtime_factor, slowest_->minute, slowest_->base_level);
    lines += text;
  }
  for (const auto& [level, minute] : slowest_per_base_) {
    if (level <= 0) continue;  // minutes before a world was open
    std::snprintf(text, sizeof text, "realtime_factor_slowest_minute_base_%d %.1f (game minute %d)\n", level,
                  minute.realtime_factor, minute.minute);
    lines += text;
  }
  if (peak_at_ten_ && *peak_at_ten_ > 0.0) {
    std::snprintf(text, sizeof text, "memory_growth %.2f (peak %.1f MB now, %.1f MB after %d game minutes)\n",
                  peak_megabytes_now / *peak_at_ten_, peak_megabytes_now, *peak_at_ten_,
                  MEMORY_BASELINE_MINUTE);
    lines += text;
  }
  return lines;
}

}  // namespace garrison::app
