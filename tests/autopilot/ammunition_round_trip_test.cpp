// The autopilot carries ammunition with the game's own templates: it stands in the ammunition
// supply until its back is full, walks to the turret's empty rack and stands there until the rack
// is full, without sitting down at the turret on the way.
#include <gtest/gtest.h>

#include "autopilot/turret_fixture.h"
#include "economy/stack_area_kinds.h"

namespace garrison::autopilot::testing {
namespace {

class AutopilotAmmunitionTest : public AutopilotTurretFixture {};

TEST_F(AutopilotAmmunitionTest, FillsUpAtTheSupplyAndStandsAtTheRackUntilItIsFull) {
  combat::Turret& turret = PlaceTurret("turret", {0.0f, 0.0f, 0.0f});
  ASSERT_NE(world.engine.Instantiate("ammunition_pickup_area", {-6.0f, 0.0f, -6.0f}), nullptr);
  Entity& player = PlacePlayer({0.0f, 0.0f, -8.0f});
  // The boxes ride on the character's back, which the player template carries.
  Entity* back = player.FindChild("Ammunition Stack");
  ASSERT_NE(back, nullptr);
  auto& stack = *back->GetComponent<economy::PlayerStackArea>();
  const int capacity = stack.Capacity();
  ASSERT_GT(capacity, turret.BulletArea->Capacity()) << "the back holds more than one rack";
  Autopilot pilot(world.engine);

  ASSERT_TRUE(Play(pilot, 20.0f, [&] { return pilot.CurrentIntent() == Intent::FetchAmmunition; }));
  ASSERT_TRUE(Play(pilot, 20.0f, [&] { return pilot.CurrentIntent() == Intent::DeliverAmmunition; }));
  EXPECT_EQ(stack.CountInStack(), capacity) << "it left the supply before its back was full";
  ASSERT_TRUE(Play(pilot, 20.0f, [&] { return pilot.CurrentIntent() != Intent::DeliverAmmunition; }));
  EXPECT_EQ(turret.BulletArea->CountInStack(), turret.BulletArea->Capacity())
      << "it left the rack before it was full";
  EXPECT_EQ(stack.CountInStack(), capacity - turret.BulletArea->Capacity());
  EXPECT_EQ(pilot.Stats().turrets_manned, 0) << "it sat down at the turret on the way";

  // With the rack full it does not go back for more; once the rack runs low it brings what it carries.
  Play(pilot, 3.0f, [] { return false; });
  EXPECT_NE(pilot.CurrentIntent(), Intent::FetchAmmunition);
  while (turret.BulletArea->CountInStack() > 0) turret.BulletArea->GetFromStack();
  ASSERT_TRUE(Play(pilot, 20.0f, [&] { return turret.BulletArea->CountInStack() > 0; }));
}

}  // namespace
}  // namespace garrison::autopilot::testing
