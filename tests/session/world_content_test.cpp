// The game's own worlds as authored: ten bases built from one design, each dearer and busier than
// the one before, each with its own unlock records.
#include <gtest/gtest.h>

#include <set>

#include "core/asset_registry.h"
#include "economy/unlockable_so.h"
#include "session/authored_tree.h"
#include "session/game.h"
#include "session/game_kinds.h"

namespace garrison::session::testing {
namespace {

using content::ContentErrors;
using content::GameContent;
using Found = std::vector<std::pair<const AuthoredEntity*, const AuthoredComponent*>>;

// Loads the game's data, expands scenes 3 and 4 into entity trees and boils each base down to a
// handful of numbers that the tests compare. SetUp does the loading and hands every top entity to
// Measure, which appends one BaseFigures for each base it gets through and gathers the save keys
// of both worlds in one set. Bases are stored in the order they are met, and the tests rely on
// that order matching the levels. Some rules are checked while measuring, such as unique save keys
// and one spawner to a base, so they can fail before a test body starts.
struct BaseFigures {
  int level = 0;
  // Stays 0 unless "Turret Slot 1" is paid for with something other than gems or a rewarded video.
  long first_slot_price = 0;  // the same area in every base
  double enemies_per_minute = 0;
  double alive_cap = 0;
  int rewarded_areas = 0;
  int gem_areas = 0;
  std::size_t turrets = 0;
  std::size_t enemy_kinds = 0;
};

class WorldContent : public ::testing::Test {
 protected:
  // Runs anew for each test, as every test gets its own fixture, so the save keys and bases start
  // out empty each time.
  void SetUp() override {
    content_ = GameContent::Load(Game::DefaultDataDirectory(), GameKinds(), assets_, errors_);
    ASSERT_TRUE(errors_.Empty()) << errors_.Report();
    // Scene 3 has to come before scene 4: bases_ is filled in this order and base n is later read
    // at index n - 1.
    for (int index : {3, 4}) {
      const content::SceneData* scene = content_->Scene(index);
      ASSERT_NE(scene, nullptr);
      for (const AuthoredEntity& top : ExpandScene(*scene, *content_)) Measure(top);
    }
  }

  void Measure(const AuthoredEntity& top) {
    // Holds plain pointers into the expanded tree. What outlives the loop over that tree is copied
    // out as numbers and strings.
    Found bases;
    top.Collect("BaseLevelProvider", bases);
    for (const auto& [base, provider] : bases) {
      BaseFigures figures;
      figures.level = static_cast<int>(provider->Field("BaseLevel")->AsInteger());
      Found areas;
      base->Collect("UnlockArea", areas);
      for (const auto& [entity, area] : areas) {
        const auto* record = assets_.Find<economy::UnlockableSo>(area->Field("Data")->AsString());
        // A failed ASSERT leaves Measure only, not SetUp, which goes on to the next top entity.
        // GoogleTest still skips the test body after a fatal failure in SetUp.
        ASSERT_NE(record, nullptr) << entity->path;
        // One set serves both worlds, so a key shared by bases of different worlds is caught as
        // well.
        EXPECT_TRUE(save_keys_.insert(record->SaveKey).second) << record->SaveKey << " is used twice";
        const JsonValue* pay = area->Field("PayType");
        // PayType may be absent, hence the null test. Rewarded is asked first, so a rewarded area
        // whose record is priced in gems counts as rewarded and not as a gem area.
        if (pay && pay->AsString() == "Rewarded") {
          ++figures.rewarded_areas;
        } else if (record->ResourceType->AssetId() == "gem") {
          ++figures.gem_areas;
        } else if (entity->name == "Turret Slot 1") {
          figures.first_slot_price = record->UnlockCost;
        }
      }
      Found spawners;
      base->Collect("EnemySpawner", spawners);
      ASSERT_EQ(spawners.size(), 1u) << base->path;
      const AuthoredComponent& spawner = *spawners.front().second;
      auto number = [&](const char* name) { return spawner.Field(name)->AsNumber(); };
      // Enemies of one action and one rest phase over the length of both, in seconds, scaled to a
      // minute: 6 + 2 enemies in 30 + 30 seconds make 8.
      figures.enemies_per_minute =
          60.0 * (number("TotalSpawnCountOnAction") + number("TotalSpawnCountOnRest")) /
          (number("TotalSpawnDurationOnAction") + number("TotalSpawnDurationOnRest"));
      figures.alive_cap = number("MaxAliveEnemyCount");
      figures.enemy_kinds = spawner.Field("EnemyTemplates")->Items().size();
      Found holders;
      base->Collect("BaseTurretHolder", holders);
      ASSERT_EQ(holders.size(), 1u) << base->path;
      figures.turrets = holders.front().second->Field("Turrets")->Items().size();
      Found turrets;
      base->Collect("Turret", turrets);
      // Compares the holder's list with the Turret components found under the base, so a turret
      // added to only one of the two shows up.
      EXPECT_EQ(turrets.size(), figures.turrets)
          << base->path << ": the holder lists every turret of the base";
      bases_.push_back(figures);
    }
  }

