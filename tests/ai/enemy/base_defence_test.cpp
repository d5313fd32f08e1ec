// Base 1 as the content authors it: its spawner, its turret slot with the enemy point in front,
// the player's character and weapon. Waves come in their phases, enemies walk to the turret's
// point and strike there, die to the weapon once the player steps out, and the alive count is
// back at 0 once the spawner stops. The player stands out there under the immortality cheat: the
// enemies chase and strike it, but the count is what is tested, not the player's fall.
#include <gtest/gtest.h>

#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/enemy_spawner.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "platform/physics.h"
#include "session/game.h"
#include "session/stand_ins.h"

namespace garrison::ai::testing {
namespace {

TEST(BaseDefence, BaseOneHoldsWithTheHandWeaponAndTheCountReturnsToZero) {
  content::ContentErrors errors;
  auto game = session::Game::Create({.seed = 42, .data_directory = {}}, errors);
  ASSERT_TRUE(game) << errors.Report();
  game->Boot();
  Engine& engine = game->GetEngine();
  core::IntRef* alive = engine.Get<core::AssetRegistry>().Find<core::IntRef>("alive_enemy_count");
  core::BoolRef* outside =
      engine.Get<core::AssetRegistry>().Find<core::BoolRef>("is_player_outside_the_base");
  ASSERT_NE(alive, nullptr);
  ASSERT_NE(outside, nullptr);

  EnemySpawner* spawner = nullptr;
  for (int i = 0; i < 600 && spawner == nullptr; ++i) {
    game->Step();
    spawner = engine.FindFirst<EnemySpawner>();
  }
  ASSERT_NE(spawner, nullptr) << "world 1 with base 1's spawner";
  EXPECT_TRUE(spawner->ContentError().empty()) << spawner->ContentError();
  // The base stays base 1 for the whole test: nobody beats its boss here.

  // The first action phase: six enemies over 30 s, the alive cap with one turret is 9.
  int most_alive = 0;
  for (int i = 0; i < 60 * 31; ++i) {
    game->Step();
    most_alive = std::max(most_alive, alive->Value());
  }
  EXPECT_EQ(most_alive, 6);
  EXPECT_FALSE(spawner->IsInActionPhase()) << "the rest phase follows";

  int struck_at_wall = 0;
  for (EnemyAIController* enemy : engine.FindAll<EnemyAIController>()) {
    if (enemy->Brain() && enemy->Brain()->EnemyCache.TimeStamp > 0.0) ++struck_at_wall;
  }
  EXPECT_GT(struck_at_wall, 0) << "enemies reached the turret's point and struck there";

  // The player steps out in front of the gate and the weapon shoots them down at the wall.
  spawner->SetActive(false);
  Entity* player = engine.FindEntity("Player");
  ASSERT_NE(player, nullptr);
  // It stands still there: the wandering stand-in steps aside.
  if (auto* walker = player->GetComponent<session::WalkerStandIn>()) walker->SetEnabled(false);
  player->SetPosition({0.0f, 0.0f, 25.0f});
  engine.Get<core::AssetRegistry>().Find<core::BoolRef>("player_immortal_cheat")->SetValue(true);
  // Held in place too: the enemies that chase it walk into its body and would push it out of range.
  player->GetComponent<RigidBody>()->SetKinematic(true);
  outside->SetValue(true);
  for (int i = 0; i < 60 * 120 && alive->Value() > 0; ++i) {
    game->Step();
  }
  EXPECT_EQ(alive->Value(), 0) << "every death counted once, none left over";
}

}  // namespace
}  // namespace garrison::ai::testing
