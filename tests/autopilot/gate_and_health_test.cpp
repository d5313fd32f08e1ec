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
#include "core/asset_registry.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_owner.h"
#include "platform/pool.h"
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

// Banknotes can lie outside the walls on the inner side of the gate's line (by the west wall, or
// between two bases): the way there from the base's middle goes through the gate, so they are
// outside, and from outside it walks straight to them rather than in through the gate and out again.
TEST(AutopilotGate, OutsideItFetchesMoneyLyingBesideTheWallWithoutGoingIn) {
  auto game = session::testing::CreateGame(42);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  StopTheWaves(*game);
  Engine& engine = game->GetEngine();
  auto* money = engine.Get<core::AssetRegistry>().Find<economy::ResourceSo>("money");
  economy::InventoryElement* wallet = economy::InventoryOwner::GetInventoryElement(money);
  ASSERT_NE(wallet, nullptr);
  Entity* player = fight.Player();
  player->SetPosition({-8.0f, 0.0f, 25.0f});
  fight.Outside().SetValue(true);
  // West of the west wall, level with the middle of the base.
  Entity* note = engine.Get<Pool>().Spawn("banknote", {-23.0f, 0.1f, 2.0f});
  ASSERT_NE(note, nullptr);
  note->GetComponent<economy::CollectibleResource>()->BeginLying(0.0f, false);
  const int before = wallet->CountInInventory();

  Autopilot pilot(engine);
  bool came_in = false;
  for (int frame = 0; frame < 60 * 30 && wallet->CountInInventory() == before; ++frame) {
    pilot.Act();
    game->Step();
    came_in = came_in || !fight.Outside().Value();
  }
  EXPECT_GT(wallet->CountInInventory(), before) << "the banknote was fetched";
  EXPECT_FALSE(came_in) << "it stayed outside the walls all the way";
}

}  // namespace
}  // namespace garrison::autopilot
