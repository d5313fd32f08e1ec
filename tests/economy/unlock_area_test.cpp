// Unlock areas as the player meets them: standing still drains the price in three seconds, what
// was paid and watched survives, a bought area is inert, a switched-off area stops paying.
#include "economy/unlock_area.h"

#include <gtest/gtest.h>

#include "core/game_event.h"
#include "core/remote_manager.h"
#include "economy/area_payment.h"
#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "economy/unlock_fixture.h"
#include "platform/analytics_log.h"
#include "platform/audio_manager.h"
#include "platform/dev_log.h"
#include "platform/haptics_service.h"
#include "platform/pool.h"

namespace garrison::economy::testing {
namespace {

// Runs a real UnlockArea inside the engine and checks it from outside: the inventory, the save,
// the label, the analytics log and the callbacks. A typical test sets the money, builds an area
// around a record, lets the first second pass, then moves the player's body onto the area and
// steps time by a known amount. The two counters and `parts` are shared by the areas a test
// builds: the counters add up across them, while `parts` describes the one built last.
class UnlockAreaTest : public UnlockFixture {
 protected:
  // BuildParts hands back an inactive root, so the area gets its record, handles and currencies
  // before it first becomes active; activation must therefore stay the last step. The pay type and
  // video count are parameters, while other settings can be changed on the returned reference.
  UnlockArea& BuildArea(UnlockableSo* record, UnlockAreaPayType pay_type = UnlockAreaPayType::PayCost,
                        int rewarded_count = 1) {
    // Overwrites the parts of an earlier area without destroying it. A test that wants the old one
    // gone has to destroy `parts.root` before calling again.
    parts = BuildParts("Area " + record->SaveKey, glm::vec3(0.0f));
    UnlockArea& area = parts.root->AddComponent<UnlockArea>();
    area.PayType = pay_type;
    area.RewardedCount = rewarded_count;
    area.Data = record;
    area.RemainingCostText = Handle<Text>(parts.label);
    area.LockedStateObjects = {Handle<Entity>(parts.locked)};
    area.UnlockedStateObjects = {Handle<Entity>(parts.unlocked)};
    area.PlayerSpeed = speed;
    area.CostVisuals = Handle<Entity>(parts.sign);
    area.ProgressBar = Handle<presentation::ProgressBar>(parts.bar);
    area.MoneyResource = money;
    area.GemResource = gem;
    area.SendAnalyticsEvent = true;
    area.CurrentBaseIndex = level;
    area.OnUnlocked.Add([this] { ++unlocked_calls; });
    area.OnUnlockedAction.Add([this] { ++unlocked_actions; });
    parts.root->SetActive(true);
    return area;
  }
  // Lets the second of real time pass after which an enabled area listens to the player.
  void WaitUntilInteractable() { Seconds(1.0f); }
  // Counts by the record's save key, so areas with different keys in one test don't disturb each
  // other's count.
  std::size_t UnlockedEvents(const std::string& key) {
    return Log().Count(AnalyticsKind::Custom, UnlockArea::AREA_UNLOCKED_EVENT_PREFIX + key);
  }

