// Banknotes lying by a base's wall in the game's own content: the player's magnet takes them, the
// wall beside it notwithstanding (walls and money lie on layers of their own).
#include <gtest/gtest.h>

#include "core/asset_registry.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_owner.h"
#include "platform/pool.h"
#include "session/boot_to_world.h"
#include "session/stand_ins.h"

namespace garrison::economy::testing {
namespace {

TEST(MoneyByTheWall, TheMagnetTakesBanknotesBesideAWall) {
  auto game = session::testing::BootToWorld();
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();
  auto* money = engine.Get<core::AssetRegistry>().Find<ResourceSo>("money");
  InventoryElement* wallet = InventoryOwner::GetInventoryElement(money);
  ASSERT_NE(wallet, nullptr);
  Entity* player = engine.FindEntity("Player");
  ASSERT_NE(player, nullptr);
  if (auto* walker = player->GetComponent<session::WalkerStandIn>()) walker->SetEnabled(false);

  // Inside base 1, right by the north wall (a piece from x 7.5 to 9.5, its inner face at z 19.7):
  // the wall is nearer than the banknote 2.2 m away, well inside the magnet's 3 m.
  const glm::vec3 by_the_wall{8.5f, 0.0f, 19.0f};
  Entity* note = engine.Get<Pool>().Spawn("banknote", by_the_wall + glm::vec3(0.0f, 0.1f, -2.2f));
  ASSERT_NE(note, nullptr);
  auto* collectible = note->GetComponent<CollectibleResource>();
  ASSERT_NE(collectible, nullptr);
  collectible->BeginLying(0.0f, false);
  const int before = wallet->CountInInventory();
  for (int frame = 0; frame < 2 * 60; ++frame) {
    player->SetPosition(by_the_wall);
    game->Step();
  }
  EXPECT_GT(wallet->CountInInventory(), before) << "the banknote was banked";
}

}  // namespace
}  // namespace garrison::economy::testing
