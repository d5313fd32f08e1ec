// The autopilot and the player's health: it sees the share of its health bar and its own fall,
// and once outside it comes back in through the gate (a walk round the wall that is not there yet
// would leave the game counting the character as outside, where nothing grows back).
#include <gtest/gtest.h>

#include "ai/boss/boss_fight.h"
#include "ai/enemy/enemy_spawner.h"
#include "autopilot/autopilot.h"
#include "autopilot/flat_distance.h"
#include "autopilot/player_view.h"
#include "combat/health_base.h"
#include "session/boot_to_world.h"

namespace garrison::autopilot {
namespace {

using ai::testing::BossFight;

// Base 1 with no waves coming: only the gate and the way home matter.
void StopTheWaves(session::Game& game) {
  for (ai::EnemySpawner* spawner : game.GetEngine().FindAll<ai::EnemySpawner>()) spawner->SetActive(false);
}

TEST(AutopilotHealth, ItSeesItsHealthBarAndItsFallAndItsReturn) {
  auto game = session::testing::CreateGame(42);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  auto* health = fight.Player()->GetComponent<combat::HealthBase>();
  ASSERT_NE(health, nullptr) << "the player's character carries a health";
  EXPECT_FLOAT_EQ(LookAtGame(game->GetEngine()).health, 1.0f);

  fight.Outside().SetValue(true);
  health->Damage(40.0f, 1.0f, {}, {});
  PlayerView view = LookAtGame(game->GetEngine());
  EXPECT_FLOAT_EQ(view.health, 0.6f);
  EXPECT_TRUE(view.alive);

  health->Damage(1000.0f, 1.0f, {}, {});
  view = LookAtGame(game->GetEngine());
  EXPECT_FLOAT_EQ(view.health, 0.0f);
  EXPECT_FALSE(view.alive);

  game->StepFrames(60 * 3 + 10);
  view = LookAtGame(game->GetEngine());
  EXPECT_TRUE(view.alive) << "back at the base";
  EXPECT_FLOAT_EQ(view.health, 1.0f);
  EXPECT_FALSE(view.outside);
}

TEST(AutopilotGate, OutsideItComesBackInThroughTheGateAndTheGameKnowsItIsIn) {
  auto game = session::testing::CreateGame(42);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  StopTheWaves(*game);
  // Out beyond the wall, to the side of the gate: the straight way home would not cross it.
  Entity* player = fight.Player();
  player->SetPosition({8.0f, 0.0f, 26.0f});
  fight.Outside().SetValue(true);
  const GateSight gate = LookAtGame(game->GetEngine()).gates.front();
  const glm::vec3 gate_middle = 0.5f * (gate.inside + gate.outside);

  Autopilot pilot(game->GetEngine());
  float nearest_to_gate = 1e9f;
  for (int frame = 0; frame < 60 * 30 && fight.Outside().Value(); ++frame) {
    pilot.Act();
    game->Step();
    nearest_to_gate = std::min(nearest_to_gate, FlatDistance(player->Position(), gate_middle));
  }
  EXPECT_FALSE(fight.Outside().Value()) << "the gate saw it come in";
  EXPECT_LT(nearest_to_gate, 1.0f) << "through the gate, not round the wall";
  EXPECT_LT(player->Position().z, gate.inside.z + 0.5f) << "on the inner side";
}

}  // namespace
}  // namespace garrison::autopilot
