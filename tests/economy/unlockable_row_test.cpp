// Unlock rows and popups as a player uses them: taps on the buy button, rows behind a base level,
// and panels opened and closed by stepping on and off their floor spot.
#include <gtest/gtest.h>

#include "core/game_event.h"
#include "core/remote_manager.h"
#include "economy/popup_area.h"
#include "economy/popup_player_upgrade.h"
#include "economy/unlock_fixture.h"
#include "economy/unlockable_row.h"

namespace garrison::economy::testing {
namespace {

// Holds the row's parts as raw pointers that BuildRow fills, so a test reads them only after
// building a row. The engine owns the parts, and `unlocks` counts every OnUnlock the row raises.
class UnlockableRowTest : public UnlockFixture {
 protected:
  // The root is created inactive and switched on last, so the row starts with its record, handles
  // and listeners already in place. Row may be a derived kind, as long as it has the members set
  // here.
  template <class Row = UnlockableRow>
  Row& BuildRow(UnlockableSo* record) {
    Entity& root = engine.CreateEntity("Row", nullptr, false);
    Row& row = root.AddComponent<Row>();
    row.Data = record;
    price = &engine.CreateEntity("Price", &root).AddComponent<Text>();
    buy = &engine.CreateEntity("Buy", &root).AddComponent<Button>();
    reward = &engine.CreateEntity("Reward", &root).AddComponent<Button>();
    locked = &engine.CreateEntity("Locked", &root, false).AddComponent<Text>();
    row.PriceText = Handle<Text>(price);
    row.BuyButton = Handle<Button>(buy);
    row.RewardButton = Handle<Button>(reward);
    row.LockedText = Handle<Text>(locked);
    // Added before activation, because a row that is already bought raises OnUnlock while it
    // starts, and a later listener would miss it.
    row.OnUnlock.Add([this] { ++unlocks; });
    buy->OnClick.Add([&row] { row.TryUnlock(); });
    root.SetActive(true);
    return row;
  }

