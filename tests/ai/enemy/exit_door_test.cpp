/*
 * Calls the gate's exit handler directly, without stepping physics, and checks the outside flag it
 * leaves, then checks that enemies placed in a scene are active only at their own base level. The
 * handler works from the player's position at the moment of the call, so a test sets position and
 * flag first.
 */
#include "ai/enemy/exit_door.h"

#include <gtest/gtest.h>

#include "ai/enemy/enemy_ai_controller.h"
#include "core/ref_value.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "player/player_collider.h"

namespace garrison::ai::testing {
namespace {

class GateExitDoorTest : public ::testing::Test {
 protected:
  // The two markers lie at z -1.5 and 1.5 around a gate at the origin. Both bodies have a sphere
  // collider, but only the player carries a PlayerCollider.
  GateExitDoorTest() {
    Entity& gate = engine.CreateEntity("Gate");
    Entity& inside = engine.CreateEntity("Inside", &gate);
    inside.SetLocalPosition({0.0f, 0.0f, -1.5f});
    Entity& outside_point = engine.CreateEntity("Outside", &gate);
    outside_point.SetLocalPosition({0.0f, 0.0f, 1.5f});
    door = &gate.AddComponent<ExitDoor>([&](ExitDoor& d) {
      d.IsPlayerOutside = &outside;
      d.InsidePos = &inside;
      d.OutsidePos = &outside_point;
    });
    player = &engine.CreateEntity("Player");
    player->AddComponent<player::PlayerCollider>();
    player_collider = &player->AddComponent<SphereCollider>();
    Entity& stranger = engine.CreateEntity("Enemy");
    stranger.SetPosition({0.0f, 0.0f, 3.0f});
    stranger_collider = &stranger.AddComponent<SphereCollider>();
  }

  // Declared before the engine and so destroyed after it, because the door keeps a pointer to it.
  core::BoolRef outside;
  Engine engine;
  ExitDoor* door = nullptr;
  Entity* player = nullptr;
  Collider* player_collider = nullptr;
  Collider* stranger_collider = nullptr;
};

TEST_F(GateExitDoorTest, TheSideThePlayerLeavesOnDecides) {
  struct Case {
    float z;
    bool start;
    bool outside_after;
  };
  // z 0.5 is 1 unit from the outer marker and 2 from the inner one, so it counts as outside. The
  // third case leaves on the inner side while already inside, and the flag stays false rather than
  // toggling.
  for (const Case& c : {Case{1.0f, false, true}, Case{-1.0f, true, false}, Case{-1.0f, false, false},
                        Case{0.5f, false, true}}) {
    outside.SetValue(c.start);
    player->SetPosition({0.0f, 0.0f, c.z});
    door->OnTriggerExit(*player_collider);
    EXPECT_EQ(outside.Value(), c.outside_after) << "left at z " << c.z;
  }
}

TEST_F(GateExitDoorTest, OnlyThePlayersBodyCounts) {
  outside.SetValue(false);
  door->OnTriggerExit(*stranger_collider);  // it leaves on the outer side, but it is not the player
  EXPECT_FALSE(outside.Value());
}

TEST(StartEnemyEnablerTest, PlacedEnemiesStandOnlyInTheCurrentBase) {
  core::IntRef level;
  Engine engine;
  // The group starts inactive so that the level is set before the enabler first runs. The enabler
  // sits on the group, which stays active when the enemy below it is switched off.
  Entity& group = engine.CreateEntity("Placed Enemies", nullptr, false);
  Entity& enemy = engine.CreateEntity("Enemy", &group);
  enemy.AddComponent<EnemyAIController>();
  StartEnemyEnabler& enabler = group.AddComponent<StartEnemyEnabler>([&](StartEnemyEnabler& e) {
    e.BaseLevel = 2;
    e.CurrentBaseLevel = &level;
  });
  level.SetValue(1);
  group.SetActive(true);
  EXPECT_FALSE(enemy.ActiveSelf()) << "checked when enabled";
  level.SetValue(2);
  enabler.CheckIfReached();
  EXPECT_TRUE(enemy.ActiveSelf());
  // Level 3 is past the group's base level of 2 and the enemy goes off again, so the levels have
  // to be equal.
  level.SetValue(3);
  enabler.CheckIfReached();
  EXPECT_FALSE(enemy.ActiveSelf());
}

}  // namespace
}  // namespace garrison::ai::testing
