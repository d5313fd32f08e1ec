// The economy of the game's own content: the resources, the player's inventory and its keys.
#include <gtest/gtest.h>

#include "content/content_fixture.h"
#include "core/asset_registry.h"
#include "economy/inventory_owner.h"
#include "economy/resource_so.h"
#include "economy/upgradable_so.h"
#include "platform/audio_manager.h"
#include "platform/save_store.h"
#include "services/settings_keys.h"
#include "session/boot_to_world.h"
#include "session/game.h"

namespace garrison::economy::testing {
namespace {

using session::testing::BootToWorld;

// Boots the game on its own content and checks that banked amounts, upgrade levels and settings
// pass through the save store under the expected keys, then feeds the loader broken content and
// reads its error report. Saved values take effect while the world starts, so a test that needs
// one must write it after the game is created and before it boots. The keys are spelled out as
// literals, so renaming an entity or a save key in the content fails here instead of silently
// orphaning players' progress.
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
    // The fallback of -1 tells a key that was never written apart from a stored amount. With a
    // fresh store the bank starts at zero, so adding 3 must leave exactly 3 under the key.
    EXPECT_EQ(engine.Get<SaveStore>().GetInt(key, -1), 3) << key;
  }
}

TEST(EconomyContent, TheWorldLoadsEveryUpgradableLevelAtStartUnderItsFixedKey) {
  content::ContentErrors errors;
  // Create and Boot are called separately here, because the stored level has to be in the save
  // store before the world starts and reads it.
  auto game = session::Game::Create({.seed = 1, .data_directory = {}}, errors);
  ASSERT_TRUE(game) << errors.Report();
  Engine& engine = game->GetEngine();
  engine.Get<SaveStore>().SetInt("PlayerSpeed_Level", 4);
  game->Boot();
  // Steps until the scene at index 3 is active. The limit of 600 frames keeps a boot that never
  // gets there from hanging the test.
  for (int frame = 0; frame < 600 && engine.ActiveScene()->Index() < 3; ++frame) game->Step();
  auto& assets = engine.Get<core::AssetRegistry>();
  const char* stats[] = {"player_speed",
                         "player_health",
                         "weapon_damage",
                         "money_stack_capacity",
                         "ammunition_stack_capacity",
                         "worker_speed_base_10",
                         "worker_capacity_base_10"};
  for (const char* id : stats) {
    const UpgradableSo* upgradable = assets.Find<UpgradableSo>(id);
    ASSERT_NE(upgradable, nullptr) << id;
    EXPECT_GT(upgradable->UpgradeCost(), 0.0) << id;
    EXPECT_GT(upgradable->CurrentValue(), 0.0) << id;
  }
  // The 4 written before the boot must come back as the level, which proves that the upgradable
  // reads the same key it reports below.
  EXPECT_EQ(assets.Find<UpgradableSo>("player_speed")->Level(), 4);
  EXPECT_EQ(assets.Find<UpgradableSo>("player_speed")->LevelSaveKey(), "PlayerSpeed_Level");
}

TEST(EconomyContent, TheWorldRestoresTheStoredSettingsWhenItStarts) {
  content::ContentErrors errors;
  auto game = session::Game::Create({.seed = 1, .data_directory = {}}, errors);
  ASSERT_TRUE(game) << errors.Report();
  Engine& engine = game->GetEngine();
  engine.Get<SaveStore>().SetBool(services::MUSIC_SETTING_SAVE_KEY, false);
  game->Boot();
  for (int frame = 0; frame < 600 && engine.ActiveScene()->Index() < 3; ++frame) game->Step();
  // One more frame after the world becomes active, so its start has had a step in which to apply
  // the stored settings.
  game->Step();
  EXPECT_TRUE(engine.Get<AudioManager>().IsMusicMuted());
  // Only the music setting was stored as off, so muting must not spill over to the effects.
  EXPECT_FALSE(engine.Get<AudioManager>().IsEffectsMuted());
  // The test stores nothing for haptics and the fallback is false, so true can only come from a
  // value the game wrote itself while starting.
  EXPECT_TRUE(engine.Get<SaveStore>().GetBool(services::HAPTICS_SETTING_SAVE_KEY, false));
}

}  // namespace
}  // namespace garrison::economy::testing

namespace garrison::economy::testing {
namespace {

TEST(EconomyContent, EmptyCurvesUnorderedGatesAndRepeatedKeysAreRefusedNamingFileAndField) {
  const std::string money = R"({"kind": "resource", "assets": [{"id": "money", "SaveKey": "Money"}]})";
  // A valid asset, used in the repeated key case so that the only thing wrong there is the second
  // asset's key. It gives its value as a line, which needs no ManualValues.
  const std::string good = R"({"id": "speed", "ResourceType": "money", "UniqueSaveKey": "Speed",
    "CostDetails": {"ManualValues": [10]}, "ValueDetails": {"UseType": "Linear", "BaseValueLinear": 1}})";
  struct Case {
    std::string assets;
    std::string expected;
  };
  // Each entry pairs the assets of one file with a piece of the message it must cause. A missing
  // ValueDetails is reported like an empty curve. The repeated key is reported as "Speed_Level",
  // the key actually written, not as the "Speed" the content gives. Gates at 6 and then 3 are out
  // of order.
  const Case cases[] = {
      {R"({"id": "speed", "ResourceType": "money", "UniqueSaveKey": "Speed", "CostDetails": {"ManualValues": []},
          "ValueDetails": {"UseType": "Linear"}})",
       "upgradables.json: asset \"speed\", field \"CostDetails\": an empty curve"},
      {R"({"id": "speed", "ResourceType": "money", "UniqueSaveKey": "Speed", "CostDetails": {"ManualValues": [1]}})",
       "asset \"speed\", field \"ValueDetails\": an empty curve"},
      {good + ", " + R"({"id": "speed_again", "UniqueSaveKey": "Speed", "CostDetails": {"ManualValues": [1]},
          "ValueDetails": {"ManualValues": [1]}})",
       "asset \"speed_again\", field \"UniqueSaveKey\": the save key \"Speed_Level\" is also written by "},
      {R"({"id": "speed", "UniqueSaveKey": "Speed", "CostDetails": {"ManualValues": [1]},
          "ValueDetails": {"ManualValues": [1]}, "LockByBaseLevel": [{"UpgradeLevel": 6}, {"UpgradeLevel": 3}]})",
       "field \"LockByBaseLevel\": the gates must be in ascending order of UpgradeLevel"},
      {R"({"id": "speed", "UniqueSaveKey": "Speed", "CostDetails": {"UseType": "Quadratic"},
          "ValueDetails": {"ManualValues": [1]}})",
       "field \"CostDetails.UseType\": \"Quadratic\" is not one of: ManualEntry, Linear, Exponential"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so files from an earlier case can't add errors to this one.
    content::testing::ScratchFolder folder;
    folder.Write("resources.json", money);
    folder.Write("upgradables.json", R"({"kind": "upgradable", "assets": [)" + c.assets + "]}");
    content::ContentErrors errors;
    session::Game::Create({.seed = 1, .data_directory = folder.Path()}, errors);
    // Searches for a part of the report, so a case may cause further errors as long as the
    // expected one is among them. The whole report is printed on failure.
    EXPECT_NE(errors.Report().find(c.expected), std::string::npos) << c.expected << "\n" << errors.Report();
  }
}

}  // namespace
}  // namespace garrison::economy::testing