  Text* price = nullptr;
  Button* buy = nullptr;
  Button* reward = nullptr;
  Text* locked = nullptr;
  int unlocks = 0;
};

TEST_F(UnlockableRowTest, OneTapBuysTheRowOnceAndABoughtRowChargesNothingMore) {
  SetMoney(250);
  UnlockableSo* record = Record("shotgun", 200, money);
  BuildRow(record);
  Seconds(0.1f);
  EXPECT_EQ(price->text, "200<sprite=0>");
  EXPECT_TRUE(buy->interactable);
  buy->Click();
  EXPECT_TRUE(record->IsUnlocked);
  EXPECT_TRUE(Store().GetBool("shotgun"));
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(unlocks, 1);
  // Money for five more purchases, so the unchanged balance below proves that the bought state
  // blocks the charge, not a lack of funds.
  SetMoney(1000);
  Seconds(1.0f);  // the delayed balance notification has come
  EXPECT_FALSE(buy->interactable) << "nothing more to buy";
  buy->interactable = true;  // even if something switches it back on
  buy->Click();
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(unlocks, 1);
}

TEST_F(UnlockableRowTest, TheBuyButtonFollowsWhatThePlayerCanAfford) {
  SetMoney(100);
  BuildRow(Record("rifle", 200, money));
  Seconds(0.1f);
  EXPECT_FALSE(buy->interactable);
  buy->Tap();
  EXPECT_EQ(Money(), 100);
  // Exactly the price: a balance equal to the cost must be enough. The wait that follows outlasts
  // the delay with which the row hears of a new balance.
  SetMoney(200);
  Seconds(0.6f);
  EXPECT_TRUE(buy->interactable);
}

TEST_F(UnlockableRowTest, ARowForALaterBaseShowsWhereItUnlocksAndNoButtons) {
  // Five times the price, so the base level alone can be what keeps the row shut.
  SetMoney(1000);
  UnlockableSo* record = Record("minigun", 200, money);
  record->IsDependentOnBaseLevel = true;
  record->RequiredBaseLevel = 3;
  level->SetValue(2);
  UnlockableRow& row = BuildRow(record);
  Seconds(0.1f);
  EXPECT_EQ(locked->text, "UNLOCK AT BASE 3");
  EXPECT_TRUE(locked->GetEntity().ActiveSelf());
  EXPECT_FALSE(buy->GetEntity().ActiveSelf());
  EXPECT_FALSE(reward->GetEntity().ActiveSelf());
  EXPECT_FALSE(buy->interactable);

  level->SetValue(3);
  // Called by hand to make the row evaluate its gate again after the level changed; the checks
  // follow without a frame in between.
  row.TryActivateButton();
  EXPECT_FALSE(locked->GetEntity().ActiveSelf());
  EXPECT_TRUE(buy->GetEntity().ActiveSelf());
  EXPECT_TRUE(reward->GetEntity().ActiveSelf());
  EXPECT_TRUE(buy->interactable);
}

TEST_F(UnlockableRowTest, AWeaponRowPricesByTheWeaponMultiplierAndRunsItsFirstUnlockOnce) {
  core::RemoteManager::SetWeaponUpgradeMultiplier(1.5f);
  SetMoney(1000);
  UnlockableSo* record = Record("pistol", 101, money);
  WeaponUnlockableRow& row = BuildRow<WeaponUnlockableRow>(record);
  int first = 0;
  row.FirstUnlock.Add([&] { ++first; });
  Seconds(0.1f);
  EXPECT_EQ(row.GetUnlockCost(), 152);  // 151.5 rounded up
  EXPECT_EQ(price->text, "152<sprite=0>");
  buy->Click();
  // The second way to unlock, after the purchase has already gone through. It must neither charge
  // again (1000 - 152 = 848) nor repeat FirstUnlock or OnUnlock.
  row.Unlock();  // a late reward of the video button
  EXPECT_EQ(Money(), 848);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(unlocks, 1);
}

TEST_F(UnlockableRowTest, ABoughtRowRunsOnUnlockWhenItStarts) {
  UnlockableSo* record = Record("owned", 200, money);
  // The record's name is also its saved key, so this marks the row as bought before it exists. No
  // purchase happens here: the one OnUnlock comes from starting.
  Store().SetBool("owned", true);
  BuildRow(record);
  Seconds(0.1f);
  EXPECT_EQ(unlocks, 1);
  EXPECT_FALSE(buy->interactable);
}

class PopupTest : public UnlockFixture {};

TEST_F(PopupTest, SteppingOnOpensThePanelAndSteppingOffShrinksItAway) {
  auto& assets = engine.Get<core::AssetRegistry>();
  PopupData* data = assets.Create<PopupData>("upgrades");
  data->OpenEvent = assets.Create<core::GameEvent>("open_upgrades");
  data->CloseEvent = assets.Create<core::GameEvent>("close_upgrades");

  Entity& canvas = engine.CreateEntity("Canvas", nullptr, false);
  Entity& panel = engine.CreateEntity("Panel", &canvas, false);
  Button& close = engine.CreateEntity("Close", &canvas).AddComponent<Button>();
  // The popup sits on the canvas, not on the panel it shows and hides, so it stays active while
  // the panel is off and can still react to OpenEvent.
  PopupPlayerUpgrade& popup = canvas.AddComponent<PopupPlayerUpgrade>();
  popup.Data = data;
  popup.Panel = Handle<Entity>(&panel);
  popup.CloseButton = Handle<Button>(&close);
  canvas.SetActive(true);

  AreaParts spot = BuildParts("Popup Spot", glm::vec3(5.0f, 0.0f, 0.0f));
  // The spot and the popup hold no reference to each other; the shared PopupData, with its two
  // events and IsOpen, is their one link.
  spot.root->AddComponent<PopupArea>().Data = data;
  spot.root->SetActive(true);
  Seconds(0.1f);

  StepOn(spot);
  Seconds(0.1f);
  EXPECT_TRUE(data->IsOpen);
  EXPECT_TRUE(panel.ActiveSelf());
  StepOff();
  Seconds(0.1f);
  EXPECT_FALSE(data->IsOpen) << "closed at once";
  EXPECT_TRUE(panel.ActiveSelf()) << "still shrinking";
  // Back on before the shrink ends: the panel stays open at its size.
  StepOn(spot);
  // Longer than the 0.3 seconds that suffice for a full shrink further down, so a shrink left
  // running from the step off would have hidden the panel by now.
  Seconds(0.5f);
  EXPECT_TRUE(data->IsOpen);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(panel.LocalScale(), glm::vec3(1.0f));

  close.Click();
  Seconds(0.3f);
  EXPECT_FALSE(data->IsOpen);
  EXPECT_FALSE(panel.ActiveSelf());
  // Raised directly, without the floor spot. The panel must be visible at once and must not keep
  // the small scale that the finished shrink left on it.
  data->OpenEvent->Raise();
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(panel.LocalScale(), glm::vec3(1.0f)) << "reopened at full size";
}

}  // namespace
}  // namespace garrison::economy::testing
