// The unlock areas, popup, unlock row and cooldown object of the game's own content, wired as the
// first base holds them.
#include <gtest/gtest.h>

#include <map>

#include "core/asset_registry.h"
#include "economy/cooldown_object.h"
#include "economy/inventory_owner.h"
#include "economy/popup_base.h"
#include "economy/unlock_area.h"
#include "economy/unlockable_row.h"
#include "platform/save_store.h"
#include "session/boot_to_world.h"
#include "session/game.h"

namespace garrison::economy::testing {
namespace {

using session::testing::BootToWorld;

Entity& FirstBase(Engine& engine) {
  Entity* base = engine.FindEntity("World 1")->FindChild("Base 1");
  EXPECT_NE(base, nullptr);
  return *base;
}

// The unlock areas of base 1 that a fresh install shows (those behind other areas come later).
std::vector<UnlockArea*> FirstBaseAreas(Engine& engine) {
  std::vector<UnlockArea*> areas;
  Entity& base = FirstBase(engine);
  for (UnlockArea* area : engine.FindAll<UnlockArea>()) {
    if (area->GetEntity().IsChildOf(base)) areas.push_back(area);
  }
  return areas;
}

UnlockArea* AreaOf(Engine& engine, const std::string& save_key) {
  for (UnlockArea* area : FirstBaseAreas(engine)) {
    if (area->Data->SaveKey == save_key) return area;
  }
  return nullptr;
}

// Buys base 1's area of the record `save_key` outright, as its full payment would.
void Buy(session::Game& game, const std::string& save_key) {
  UnlockArea* area = AreaOf(game.GetEngine(), save_key);
  ASSERT_NE(area, nullptr) << save_key;
  area->Unlock();
  game.Step();
}

TEST(UnlockContent, TheFirstBaseHoldsItsAreasEachWithItsOwnRecordAndPayType) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();
  std::map<std::string, UnlockAreaPayType> found;
  for (UnlockArea* area : FirstBaseAreas(engine)) {
    ASSERT_NE(area->Data, nullptr);
    found[area->Data->SaveKey] = area->PayType;
    EXPECT_FALSE(area->IsUnlock()) << "a fresh install owns nothing";
  }
  const std::map<std::string, UnlockAreaPayType> expected = {
      {"Base1_TurretSlot", UnlockAreaPayType::PayCost},  {"Base1_TurretSlot2", UnlockAreaPayType::PayCost},
      {"Base1_Barracks", UnlockAreaPayType::PayCost},    {"Base1_NextPart", UnlockAreaPayType::PayCost},
      {"Base1_SupplyDrop", UnlockAreaPayType::Rewarded}, {"Base1_GemWorkshop", UnlockAreaPayType::PayCost},
  };
  EXPECT_EQ(found, expected);
}

TEST(UnlockContent, TheNextPartOfTheBaseBringsTwoMoreTurretSlots) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  Buy(*game, "Base1_NextPart");
  EXPECT_NE(AreaOf(game->GetEngine(), "Base1_TurretSlot3"), nullptr);
  EXPECT_NE(AreaOf(game->GetEngine(), "Base1_TurretSlot4"), nullptr);
}

TEST(UnlockContent, TheAuthoredCallbacksShowWhatWasBought) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();

  // The rewarded-only area: one watched video unlocks it and shows what it guards.
  UnlockArea* supply = AreaOf(engine, "Base1_SupplyDrop");
  ASSERT_NE(supply, nullptr);
  supply->CheckRewardedCount();
  EXPECT_TRUE(supply->IsUnlock());
  EXPECT_TRUE(engine.Get<SaveStore>().GetBool("Base1_SupplyDrop"));
  EXPECT_TRUE(supply->GetEntity().FindChild("Unlocked")->ActiveSelf());
  EXPECT_FALSE(supply->GetEntity().FindChild("Locked")->ActiveSelf());

  EXPECT_TRUE(supply->GetEntity().FindChild("Unlocked")->FindChild("Forward Armoury")->ActiveInHierarchy());

  // The barracks bring the cooldown object, which drops its crate and starts its cooldown.
  EXPECT_EQ(engine.FindFirst<CooldownObject>(), nullptr) << "nothing for sale before the barracks stand";
  Buy(*game, "Base1_Barracks");
  CooldownObject* crate = engine.FindFirst<CooldownObject>();
  ASSERT_NE(crate, nullptr);
  crate->Use();
  EXPECT_TRUE(crate->GetEntity().FindChild("Crate")->ActiveSelf());
  EXPECT_TRUE(crate->IsOnCooldown());

  // The popup opens on its event.
  PopupBase* popup = engine.FindFirst<PopupBase>();
  ASSERT_NE(popup, nullptr);
  popup->Data->OpenEvent->Raise();
  EXPECT_TRUE(popup->Panel->ActiveSelf());

  // The weapon row offers nothing before base 2.
  WeaponUnlockableRow* row = engine.FindFirst<WeaponUnlockableRow>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetUnlockCost(), 500);
  row->TryUnlock();
  EXPECT_FALSE(row->Data->IsUnlocked) << "no money yet";
}

TEST(UnlockContent, ThePlayerStandingOnTheTurretSlotPaysForItAndTheTurretAppears) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();
  auto* money = engine.Get<core::AssetRegistry>().Find<ResourceSo>("money");
  InventoryElement* wallet = InventoryOwner::GetInventoryElement(money);
  ASSERT_NE(wallet, nullptr);
  wallet->SetResource(1000);
  Entity* slot = FirstBase(engine).FindChild("Turret Slot 1");
  Entity* player = engine.FindEntity("Player");
  ASSERT_TRUE(slot && player);
  Entity* turret = slot->FindChild("Unlocked")->FindChild("Turret");
  ASSERT_NE(turret, nullptr);
  EXPECT_FALSE(turret->ActiveInHierarchy());
  // Held off the area while it is deaf to the player, then on it (the headless run's walker
  // would take the player elsewhere).
  for (int frame = 0; frame < 5 * 60; ++frame) {
    player->SetPosition(frame < 80 ? slot->Position() + glm::vec3(0.0f, 0.0f, -5.0f) : slot->Position());
    game->Step();
  }
  UnlockArea* area = slot->GetComponent<UnlockArea>();
  EXPECT_TRUE(area->IsUnlock());
  EXPECT_EQ(wallet->CountInInventory(), 850);
  EXPECT_TRUE(turret->ActiveInHierarchy());
  EXPECT_TRUE(engine.Get<SaveStore>().GetBool("Base1_TurretSlot"));
}

}  // namespace
}  // namespace garrison::economy::testing
