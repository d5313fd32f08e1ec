#pragma once
// Duration texts for timers and cooldowns: "45s", "2m 5s", "1h 2m 5s".

#include <string>

namespace garrison::core {

class TimeFormat {
 public:
  // Rounds to the nearest millisecond; whole days are dropped from the hours; fractions of a
  // second are dropped. Not-a-number reads as 0 seconds.
  static std::string FormatTime(float seconds);
};

}  // namespace garrison::core
