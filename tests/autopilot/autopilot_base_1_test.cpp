// The autopilot plays the real game: a fresh save of base 1, a fixed seed, fixed frames, and it must
// win the base by itself, through the joystick alone: collect, pay, go out through the gate and
// beat the base's boss.
#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/player_view.h"
#include "session/game.h"

namespace garrison::autopilot {
namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int LIMIT_SECONDS = 20 * 60;

struct Played {
  int seconds_to_win = -1;  // -1: not won within the limit
  AutopilotStats stats;
  int lowest_money = 1 << 30;
  bool went_out = false;          // it crossed the gate before the win
  float boss_health_seen = 1.0f;  // the lowest the first boss's health bar was seen at
};

Played PlayBaseOne(std::uint64_t seed) {
  content::ContentErrors errors;
  auto game = session::Game::Create({.seed = seed, .data_directory = {}}, errors);
  EXPECT_TRUE(game) << errors.Report();
  if (!game) return {};
  game->Boot();
  Autopilot pilot(game->GetEngine());
  Played played;
  for (int frame = 1; frame <= LIMIT_SECONDS * FRAMES_PER_SECOND; ++frame) {
    pilot.Act();
    game->Step();
    const PlayerView view = LookAtGame(game->GetEngine());
    played.went_out = played.went_out || view.outside;
    if (view.boss.present && view.base_level == 1)
      played.boss_health_seen = std::min(played.boss_health_seen, view.boss.health);
    if (frame % FRAMES_PER_SECOND != 0) continue;
    played.lowest_money = std::min(played.lowest_money, view.money);
    if (view.base_level >= 2) {
      played.seconds_to_win = frame / FRAMES_PER_SECOND;
      break;
    }
  }
  played.stats = pilot.Stats();
  return played;
}

TEST(AutopilotBaseOne, WinsBaseOneFromAFreshSaveByCollectingAndPaying) {
  const Played played = PlayBaseOne(3);
  ASSERT_GT(played.seconds_to_win, 0) << "base 1 was not won in " << LIMIT_SECONDS << " game seconds";
  // Won by paying, not by a timer: it stood on an area until it opened, and spent what it collected.
  EXPECT_GE(played.stats.areas_paid, 1);
  EXPECT_EQ(played.stats.deaths, 0);
  // A base is not won in a minute: the money has to be picked up first.
  EXPECT_GT(played.seconds_to_win, 60);
  // Won by its boss: the autopilot went out where the weapon fires and wore the boss down.
  EXPECT_TRUE(played.went_out);
  EXPECT_LT(played.boss_health_seen, 0.2f);
}

TEST(AutopilotBaseOne, TheSameSeedPlaysTheSameGame) {
  content::ContentErrors errors;
  std::uint64_t hashes[2] = {};
  for (std::uint64_t& hash : hashes) {
    auto game = session::Game::Create({.seed = 5, .data_directory = {}}, errors);
    ASSERT_TRUE(game) << errors.Report();
    game->Boot();
    Autopilot pilot(game->GetEngine());
    for (int frame = 0; frame < 90 * FRAMES_PER_SECOND; ++frame) {
      pilot.Act();
      game->Step();
    }
    EXPECT_GT(LookAtGame(game->GetEngine()).money, 0) << "it should have picked up banknotes in 90 s";
    hash = game->StateHash();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace garrison::autopilot
