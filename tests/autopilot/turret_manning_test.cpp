// The autopilot at a turret, with the game's own player and turret: it walks into the turret when
// an enemy comes at it, aims it by dragging a finger sideways (and follows the enemy when it
// moves), and drags down to get up once the wave is over or the turret has fired its last box.
#include <gtest/gtest.h>

#include "autopilot/turret_fixture.h"
#include "platform/input.h"

namespace garrison::autopilot::testing {
namespace {

using combat::testing::PlaceDummy;
using combat::testing::TargetDummy;

class AutopilotManningTest : public AutopilotTurretFixture {
 protected:
  void SetUp() override {
    AutopilotTurretFixture::SetUp();
    // The middle of the base lies behind the turret, so waiting there is not walking into it.
    Entity& middle = world.engine.CreateEntity("Base Middle");
    middle.SetPosition({0.0f, 0.0f, -8.0f});
    world.Asset<core::TransformRef>("active_base_way_point").SetValue(middle.GetHandle());
  }

  combat::Turret& turret = PlaceTurret("turret", {0.0f, 0.0f, 0.0f});
  Entity& player = PlacePlayer({-3.0f, 0.0f, -5.0f});
  player::PlayerTurretController& seat = *player.GetComponent<player::PlayerTurretController>();
};

// The yaw from the turret's pivot to `point`, in degrees (the turret faces +z at rest).
float YawTo(const combat::Turret& turret, glm::vec3 point) {
  const glm::vec3 pivot = turret.Model->Position();
  return glm::degrees(std::atan2(point.x - pivot.x, point.z - pivot.z));
}

TEST_F(AutopilotManningTest, SitsDownAimsFollowsTheEnemyAndGetsUpWhenTheWaveIsOver) {
  LoadBoxes(turret, 4);
  TargetDummy& enemy = PlaceDummy(world.engine, "Enemy", {5.0f, 0.0f, 8.66f}, 1e6f);
  Autopilot pilot(world.engine);

  ASSERT_TRUE(Play(pilot, 10.0f, [&] { return seat.IsSeated(); })) << "it never sat down at the turret";
  EXPECT_EQ(seat.CurrentTurret(), &turret);
  EXPECT_EQ(pilot.CurrentIntent(), Intent::ManTurret);

  // A drag to the left turns the barrel onto the enemy, 30 degrees to the right of its rest.
  Play(pilot, 2.0f, [] { return false; });
  EXPECT_EQ(pilot.Stats().turrets_manned, 1);
  EXPECT_NEAR(BarrelYaw(turret), YawTo(turret, enemy.GetEntity().Position()), 1.0f);
  EXPECT_TRUE(world.engine.Get<Input>().PointerHeld())
      << "the finger stays on the drag while the enemy is there";
  const int hits = enemy.hits;
  EXPECT_GT(hits, 5) << "aimed at it, the turret's shots hit the enemy";

  // The enemy crosses to the other side: the drag follows it.
  enemy.GetEntity().SetPosition({-6.0f, 0.0f, 8.0f});
  Play(pilot, 2.0f, [] { return false; });
  EXPECT_NEAR(BarrelYaw(turret), YawTo(turret, enemy.GetEntity().Position()), 1.0f);
  EXPECT_GT(enemy.hits, hits + 5);
  EXPECT_TRUE(seat.IsSeated());

  // The wave is over: it drags down and gets up, and walks again.
  enemy.GetEntity().SetActive(false);
  ASSERT_TRUE(Play(pilot, 5.0f, [&] { return seat.CurrentTurret() == nullptr; }))
      << "it stayed at the turret";
  EXPECT_FALSE(turret.IsPlayerControllingTurret);
  EXPECT_FALSE(turret.IsActivated()) << "a turret left by the player stops firing";
  Play(pilot, 3.0f, [] { return false; });
  EXPECT_FALSE(world.engine.Get<Input>().PointerHeld()) << "the finger is off the screen";
  EXPECT_GT(glm::distance(player.Position(), turret.GetEntity().Position()), 3.0f) << "it walked off";
  EXPECT_EQ(pilot.Stats().turrets_manned, 1);
}

TEST_F(AutopilotManningTest, GetsUpWhenTheTurretHasFiredItsLastBoxAndDoesNotSitDownAtADryTurret) {
  LoadBoxes(turret, 1);
  PlaceDummy(world.engine, "Enemy", {0.0f, 0.0f, 10.0f}, 1e6f);
  Autopilot pilot(world.engine);

  ASSERT_TRUE(Play(pilot, 10.0f, [&] { return seat.IsSeated(); }));
  ASSERT_TRUE(Play(pilot, 10.0f, [&] { return seat.CurrentTurret() == nullptr; }))
      << "it stayed at a dry turret";
  EXPECT_EQ(PlayerShots(), 18) << "one box, 18 bullets when manned, all fired before it got up";
  EXPECT_EQ(turret.BulletArea->CountInStack(), 0);
  // The enemy is still there, but the turret has nothing to fire: no reason to sit down again.
  Play(pilot, 5.0f, [] { return false; });
  EXPECT_EQ(pilot.Stats().turrets_manned, 1);
  EXPECT_EQ(seat.CurrentTurret(), nullptr);
}

}  // namespace
}  // namespace garrison::autopilot::testing
