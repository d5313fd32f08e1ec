#pragma once
// Base 1's boss fought in the game's own world: the player's character walks out of the base on
// its joystick, through the exit door in the east wall (open once the next part of the base is
// bought), to a spot within its pistol's range and the boss's sight, and stands there shooting
// while the boss throws its grenades. The door tells that the character is outside.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <iterator>

#include "ai/boss/boss_health.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "economy/unlock_area.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "session/game.h"

namespace garrison::ai::testing {

// The way out of base 1: to its exit door in the east wall (x = 20, a passage from z -2 to 2),
// through it, and on to a spot 6.7 m from the boss (at x = 25): inside the pistol's 12 m and the
// boss's 10 m sight, beyond its reach.
inline const glm::vec3 kWayOut[] = {{17.0f, 0.0f, 0.0f}, {21.5f, 0.0f, 0.0f}, {22.0f, 0.0f, -6.0f}};
inline const glm::vec3 kFightingSpot = kWayOut[2];

struct BossFight {
  session::Game& game;
  std::size_t way_point = 0;  // the point of kWayOut walked to

  Engine& engine() { return game.GetEngine(); }
  Entity* Player() { return engine().FindEntity("Player"); }
  BossHealth* Boss(int level) {
    Entity* boss =
        engine().FindEntity("World 1")->FindChild("Bosses")->FindChild("Boss " + std::to_string(level));
    return boss ? boss->GetComponent<BossHealth>() : nullptr;
  }
  core::BoolRef& Outside() {
    return *engine().Get<core::AssetRegistry>().Find<core::BoolRef>("is_player_outside_the_base");
  }

  // The on-screen stick the character walks by; the world's interface would register it.
  void Boot() {
    engine().Get<Input>().RegisterJoystick("Joystick");
    game.Boot();
  }

  void StepUntilWorld() {
    for (int frame = 0; frame < 600 && engine().ActiveScene()->Index() < 3; ++frame) game.Step();
    ASSERT_GE(engine().ActiveScene()->Index(), 3);
    game.Step();
  }

  // One frame of the walk to the fighting spot; false once there (the stick is let go).
  bool WalkStep() {
    Joystick* stick = engine().Get<Input>().GetJoystick("Joystick");
    Entity* player = Player();
    if (stick == nullptr || player == nullptr) return false;
    glm::vec3 to_spot = kWayOut[way_point] - player->Position();
    to_spot.y = 0.0f;
    if (glm::length(to_spot) < 0.3f) {
      if (way_point + 1 < std::size(kWayOut)) {
        ++way_point;
        return WalkStep();
      }
      if (stick->IsPressed()) stick->FeedPointerUp();
      game.Step();
      return false;
    }
    const glm::vec2 axes = glm::normalize(glm::vec2(to_spot.x, to_spot.z));
    if (stick->IsPressed()) {
      stick->FeedAxes(axes);
    } else {
      stick->FeedPointerDown(axes);
    }
    game.Step();
    return true;
  }

  // The way out to the boss opens with the next part of the base (paying has its own tests).
  void OpenTheWayOut() {
    Entity* area = engine().FindEntity("World 1")->FindChild("Base 1")->FindChild("Next Part Area");
    ASSERT_NE(area, nullptr);
    area->GetComponent<economy::UnlockArea>()->Unlock();
    game.Step();
  }

  void WalkToTheBoss() {
    OpenTheWayOut();
    way_point = 0;
    int frames = 0;
    while (WalkStep() && frames < 60 * 30) ++frames;
    ASSERT_LT(frames, 60 * 30) << "the character never reached the boss";
    ASSERT_TRUE(Outside().Value());
  }
};

}  // namespace garrison::ai::testing