  // StepOn(parts) puts the player at this root's position, so it aims at the area built last.
  AreaParts parts;
  int unlocked_calls = 0;
  int unlocked_actions = 0;
};

// The price of 300 drains at 100 units a second, so the test can count frames and catch the area
// one unit before it unlocks, then check that each effect of the purchase happened once.
TEST_F(UnlockAreaTest, StandingStillDrainsTheWholePriceInThreeSecondsAndUnlocksOnce) {
  SetMoney(1000);
  UnlockableSo* record = Record("turret_slot", 300, money);
  core::GameEvent event;
  int raised = 0;
  event.OnEventRaised.Add([&] { ++raised; });
  UnlockArea& area = BuildArea(record);
  area.UnlockEvent = true;
  area.OnUnlockEvent = &event;
  WaitUntilInteractable();
  EXPECT_EQ(parts.label->text, "<sprite=0>300");

  StepOn(parts);
  Seconds(kFrame);  // the contact arrives with the next physics step
  // The frame that brings the contact may already have paid something, so the later counts are
  // taken relative to this amount.
  const int paid_at_start = area.PaidCost();
  // Frames of 0.01 s pay exactly one unit each: a third of the price per second.
  engine.StepFrames(100, kPaymentFrame);
  EXPECT_EQ(area.PaidCost() - paid_at_start, 100);
  EXPECT_EQ(Money() + area.PaidCost(), 1000) << "money only moves";
  // Brings the total to 299 whatever the contact frame paid: with 1 paid at the start, the 100
  // frames above lead to 101 and these 198 to 299.
  engine.StepFrames(199 - paid_at_start, kPaymentFrame);  // one unit short
  EXPECT_FALSE(area.IsUnlock());
  engine.StepFrames(1, kPaymentFrame);
  EXPECT_TRUE(area.IsUnlock());
  EXPECT_EQ(Money(), 700);
  EXPECT_EQ(area.PaidCost(), 300);
  EXPECT_FALSE(parts.locked->ActiveSelf());
  EXPECT_TRUE(parts.unlocked->ActiveSelf());
  // The purchase and the amount paid are separate save entries: the flag sits under the plain save
  // key, the amount under the key with its suffix.
  EXPECT_TRUE(Store().GetBool("turret_slot"));
  EXPECT_EQ(Store().GetInt("turret_slot_PAIDCOST"), 300);
  EXPECT_EQ(UnlockedEvents("turret_slot"), 1u);
  EXPECT_EQ(engine.Get<HapticsService>().CountPlayed(HapticPattern::Success), 1u);
  EXPECT_EQ(engine.Get<AudioManager>().CountPlayed(UNLOCK_AREA_SOUND), 1u);
  EXPECT_EQ(unlocked_calls, 1);
  EXPECT_EQ(unlocked_actions, 1);
  EXPECT_EQ(raised, 1);

  // Inert from now on: standing on it again, a late reward, another Unlock.
  StepOff();
  Seconds(0.5f);
  StepOn(parts);
  // Longer than a full payment takes, and the 700 left would cover the price again, so a second
  // charge would show in the money.
  Seconds(4.0f);
  area.CheckRewardedCount();
  area.Unlock();
  EXPECT_EQ(Money(), 700);
  EXPECT_EQ(UnlockedEvents("turret_slot"), 1u);
  EXPECT_EQ(unlocked_calls, 1);
  EXPECT_EQ(unlocked_actions, 1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(engine.Get<AudioManager>().CountPlayed(UNLOCK_AREA_SOUND), 1u);
}

TEST_F(UnlockAreaTest, WithTooLittleMoneyItTakesWhatThereIsAndWaits) {
  SetMoney(120);
  UnlockArea& area = BuildArea(Record("building", 300, money));
  WaitUntilInteractable();
  StepOn(parts);
  // The 120 available are gone after about 1.2 s; the rest of the time shows that the area waits
  // at zero money without unlocking or going negative.
  Seconds(4.0f);
  EXPECT_FALSE(area.IsUnlock());
  EXPECT_EQ(area.PaidCost(), 120);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(parts.label->text, "<sprite=0>180");
  // More money arrives while the player still stands there: paying goes on.
  SetMoney(500);
  // The missing 180 need 1.8 s, and 500 - 180 leaves the 320 expected below.
  Seconds(2.0f);
  EXPECT_TRUE(area.IsUnlock());
  EXPECT_EQ(Money(), 320);
}

TEST_F(UnlockAreaTest, WalkingOverTheAreaPausesThePayment) {
  SetMoney(1000);
  UnlockArea& area = BuildArea(Record("walked", 300, money));
  WaitUntilInteractable();
  // Set before the player steps on, so that no frame sees a standing player and pays.
  speed->SetValue(0.5f);
  StepOn(parts);
  Seconds(1.0f);
  EXPECT_EQ(area.PaidCost(), 0);
  speed->SetValue(0.1f);  // 0.1 still counts as standing
  // The player is already in contact here, so 100 frames give exactly 100, with no contact frame
  // to allow for.
  engine.StepFrames(100, kPaymentFrame);
  EXPECT_EQ(area.PaidCost(), 100);
}

TEST_F(UnlockAreaTest, OneBanknoteFliesInForEveryTenPaidAndNoMagnetCanBankIt) {
  // A real banknote item: body, volume, item and collectible state.
  money->Object = "banknote_item";
  engine.RegisterTemplate("banknote_item", [this](Entity& root) {
    root.AddComponent<BoxCollider>();
    RigidBody& body = root.AddComponent<RigidBody>();
    body.use_gravity = false;
    root.AddComponent<ResourceObject>().ResourceData = money;
    root.AddComponent<CollectibleResource>();
  });
  SetMoney(1000);
  UnlockArea& area = BuildArea(Record("models", 300, money));
  WaitUntilInteractable();
  StepOn(parts);
  Seconds(kFrame);
  Pool& pool = engine.Get<Pool>();
  while (area.PaidCost() < 95) engine.Step(kPaymentFrame);
  // Fails if a frame paid more than one unit and jumped past 95, which would make the model counts
  // below meaningless.
  ASSERT_EQ(area.PaidCost(), 95);
  // Only full tens send a model: 95 paid gives nine, and the five units that follow reach 100 and
  // send the tenth.
  EXPECT_EQ(pool.CopyCount("banknote_item"), 9u);
  engine.StepFrames(5, kPaymentFrame);
  EXPECT_EQ(pool.CopyCount("banknote_item"), 10u);
  for (CollectibleResource* item : engine.FindAll<CollectibleResource>()) EXPECT_FALSE(item->IsCollectible);
  StepOff();
  // The player has stepped off, so no new models start and those in flight have time to land.
  Seconds(3.0f);
  EXPECT_EQ(pool.InactiveCount("banknote_item"), pool.CopyCount("banknote_item"))
      << "every model is back in its pool";
  // A banknote that was banked on its way would add to the inventory and push this sum above 1000.
  EXPECT_EQ(Money() + area.PaidCost(), 1000);
}

TEST_F(UnlockAreaTest, PricesFollowTheRemoteMultiplierOfTheirCurrency) {
  // Both multipliers are set before the areas are built, and they differ, so a price that used the
  // wrong currency's multiplier would not match.
  core::RemoteManager::SetUnlockableAreaGemCostMultiplier(2.0f);
  core::RemoteManager::SetUnlockableAreaMoneyCostMultiplier(1.5f);
  auto& assets = engine.Get<core::AssetRegistry>();
  ResourceSo* ammunition = assets.Create<ResourceSo>("ammunition");
  struct Case {
    const char* key;
    ResourceSo* currency;
    int cost;
    int expected;
  };
  const Case cases[] = {
      {"gem_area", gem, 10, 20},
      {"money_area", money, 101, 151},          // 151.5 truncated
      {"ammunition_area", ammunition, 40, 40},  // no multiplier of its own: the authored price
  };
  // The areas of earlier rounds stay in place at the same spot; the player remains away from them,
  // so nothing is paid.
  for (const Case& c : cases) {
    UnlockArea& area = BuildArea(Record(c.key, c.cost, c.currency));
    Seconds(kFrame);
    EXPECT_EQ(area.MultipliedCost(), c.expected) << c.key;
  }
}

TEST_F(UnlockAreaTest, RewardedOnNoMoneyOffersVideosWhenThePriceIsOutOfReach) {
  SetMoney(50);
  UnlockArea& area = BuildArea(Record("boss_area", 300, money), UnlockAreaPayType::RewardedOnNoMoney, 2);
  WaitUntilInteractable();
  EXPECT_EQ(
      parts.label->text,
      "<sprite=0><color=#E74C3C>300</color>\n2<sprite=4><color=#932DFF>\xE5\x85\x8D\xE8\xB4\xB9</color>");
  StepOn(parts);
  // 1.7 s stops just short of the full bar and the next 0.1 s passes it, leaving 0.05 s for the
  // contact to arrive.
  Seconds(1.7f);
  EXPECT_TRUE(parts.bar->GetEntity().ActiveSelf());
  EXPECT_EQ(videos->requests, 0);
  Seconds(0.1f);
  EXPECT_EQ(videos->requests, 1) << "the bar fills for 1.75 s, then a video";
  EXPECT_FALSE(parts.bar->GetEntity().ActiveSelf());
  EXPECT_EQ(Money(), 50) << "no money is taken";
  EXPECT_EQ(Log().Count(AnalyticsKind::Custom, "rewarded_for_area_boss_area"), 1u);
  // Long enough for the bar to fill again if standing still were enough to restart it.
  Seconds(3.0f);
  EXPECT_EQ(videos->requests, 1) << "the next video needs the player to step off and on";

  videos->PayReward();
  EXPECT_EQ(area.WatchedRewardCount(), 1);
  EXPECT_EQ(Store().GetInt("boss_area_WATCHEDREWARDED"), 1) << "a watched video is kept at once";
  // With a single video left, the label drops the number in front of the video sprite.
  EXPECT_EQ(
      parts.label->text,
      "<sprite=0><color=#E74C3C>300</color>\n<sprite=4><color=#932DFF>\xE5\x85\x8D\xE8\xB4\xB9</color>");
  // The pause off the area lets the physics notice that the player left; the return is then a new
  // contact, which starts the second bar.
  StepOff();
  Seconds(0.2f);
  StepOn(parts);
  Seconds(2.0f);
  videos->PayReward();
  EXPECT_TRUE(area.IsUnlock());
  EXPECT_EQ(Money(), 50);
}

TEST_F(UnlockAreaTest, RewardedOnNoMoneyDrainsMoneyWhenThePlayerCanAffordIt) {
  SetMoney(400);
  UnlockArea& area = BuildArea(Record("rich_boss_area", 300, money), UnlockAreaPayType::RewardedOnNoMoney, 2);
  WaitUntilInteractable();
  EXPECT_EQ(parts.label->text, "<sprite=0>300");
  StepOn(parts);
  // Three seconds for the price plus a little for the contact to arrive.
  Seconds(3.1f);
  EXPECT_TRUE(area.IsUnlock());
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(videos->requests, 0);
}

TEST_F(UnlockAreaTest, ARewardedAreaShowsAVideoAfterTheBarAndTheRewardUnlocks) {
  UnlockArea& area = BuildArea(Record("free_area", 0, money), UnlockAreaPayType::Rewarded, 1);
  WaitUntilInteractable();
  EXPECT_EQ(parts.label->text, "<sprite=4>FREE");
  StepOn(parts);
  Seconds(1.7f);
  EXPECT_EQ(videos->requests, 0);
  Seconds(0.1f);
  EXPECT_EQ(videos->requests, 1) << "the rewarded bar fills for 1.75 s";
  // Asking for the video is not enough, even with a price of zero: the area stays locked until the
  // reward is paid.
  EXPECT_FALSE(area.IsUnlock());
  videos->PayReward();
  EXPECT_TRUE(area.IsUnlock());
  // A second reward for the same area (a duplicate callback) pays nothing more.
  area.CheckRewardedCount();
  EXPECT_EQ(UnlockedEvents("free_area"), 1u);
  EXPECT_EQ(unlocked_calls, 1);
}

TEST_F(UnlockAreaTest, AWorkerAreaIsPaidWithMoneyWhenTheRemoteTurnsWorkerRewardsOff) {
  core::RemoteManager::SetOnUnlockShowRewardForWorker(false);
  SetMoney(300);
  UnlockArea& area = BuildArea(Record("worker_area", 300, money), UnlockAreaPayType::Rewarded, 1);
  // Set after BuildArea has activated the area, so the choice between video and money has to be
  // made later than activation for this test to pass.
  area.IsUnlockableForWorker = true;
  WaitUntilInteractable();
  StepOn(parts);
  Seconds(3.1f);
  EXPECT_TRUE(area.IsUnlock());
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(videos->requests, 0);
}

TEST_F(UnlockAreaTest, ASwitchedOffAreaStopsPayingAndStartsAgainOnlyWhenSteppedOnAfterASecond) {
  SetMoney(1000);
  UnlockArea& area = BuildArea(Record("switched", 300, money));
  WaitUntilInteractable();
  StepOn(parts);
  Seconds(1.0f);
  const int paid = area.PaidCost();
  parts.root->SetActive(false);
  Seconds(1.0f);
  EXPECT_EQ(area.PaidCost(), paid);
  EXPECT_EQ(Store().GetInt("switched_PAIDCOST"), paid) << "stopping saves what was paid";

  // Back on while the player stands on it: the new contact comes before it listens again.
  parts.root->SetActive(true);
  // Covers the second in which the area is deaf and one more in which it would pay if it
  // remembered the contact made meanwhile.
  Seconds(2.0f);
  EXPECT_EQ(area.PaidCost(), paid);
  EXPECT_EQ(Money() + area.PaidCost(), 1000);
  StepOff();
  Seconds(0.1f);
  StepOn(parts);
  Seconds(1.0f);
  EXPECT_GT(area.PaidCost(), paid);
}

TEST_F(UnlockAreaTest, PaidAmountsAndVideosSurviveARestartAndABoughtAreaRunsItsCallbacksAgain) {
  SetMoney(1000);
  UnlockableSo* record = Record("kept", 300, money);
  // A pointer, because the same variable follows the area through two rebuilds.
  UnlockArea* area = &BuildArea(record);
  WaitUntilInteractable();
  StepOn(parts);
  Seconds(1.5f);
  StepOff();
  Seconds(1.0f);  // every model has landed
  const int paid = area->PaidCost();
  EXPECT_GT(paid, 0);
  // Destroyed while `parts` still describes this area, and given a frame to go, before another is
  // built on the same record.
  engine.Destroy(*parts.root);
  Seconds(kFrame);

  area = &BuildArea(record);
  Seconds(kFrame);
  EXPECT_EQ(area->PaidCost(), paid);
  EXPECT_EQ(area->RemainingCost(), 300 - paid);
  EXPECT_EQ(parts.label->text, "<sprite=0>" + std::to_string(300 - paid));
  // Relies on the wait above for the earlier models to land. About 150 units were paid, so
  // replaying them at one model per ten would put some fifteen in the air.
  EXPECT_EQ(FlyingModels(), 0u) << "no burst of models for the saved amount";

  // Bought, then built anew: it shows as unlocked and calls back two seconds later, action first.
  record->IsUnlocked = true;
  // Marks the record as bought without going through the area's Unlock, which is why no unlock
  // event may be logged below.
  record->Save(Store());
  engine.Destroy(*parts.root);
  Seconds(kFrame);
  std::vector<std::string> order;
  area = &BuildArea(record);
  area->OnUnlockedAction.Add([&] { order.push_back("action"); });
  area->OnUnlocked.Add([&] { order.push_back("list"); });
  // 1.9 s ends just before the two-second delay and the further 0.2 s just after it.
  Seconds(1.9f);
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(parts.locked->ActiveSelf());
  EXPECT_TRUE(parts.unlocked->ActiveSelf());
  Seconds(0.2f);
  EXPECT_EQ(order, (std::vector<std::string>{"action", "list"}));
  EXPECT_EQ(UnlockedEvents("kept"), 0u) << "loading is not unlocking";
}

TEST_F(UnlockAreaTest, SavedProgressIsClampedAndAPaymentAboveALoweredPriceUnlocksAtOnce) {
  // Drops earlier messages, so the key searched for below can only come from this test's own load.
  DevLog::Clear();
  // Written before the area is built, so the bad values are there when it loads its progress.
  Store().SetInt("damaged_PAIDCOST", -50);
  Store().SetInt("damaged_WATCHEDREWARDED", -2);
  UnlockArea& damaged = BuildArea(Record("damaged", 300, money));
  Seconds(kFrame);
  EXPECT_EQ(damaged.PaidCost(), 0);
  EXPECT_EQ(damaged.WatchedRewardCount(), 0);
  if (DevLog::Enabled()) {
    EXPECT_TRUE(DevLog::Contains("damaged_PAIDCOST"));
  }

  SetMoney(10);
  Store().SetInt("cheaper_PAIDCOST", 400);  // paid when the price was higher
  UnlockArea& cheaper = BuildArea(Record("cheaper", 300, money));
  Seconds(kFrame);
  EXPECT_TRUE(cheaper.IsUnlock());
  // The 10 units could not have paid the price, so the unlock comes from the saved 400 alone.
  EXPECT_EQ(Money(), 10) << "nothing is refunded or charged";
  // Accepts either the stored 400 or an amount cut down to the price of 300.
  EXPECT_GE(cheaper.PaidCost(), cheaper.MultipliedCost());
}

TEST_F(UnlockAreaTest, ARewardArrivingAfterItsAreaIsGoneDoesNothing) {
  UnlockableSo* record = Record("gone", 0, money);
  BuildArea(record, UnlockAreaPayType::Rewarded, 1);
  WaitUntilInteractable();
  StepOn(parts);
  Seconds(2.0f);
  // Without a pending request the rest would prove nothing, so the test stops here if the video
  // was not asked for.
  ASSERT_EQ(videos->requests, 1);
  engine.Destroy(*parts.root);
  Seconds(kFrame);
  videos->PayReward();
  EXPECT_FALSE(record->IsUnlocked);
  EXPECT_EQ(UnlockedEvents("gone"), 0u);
}

}  // namespace
}  // namespace garrison::economy::testing
