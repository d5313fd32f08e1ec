// The same game on every build: a fixed seed and frame count end in a state hash pinned here. A
// change that alters this number changes what the game plays (an order of random draws, a float
// computed another way, a field added to the state); it must be made on purpose, with the new
// number taken from both compilers' builds.
#include <gtest/gtest.h>

#include <cstdio>

#include "session/game.h"

namespace garrison::session::testing {
namespace {

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

TEST(GoldenStateHash, SeedFortyTwoForFiveSimulatedMinutesEndsInThePinnedState) {
  content::ContentErrors errors;
  auto game = Game::Create({.seed = 42, .data_directory = {}}, errors);
  ASSERT_TRUE(game) << errors.Report();
  game->Boot();
  game->StepFrames(60 * 60 * 5);
  EXPECT_EQ(Hex(game->StateHash()), "4693ed0e23df6d7e");
}

}  // namespace
}  // namespace garrison::session::testing
