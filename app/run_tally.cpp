/*
 * Watches the shared base level from frame to frame and records a win with its time, money and
 * deaths when the level rises. AfterFrame compares the level with the last one it saw, and does so
 * only while a world scene is active. The first reading there sets the starting point against
 * which later times and death counts are measured. WinLines writes the wins as text and
 * ParseWinLine reads one such line back, so the two formats must change together.
 */
#include "run_tally.h"

#include <cstdio>

#include "autopilot/player_view.h"
#include "core/asset_registry.h"
#include "progression/base_progression.h"

namespace garrison::app {

// Looks the level up again on each call until it is found, then keeps the pointer.
core::IntRef* RunTally::Level() {
  if (level_ == nullptr) {
    if (auto* assets = engine_.Find<core::AssetRegistry>())
      level_ = assets->Find<core::IntRef>("current_base_level");
  }
  return level_;
}

void RunTally::AfterFrame(double game_seconds) {
  const core::IntRef* level = Level();
  if (level == nullptr) return;
  // Until a world is open the shared level holds its content value, not the save's: a resumed
  // save would otherwise show every base below it as won at once.
  const Scene* scene = engine_.ActiveScene();
  if (scene == nullptr || scene->Index() < progression::FIRST_WORLD_SCENE_INDEX) return;
  const int now = level->Value();
  if (last_level_ == 0) {
    // The first level seen in a world is where the save starts, not a win.
    last_level_ = now;
    base_started_at_ = game_seconds;
    deaths_at_base_start_ = Deaths();
    return;
  }
  // A level that falls is followed down without a win, so a later rise is counted from the lower
  // level.
  if (now <= last_level_) {
    last_level_ = now;
    return;
  }
  const autopilot::PlayerView view = autopilot::LookAtGame(engine_);
  const int deaths = Deaths();
  // A jump from 2 to 4 within one frame records bases 2 and 3, both with the same figures.
  for (int won = last_level_; won < now; ++won)
    wins_.push_back(
        {won, game_seconds, game_seconds - base_started_at_, view.money, deaths - deaths_at_base_start_});
  last_level_ = now;
  base_started_at_ = game_seconds;
  deaths_at_base_start_ = deaths;
}

int RunTally::Deaths() const {
  return autopilot_ ? autopilot_->Stats().deaths : 0;
}

std::string RunTally::ProgressFields() const {
  const autopilot::PlayerView view = autopilot::LookAtGame(engine_);
  const autopilot::AutopilotStats stats = autopilot_ ? autopilot_->Stats() : autopilot::AutopilotStats{};
  char text[320];
  std::snprintf(text, sizeof text,
                "money %d | gems %d | enemies killed %d | areas unlocked %d | turrets manned %d | deaths %d "
                "| %zu banknotes "
                "lying | autopilot: %s",
                view.money, view.gems, stats.enemies_killed, stats.areas_paid, stats.turrets_manned,
                stats.deaths, view.banknotes.size(),
                autopilot_ ? autopilot::IntentName(autopilot_->CurrentIntent()) : "off");
  return text;
}

std::string RunTally::WinLines() const {
  std::string lines;
  char text[200];
  for (const BaseWon& win : wins_) {
    std::snprintf(text, sizeof text, "%s%d after %.1f game s (%.1f s in the base), money %d, deaths %d\n",
                  WON_LINE_PREFIX, win.base_level, win.game_seconds, win.seconds_in_base, win.money,
                  win.deaths);
    lines += text;
  }
  return lines;
}

std::optional<BaseWon> ParseWinLine(const std::string& line) {
  BaseWon win;
  const std::string format =
      std::string(WON_LINE_PREFIX) + "%d after %lf game s (%lf s in the base), money %d, deaths %d";
  // The deaths come last in the format, so a count of 5 means that the words before them matched
  // too.
  if (std::sscanf(line.c_str(), format.c_str(), &win.base_level, &win.game_seconds, &win.seconds_in_base,
                  &win.money, &win.deaths) != 5)
    return std::nullopt;
  return win;
}

}  // namespace garrison::app
