#pragma once
// The game's own content, created (CreateGame) or booted through the loading screen into the world
// of the saved level, plus one frame so that every component of the world has had its first tick
// (BootToWorld). `before_boot` sets up what must exist before the first scene opens (an on-screen
// joystick a test steers with).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "progression/base_progression.h"
#include "session/game.h"

namespace garrison::session::testing {

// Not booted yet; content errors fail the test.
inline std::unique_ptr<Game> CreateGame(std::uint64_t seed = 1) {
  content::ContentErrors errors;
  auto game = Game::Create({.seed = seed, .data_directory = {}}, errors);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
  return game;
}

inline std::unique_ptr<Game> BootToWorld(std::uint64_t seed = 1,
                                         const std::function<void(Game&)>& before_boot = {}) {
  auto game = CreateGame(seed);
  if (!game) return game;
  if (before_boot) before_boot(*game);
  game->Boot();
  for (int frame = 0;
       frame < 600 && game->GetEngine().ActiveScene()->Index() < progression::FIRST_WORLD_SCENE_INDEX;
       ++frame) {
    game->Step();
  }
  EXPECT_GE(game->GetEngine().ActiveScene()->Index(), progression::FIRST_WORLD_SCENE_INDEX)
      << "the world opened";
  game->Step();
  return game;
}

}  // namespace garrison::session::testing
