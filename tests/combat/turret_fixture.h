#pragma once
// The game's turret template in a world of its own, with helpers to load ammunition boxes into its
// rack and to place enemies in front of it. Frames are 0.1 s unless a test says otherwise, and the
// fire interval is the tuned default, 0.15 s.

#include <gtest/gtest.h>

#include "combat/game_content_world.h"
#include "combat/target_dummy.h"
#include "combat/turret.h"
#include "core/remote_manager.h"
#include "economy/resource_object.h"
#include "platform/audio_manager.h"

namespace garrison::combat::testing {

inline constexpr float kTurretFrame = 0.1f;

class TurretFixture : public ::testing::Test {
 protected:
  void SetUp() override { core::RemoteManager::ResetToInitialValues(); }
  void TearDown() override { core::RemoteManager::ResetToInitialValues(); }

  Turret& PlaceTurret(const std::string& template_id = "turret", glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
    Entity* entity = world.engine.Instantiate(template_id, at);
    EXPECT_NE(entity, nullptr);
    Turret* turret = entity->GetComponent<Turret>();
    EXPECT_NE(turret, nullptr);
    return *turret;
  }

  // Puts `boxes` ammunition boxes (10 bullets each) into the turret's rack.
  void LoadBoxes(Turret& turret, int boxes) {
    for (int i = 0; i < boxes; ++i) {
      Entity* box = world.engine.Instantiate("ammunition_box", turret.GetEntity().Position());
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(turret.BulletArea->AddToStack(*box->GetComponent<economy::ResourceObject>()));
    }
  }

  int Shots(int sound) { return static_cast<int>(world.engine.Get<AudioManager>().CountPlayed(sound)); }
  int SoldierShots() { return Shots(Turret::TURRET_WITH_SOLDIER_SOUND); }
  int PlayerShots() { return Shots(Turret::TURRET_WITH_PLAYER_SOUND); }

  void Step(int frames = 1, float frame = kTurretFrame) { world.engine.StepFrames(frames, frame); }

  GameContentWorld world;
};

}  // namespace garrison::combat::testing