  core::AssetRegistry assets_;
  ContentErrors errors_;
  std::unique_ptr<GameContent> content_;
  std::set<std::string> save_keys_;
  std::vector<BaseFigures> bases_;
};

TEST_F(WorldContent, TenBasesEachWithARewardedAndAGemArea) {
  // Fatal, because the loops and checks after it index bases_ by fixed positions.
  ASSERT_EQ(bases_.size(), 10u);
  for (std::size_t i = 0; i < bases_.size(); ++i) {
    EXPECT_EQ(bases_[i].level, static_cast<int>(i) + 1);
    EXPECT_GE(bases_[i].rewarded_areas, 1) << "base " << bases_[i].level;
    EXPECT_GE(bases_[i].gem_areas, 1) << "base " << bases_[i].level;
  }
  for (const char* kept :
       {"Base1_TurretSlot", "Base1_Barracks", "Base1_NextPart", "Base1_SupplyDrop", "Base1_GemWorkshop"})
    EXPECT_TRUE(save_keys_.contains(kept)) << kept << ": players have saves under it";
}

TEST_F(WorldContent, EachBaseIsDearerAndBusierThanTheOneBefore) {
  ASSERT_EQ(bases_.size(), 10u);
  // Runs across the border between the worlds too: base 6 must beat base 5 in price, enemy rate
  // and alive cap.
  for (std::size_t i = 1; i < bases_.size(); ++i) {
    const BaseFigures& before = bases_[i - 1];
    const BaseFigures& now = bases_[i];
    EXPECT_GT(now.first_slot_price, before.first_slot_price) << "base " << now.level;
    EXPECT_GT(now.enemies_per_minute, before.enemies_per_minute) << "base " << now.level;
    EXPECT_GT(now.alive_cap, before.alive_cap) << "base " << now.level;
  }
  // Within a world each base brings something: a sentry, trolls, a second front, a flank turret.
  for (std::size_t i = 1; i < 5; ++i) {
    // Compares the sum, so a base may drop a turret if it gains an enemy kind, and an equal sum
    // passes.
    EXPECT_GE(bases_[i].turrets + bases_[i].enemy_kinds, bases_[i - 1].turrets + bases_[i - 1].enemy_kinds)
        << "base " << bases_[i].level;
  }
  EXPECT_GT(bases_[1].turrets, bases_[0].turrets) << "base 2 adds a sentry slot";
  EXPECT_GT(bases_[2].enemy_kinds, bases_[1].enemy_kinds) << "base 3 adds trolls";
  EXPECT_GT(bases_[4].turrets, bases_[3].turrets) << "base 5 adds a flank turret";
}

}  // namespace
}  // namespace garrison::session::testing
