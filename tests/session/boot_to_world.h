#pragma once
// The game's own content booted through the loading screen into the world of the saved level,
// plus one frame so that every component of the world has had its first tick.

#include <gtest/gtest.h>

#include <memory>

#include "progression/base_progression.h"
#include "session/game.h"

namespace garrison::session::testing {

inline std::unique_ptr<Game> BootToWorld(std::uint64_t seed = 1) {
  content::ContentErrors errors;
  auto game = Game::Create({.seed = seed, .data_directory = {}}, errors);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
  if (!game) return game;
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
