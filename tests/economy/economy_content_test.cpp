// The economy of the game's own content: the resources, the player's inventory and its keys.
#include <gtest/gtest.h>

#include "core/asset_registry.h"
#include "economy/inventory_owner.h"
#include "economy/resource_so.h"
#include "platform/save_store.h"
#include "session/game.h"

namespace garrison::economy::testing {
namespace {

std::unique_ptr<session::Game> BootToWorld() {
  content::ContentErrors errors;
  auto game = session::Game::Create({.seed = 1, .data_directory = {}}, errors);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
  if (!game) return game;
  game->Boot();
  for (int frame = 0; frame < 600 && game->GetEngine().ActiveScene()->Index() < 3; ++frame) game->Step();
  game->Step();
  return game;
}

TEST(EconomyContent, ThePlayersInventoryBanksEachResourceUnderItsFixedKey) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();
  ASSERT_NE(engine.FindEntity(PLAYER_INVENTORY_ENTITY_NAME), nullptr);
  // Players' saves hold these keys: they never change.
  const std::pair<const char*, const char*> expected[] = {
      {"money", "PlayerInventory_Money"},
      {"gem", "PlayerInventory_Gem"},
      {"ammunition", "PlayerInventory_Ammunition"},
  };
  for (const auto& [id, key] : expected) {
    auto* resource = engine.Get<core::AssetRegistry>().Find<ResourceSo>(id);
    ASSERT_NE(resource, nullptr) << id;
    InventoryElement* element = InventoryOwner::GetInventoryElement(resource);
    ASSERT_NE(element, nullptr) << id;
    EXPECT_EQ(element->SaveKey(), key);
    element->AddResource(3);
    EXPECT_EQ(engine.Get<SaveStore>().GetInt(key, -1), 3) << key;
  }
}

}  // namespace
}  // namespace garrison::economy::testing
