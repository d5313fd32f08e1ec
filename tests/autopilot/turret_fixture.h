#pragma once
// The game's own player and turret templates on a bare floor, with the autopilot at the controls:
// small enough to watch it man a turret or carry boxes, and nothing else going on.

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/player_view.h"
#include "combat/target_dummy.h"
#include "combat/turret_fixture.h"
#include "player/player_turret_controller.h"

namespace garrison::autopilot::testing {

class AutopilotTurretFixture : public combat::testing::TurretFixture {
 protected:
  void SetUp() override {
    TurretFixture::SetUp();
    world.Asset<core::BoolRef>("is_player_alive").SetValue(true);
    world.Asset<core::BoolRef>("is_player_outside_the_base").SetValue(false);
  }

  Entity& PlacePlayer(glm::vec3 at) {
    Entity* player = world.engine.Instantiate("player", at);
    EXPECT_NE(player, nullptr);
    return *player;
  }

  // Steps the autopilot frame by frame (1/60 s) until `done` or `seconds` have passed.
  template <class Done>
  bool Play(Autopilot& pilot, float seconds, Done done) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      pilot.Act();
      Step(1, combat::testing::kFrame);
    }
    return done();
  }

  // The barrel's yaw in the world, degrees (0 along +z, 90 along +x).
  static float BarrelYaw(const combat::Turret& turret) {
    const glm::vec3 forward = turret.Model->Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  }
};

}  // namespace garrison::autopilot::testing
