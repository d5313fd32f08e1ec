// The autopilot at base 1's boss: what it sees of the fight (the boss, its health bar, the grenade
// marks, the gate it came through) and that it steps out of a mark before the grenade lands.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/boss/boss_fight.h"
#include "ai/boss/boss_grenade_system.h"
#include "autopilot/autopilot.h"
#include "autopilot/flat_distance.h"
#include "autopilot/player_view.h"
#include "session/boot_to_world.h"

namespace garrison::autopilot {
namespace {

using ai::testing::BossFight;

// Steps the fight until a grenade mark lies where the player stands; false if none came. (The way
// out passes the boss within its sight: a mark thrown then lies where the player was walking.)
bool StepUntilAMarkIsShown(session::Game& game) {
  for (int frame = 0; frame < 60 * 20; ++frame) {
    game.Step();
    const PlayerView view = LookAtGame(game.GetEngine());
    for (const GrenadeZoneSight& zone : view.grenade_zones) {
      if (FlatDistance(zone.centre, view.player_position) < 0.5f) return true;
    }
  }
  return false;
}

TEST(AutopilotBossSight, TheBossItsHealthBarTheMarksAndTheGateAreInView) {
  auto game = session::testing::CreateGame(42);
  ASSERT_TRUE(game);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  const PlayerView before = LookAtGame(game->GetEngine());
  EXPECT_FALSE(before.outside);
  ASSERT_TRUE(before.boss.present);
  EXPECT_NEAR(before.boss.position.x, 25.0f, 0.01f);
  EXPECT_FLOAT_EQ(before.boss.health, 1.0f);
  EXPECT_FLOAT_EQ(before.weapon_range, 12.0f);
  // Base 1's gate to the enemies' side, in the north wall (z = 20), among the gates of the bases in view.
  const auto north_gate = std::find_if(before.gates.begin(), before.gates.end(), [](const GateSight& gate) {
    return FlatDistance(gate.inside, {0.0f, 0.0f, 18.5f}) < 0.01f;
  });
  ASSERT_NE(north_gate, before.gates.end()) << "base 1's gate to the enemies' side";
  EXPECT_GT(north_gate->outside.z, north_gate->inside.z);

  fight.WalkToTheBoss();
  ASSERT_TRUE(StepUntilAMarkIsShown(*game)) << "the boss threw nothing at a player in its sight";
  const PlayerView during = LookAtGame(game->GetEngine());
  EXPECT_TRUE(during.outside);
  ASSERT_EQ(during.grenade_zones.size(), 1u);
  EXPECT_LT(FlatDistance(during.grenade_zones.front().centre, during.player_position), 0.5f)
      << "the mark is where the player stood";
  EXPECT_FLOAT_EQ(during.grenade_zones.front().radius, 2.5f);
  game->StepFrames(60 * 3);
  const ai::BossHealth* boss = fight.Boss(1);
  const float health = LookAtGame(game->GetEngine()).boss.health;
  EXPECT_LT(health, 1.0f) << "the pistol has been firing at it";
  EXPECT_FLOAT_EQ(health, boss->CurrentHealth() / boss->GetMaxHealth());

  // Once the boss is beaten it is no longer in the way: the next base's boss is.
  game->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level")->SetValue(2);
  EXPECT_FALSE(LookAtGame(game->GetEngine()).boss.present) << "the next boss waits behind its base";
}

TEST(AutopilotBossSight, ItStepsOutOfAGrenadesMarkBeforeTheGrenadeLands) {
  auto game = session::testing::CreateGame(42);
  ASSERT_TRUE(game);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  fight.WalkToTheBoss();
  ASSERT_TRUE(StepUntilAMarkIsShown(*game));
  const GrenadeZoneSight mark = LookAtGame(game->GetEngine()).grenade_zones.front();

  Autopilot pilot(game->GetEngine());
  pilot.Act();
  game->Step();
  EXPECT_EQ(pilot.CurrentIntent(), Intent::Dodge);
  const Joystick* stick = game->GetEngine().Get<Input>().GetJoystick("Joystick");
  ASSERT_NE(stick, nullptr);
  EXPECT_TRUE(stick->IsPressed()) << "a thumb on the stick, not standing in the mark";

  // It is out of the mark before the mark goes (the grenade lands and the mark is taken down).
  bool left_in_time = false;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    pilot.Act();
    game->Step();
    const PlayerView view = LookAtGame(game->GetEngine());
    const bool out_of_mark = FlatDistance(view.player_position, mark.centre) >= mark.radius;
    if (out_of_mark) left_in_time = true;
    if (view.grenade_zones.empty()) break;
  }
  EXPECT_TRUE(left_in_time) << "still inside the mark when the grenade landed";
}

}  // namespace
}  // namespace garrison::autopilot
