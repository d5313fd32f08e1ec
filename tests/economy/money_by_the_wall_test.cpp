// Banknotes lying by a base's wall in the game's own content: the player's magnet takes them, the
// wall beside it notwithstanding (walls and money lie on layers of their own).
#include <gtest/gtest.h>

#include <vector>

#include "core/asset_registry.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_owner.h"
#include "platform/pool.h"
#include "platform/save_store.h"
#include "progression/base_controller.h"
#include "session/boot_to_world.h"
#include "session/stand_ins.h"

namespace garrison::economy::testing {
namespace {

// Lays a banknote 2.2 m from `by_the_wall` and holds the player there for two seconds; true when
// the wallet grew.
bool TheMagnetTakesABanknoteBeside(session::Game& game, glm::vec3 by_the_wall) {
  Engine& engine = game.GetEngine();
  auto* money = engine.Get<core::AssetRegistry>().Find<ResourceSo>("money");
  InventoryElement* wallet = InventoryOwner::GetInventoryElement(money);
  EXPECT_NE(wallet, nullptr);
  Entity* player = engine.FindEntity("Player");
  EXPECT_NE(player, nullptr);
  if (wallet == nullptr || player == nullptr) return false;
  if (auto* walker = player->GetComponent<session::WalkerStandIn>()) walker->SetEnabled(false);
  Entity* note = engine.Get<Pool>().Spawn("banknote", by_the_wall + glm::vec3(0.0f, 0.1f, -2.2f));
  EXPECT_NE(note, nullptr);
  auto* collectible = note ? note->GetComponent<CollectibleResource>() : nullptr;
  EXPECT_NE(collectible, nullptr);
  if (collectible == nullptr) return false;
  collectible->BeginLying(0.0f, false);
  const int before = wallet->CountInInventory();
  for (int frame = 0; frame < 2 * 60; ++frame) {
    player->SetPosition(by_the_wall);
    game.Step();
  }
  return wallet->CountInInventory() > before;
}

TEST(MoneyByTheWall, TheMagnetTakesBanknotesBesideAWall) {
  auto game = session::testing::BootToWorld();
  ASSERT_TRUE(game);
  // Inside base 1, right by the north wall (a piece from x 7.5 to 9.5, its inner face at z 19.7):
  // the wall is nearer than the banknote 2.2 m away, well inside the magnet's 3 m.
  EXPECT_TRUE(TheMagnetTakesABanknoteBeside(*game, {8.5f, 0.0f, 19.0f})) << "the banknote was banked";
}

// The second world's character carries the same magnet.
TEST(MoneyByTheWall, TheMagnetTakesBanknotesInTheSecondWorldToo) {
  auto game = session::testing::BootToWorld(1, [](session::Game& fresh) {
    SaveStore& store = fresh.GetEngine().Get<SaveStore>();
    store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 6);
    store.SetBool(progression::BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
  });
  ASSERT_TRUE(game);
  ASSERT_EQ(game->GetEngine().ActiveScene()->Index(), 4) << "world 2";
  EXPECT_TRUE(TheMagnetTakesABanknoteBeside(*game, {8.5f, 0.0f, 19.0f})) << "the banknote was banked";
}

// A banknote dropped anywhere in a base lands on the world's ground: each world carries a floor
// under all five of its bases (one without would let every drop fall for ever).
TEST(MoneyByTheWall, BanknotesLandOnTheGroundOfEveryBaseOfBothWorlds) {
  for (int first_level : {1, 6}) {
    auto game = session::testing::BootToWorld(1, [first_level](session::Game& fresh) {
      SaveStore& store = fresh.GetEngine().Get<SaveStore>();
      store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, first_level);
      store.SetBool(progression::BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
    });
    ASSERT_TRUE(game);
    std::vector<Entity*> notes;
    for (float x : {0.0f, 50.0f, 100.0f, 150.0f, 200.0f})
      notes.push_back(game->GetEngine().Get<Pool>().Spawn("banknote", {x, 1.0f, -2.0f}));
    game->StepFrames(3 * 60);
    for (Entity* note : notes) {
      ASSERT_NE(note, nullptr);
      EXPECT_NEAR(note->Position().y, 0.0f, 0.5f) << "base " << first_level << "+, x " << note->Position().x;
    }
  }
}

}  // namespace
}  // namespace garrison::economy::testing
