#pragma once
// What a headless run keeps count of for its progress lines and summary: when each base was won
// (its level rose), with the money and deaths at that moment, and what the autopilot did.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "core/ref_value.h"
#include "platform/engine.h"

namespace garrison::app {

struct BaseWon {
  int base_level = 0;          // the base that was won
  double game_seconds = 0;     // game time from the start of the run to the win
  double seconds_in_base = 0;  // game time spent in that base
  int money = 0;
  int deaths = 0;  // in that base
};

class RunTally {
 public:
  // `autopilot` may be null (an idle run).
  RunTally(Engine& engine, const autopilot::Autopilot* autopilot) : engine_(engine), autopilot_(autopilot) {}

  // After each frame: notices a rise of the base level.
  void AfterFrame(double game_seconds);
  // The run's own part of a progress line: money, gems, kills, areas and turrets.
  std::string ProgressFields() const;
  const std::vector<BaseWon>& Wins() const { return wins_; }
  // The base being played (0 before a world is open).
  int BaseLevel() const { return last_level_; }
  // One line per base won, for the summary (and for `garrison balance` to read back).
  std::string WinLines() const;

 private:
  int Deaths() const;
  core::IntRef* Level();

  Engine& engine_;
  const autopilot::Autopilot* autopilot_;
  core::IntRef* level_ = nullptr;
  int last_level_ = 0;
  double base_started_at_ = 0.0;
  int deaths_at_base_start_ = 0;  // the autopilot's deaths when the current base started
  std::vector<BaseWon> wins_;
};

// The prefix of a summary line naming a won base; `garrison balance` reads these lines back.
inline constexpr const char* WON_LINE_PREFIX = "won base ";

// Reads one such line; empty when the line is not one.
std::optional<BaseWon> ParseWinLine(const std::string& line);

}  // namespace garrison::app
