#pragma once
// The game's own content booted through the loading screen into the world of the saved level,
// plus one frame so that every component of the world has had its first tick. `before_boot` sets
// up what must exist before the first scene opens (an on-screen joystick a test steers with).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "progression/base_progression.h"
#include "session/game.h"

namespace garrison::session::testing {

inline std::unique_ptr<Game> BootToWorld(std::uint64_t seed = 1,
                                         const std::function<void(Game&)>& before_boot = {}) {
  content::ContentErrors errors;
  auto game = Game::Create({.seed = seed, .data_directory = {}}, errors);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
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
