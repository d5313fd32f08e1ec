// The whole manned-turret round with the game's own player and turret templates: the player
// carries two ammunition boxes to the turret's rack, walks into the turret and sits down, drags to
// aim at an enemy, fires until the rack is empty (18 bullets per box when manned) and drags down
// to get out again.

#include <gtest/gtest.h>

#include "combat/target_dummy.h"
#include "combat/turret_fixture.h"
#include "economy/stack_area_kinds.h"
#include "economy/stack_capacity_provider.h"
#include "economy/stack_giver.h"
#include "platform/input.h"
#include "player/player_health.h"
#include "player/player_movement.h"
#include "player/player_turret_controller.h"

namespace garrison::player::testing {
namespace {

using combat::testing::kFrame;
using combat::testing::PlaceDummy;
using combat::testing::TargetDummy;
using combat::testing::TurretFixture;

class MannedTurretTest : public TurretFixture {
 protected:
  // A back stack of `boxes` ammunition boxes on the player, handed over by a giver.
  void GiveBackStack(Entity& player, int boxes) {
    Entity& back = world.engine.CreateEntity("Back", &player, false);
    std::vector<Handle<Entity>> slots;
    for (int i = 0; i < 4; ++i) {
      Entity& slot = world.engine.CreateEntity("Slot", &back);
      slot.SetLocalPosition({0.0f, 1.0f + 0.3f * static_cast<float>(i), -0.4f});
      slots.emplace_back(&slot);
    }
    auto& capacity = back.AddComponent<economy::CapacityProviderManual>([](auto& c) { c.Capacity = 4; });
    auto& stack = back.AddComponent<economy::PlayerStackArea>([&](auto& s) {
      s.Points = slots;
      s.CapacityProvider = Handle<economy::StackCapacityProvider>(&capacity);
    });
    back.SetActive(true);
    player.AddComponent<economy::BulletStackGiver>([&](auto& g) {
      g.ProcessingDuration = 0.1f;
      g.StackController = Handle<economy::StackArea>(&stack);
    });
    for (int i = 0; i < boxes; ++i) {
      Entity* box = world.engine.Instantiate("ammunition_box", player.Position());
      ASSERT_TRUE(stack.AddToStack(*box->GetComponent<economy::ResourceObject>()));
    }
  }
  // Walks with the joystick held along `direction` until `done` or a time-out.
  template <class Done>
  bool Walk(glm::vec2 direction, Done done) {
    world.joystick->FeedPointerDown(direction);
    for (int i = 0; i < 600; ++i) {
      if (done()) break;
      Step(1, kFrame);
    }
    world.joystick->FeedPointerUp();
    Step(1, kFrame);
    return done();
  }
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Input& input = world.engine.Get<Input>();
    input.FeedPointerPosition(from);
    input.FeedPointerDown();
    Step(1, kFrame);
    for (int i = 1; i <= frames; ++i) {
      input.FeedPointerPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Step(1, kFrame);
    }
  }
};

TEST_F(MannedTurretTest, CarryBoxesSitDownAimFireUntilEmptyAndDragDownToGetOut) {
  world.Asset<core::BoolRef>("is_player_alive").SetValue(true);
  world.Asset<core::BoolRef>("is_player_outside_the_base").SetValue(false);
  combat::Turret& turret = PlaceTurret("turret", {0.0f, 0.0f, 0.0f});
  // 10 m away, 30 degrees to the right of the turret's rest direction.
  TargetDummy& enemy = PlaceDummy(world.engine, "Enemy", {5.0f, 0.0f, 8.66f}, 100000.0f);
  Entity* player = world.engine.Instantiate("player", {2.5f, 0.0f, -6.0f});
  ASSERT_NE(player, nullptr);
  GiveBackStack(*player, 2);
  auto& controller = *player->GetComponent<PlayerTurretController>();

  // To the rack beside the turret, and wait there until both boxes are in it.
  ASSERT_TRUE(Walk({0.0f, 1.0f}, [&] { return player->Position().z > -1.0f; }));
  for (int i = 0; i < 120 && turret.BulletArea->CountInStack() < 2; ++i) Step(1, kFrame);
  ASSERT_EQ(turret.BulletArea->CountInStack(), 2) << "both boxes carried into the rack";
  EXPECT_EQ(controller.CurrentTurret(), nullptr) << "the rack is not the seat";

  // Into the turret: the character sits down on its seat.
  ASSERT_TRUE(Walk({-1.0f, 0.0f}, [&] { return controller.CurrentTurret() != nullptr; }));
  Step(30, kFrame);
  ASSERT_TRUE(controller.IsSeated());
  EXPECT_EQ(player->Parent(), turret.CharacterFirePos.Get());
  EXPECT_NEAR(glm::distance(player->Position(), turret.CharacterFirePos->Position()), 0.0f, 1e-3f);
  EXPECT_TRUE(player->GetComponent<RigidBody>()->IsKinematic()) << "the physics leaves a seated body alone";
  EXPECT_TRUE(turret.TurretCam->ActiveSelf());
  EXPECT_TRUE(turret.IsPlayerControllingTurret);
  Step(60, kFrame);
  EXPECT_NEAR(glm::distance(player->Position(), turret.CharacterFirePos->Position()), 0.0f, 1e-3f)
      << "stays seated";

  // Aim: 30 degrees is 60 pixels of drag to the left at 0.5 degrees per pixel.
  Drag({700.0f, 1000.0f}, {640.0f, 1000.0f}, 10);
  Step(60, kFrame);
  const glm::vec3 aim = turret.Model->Forward();
  EXPECT_NEAR(glm::degrees(std::atan2(aim.x, aim.z)), 30.0f, 0.5f);

  // Fire until the rack is empty: 2 boxes × 18 bullets.
  for (int i = 0; i < 3000 && (turret.BulletArea->CountInStack() > 0 || turret.BulletCount() > 0); ++i)
    Step(1, kFrame);
  Step(60, kFrame);
  EXPECT_EQ(PlayerShots(), 36);
  EXPECT_EQ(SoldierShots(), 0);
  EXPECT_GE(enemy.hits, 20)
      << "aimed at the enemy, the shots hit it (those fired while it still turned miss)";
  EXPECT_TRUE(controller.NeedAmmo->ActiveSelf()) << "dry while seated";

  // Down by more than 400 pixels (200 at 0.5 per pixel): out.
  Drag({640.0f, 1000.0f}, {640.0f, 500.0f}, 10);
  Step(1, kFrame);
  EXPECT_EQ(controller.CurrentTurret(), nullptr);
  EXPECT_FALSE(controller.IsSeated());
  EXPECT_EQ(player->Parent(), nullptr);
  EXPECT_FALSE(player->GetComponent<RigidBody>()->IsKinematic());
  EXPECT_FALSE(turret.TurretCam->ActiveSelf());
  EXPECT_FALSE(turret.IsActivated()) << "a manned turret stops when left";
  EXPECT_FALSE(turret.IsPlayerControllingTurret);
  EXPECT_FALSE(controller.NeedAmmo->ActiveSelf());
  const glm::vec3 before = player->Position();
  ASSERT_TRUE(Walk({0.0f, -1.0f}, [&] { return player->Position().z < before.z - 2.0f; })) << "walks again";
}

TEST_F(MannedTurretTest, WalkingIntoAnAutomaticTurretDoesNothing) {
  world.Asset<core::BoolRef>("is_player_alive").SetValue(true);
  combat::Turret& turret = PlaceTurret("turret_automatic", {0.0f, 0.0f, 0.0f});
  Entity* player = world.engine.Instantiate("player", {0.0f, 0.0f, -4.0f});
  auto& controller = *player->GetComponent<PlayerTurretController>();
  Walk({0.0f, 1.0f}, [&] { return player->Position().z > 0.0f; });
  EXPECT_EQ(controller.CurrentTurret(), nullptr);
  EXPECT_FALSE(turret.IsPlayerControllingTurret);
}

// A fall while seated (a blow from behind, a grenade): the character gets up from the turret as it
// falls, so the turret stops, and three seconds later stands at the base, free to walk, not pulled
// back onto the seat nor carried by it.
TEST_F(MannedTurretTest, APlayerWhoFallsAtTheTurretLeavesItAndStandsAtTheBaseFreeToWalk) {
  world.Asset<core::BoolRef>("is_player_alive").SetValue(true);
  world.Asset<core::BoolRef>("is_player_outside_the_base").SetValue(false);
  Entity& base = world.engine.CreateEntity("Base Point");
  base.SetPosition({0.0f, 0.0f, -15.0f});
  world.Asset<core::TransformRef>("active_base_way_point").SetValue(base.GetHandle());
  combat::Turret& turret = PlaceTurret("turret", {0.0f, 0.0f, 0.0f});
  LoadBoxes(turret, 1);
  Entity* player = world.engine.Instantiate("player", {2.5f, 0.0f, -1.0f});
  ASSERT_NE(player, nullptr);
  auto& controller = *player->GetComponent<PlayerTurretController>();
  ASSERT_TRUE(Walk({-1.0f, 0.0f}, [&] { return controller.CurrentTurret() != nullptr; }));
  Step(30, kFrame);
  ASSERT_TRUE(controller.IsSeated());

  auto& health = *player->GetComponent<PlayerHealth>();
  health.Damage(1000.0f, 1.0f, {}, {});
  EXPECT_FALSE(world.Asset<core::BoolRef>("is_player_alive").Value());
  EXPECT_EQ(controller.CurrentTurret(), nullptr);
  EXPECT_FALSE(controller.IsSeated());
  EXPECT_EQ(player->Parent(), nullptr) << "no longer carried by the seat";
  EXPECT_FALSE(turret.IsPlayerControllingTurret);
  EXPECT_FALSE(turret.IsActivated());
  EXPECT_FALSE(turret.TurretCam->ActiveSelf());

  Step(190, kFrame);
  EXPECT_TRUE(world.Asset<core::BoolRef>("is_player_alive").Value());
  EXPECT_EQ(health.CurrentHealth(), health.GetMaxHealth());
  EXPECT_NEAR(glm::distance(player->Position(), base.Position()), 0.0f, 0.1f);
  EXPECT_FALSE(player->GetComponent<RigidBody>()->IsKinematic());
  const glm::vec3 before = player->Position();
  ASSERT_TRUE(Walk({0.0f, -1.0f}, [&] { return player->Position().z < before.z - 2.0f; })) << "walks again";
  EXPECT_EQ(controller.CurrentTurret(), nullptr);
}

}  // namespace
}  // namespace garrison::player::testing
