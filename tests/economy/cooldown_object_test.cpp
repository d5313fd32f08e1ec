// Cooldown objects: bought like an unlock area, their effect runs once per purchase, and they come
// back for sale once the content starts the cooldown and it runs out.
#include "economy/cooldown_object.h"

#include <gtest/gtest.h>

#include "core/remote_manager.h"
#include "economy/unlock_fixture.h"
#include "platform/analytics_log.h"
#include "platform/haptics_service.h"

namespace garrison::economy::testing {
namespace {

// Builds one purchasable object per case, steps the player on and off its volume and checks what
// was paid, shown, logged and run. The object goes from for sale, to activated once paid or
// rewarded, to on cooldown after StartCooldown, and back to for sale when the time runs out. A
// StartCooldown or Use that comes in the wrong state must change nothing. The data, parts and use
// counter are shared: BuildObject replaces the first two, while the counter keeps adding up over a
// whole test.
class CooldownObjectTest : public UnlockFixture {
 protected:
  // The root is switched on last, after every field is set, so the component starts with its data,
  // price and currency in place. A null currency means money. The running number in the asset id
  // keeps ids distinct when one test builds several objects.
  CooldownObject& BuildObject(float cost, UnlockAreaPayType pay_type = UnlockAreaPayType::PayCost,
                              ResourceSo* currency = nullptr) {
    data = engine.Get<core::AssetRegistry>().Create<CooldownObjectData>("drone_" + std::to_string(++built));
    data->Cost = cost;
    data->Cooldown = 10.0f;
    data->EventKey = "drone";
    parts = BuildParts("Cooldown", glm::vec3(0.0f));
    CooldownObject& object = parts.root->AddComponent<CooldownObject>();
    object.PayType = pay_type;
    object.CooldownObjectData = data;
    object.CostText = Handle<Text>(parts.label);
    object.PlayerSpeed = speed;
    object.CostVisuals = Handle<Entity>(parts.sign);
    object.ProgressBar = Handle<presentation::ProgressBar>(parts.bar);
    object.Collider = Handle<Collider>(parts.volume);
    object.ResourceType = currency ? currency : money;
    object.MoneyResource = money;
    object.GemResource = gem;
    object.SendAnalyticsEvent = true;
    object.CurrentBaseIndex = level;
    object.OnUse.Add([this] { ++uses; });
    parts.root->SetActive(true);
    return object;
  }

  CooldownObjectData* data = nullptr;
  AreaParts parts;
  int uses = 0;
  int built = 0;
};

TEST_F(CooldownObjectTest, PaidInFullItRunsItsEffectOnceThenComesBackAfterItsCooldown) {
  SetMoney(1000);
  CooldownObject& object = BuildObject(300);
  Seconds(1.0f);
  EXPECT_EQ(parts.label->text, "<sprite=0>300");
  StepOn(parts);
  Seconds(kFrame);
  // The first frame may already have taken something, so the rate is measured as a difference from
  // here. At one unit per payment frame, 100 frames take 100 of the 300, and the remaining 200
  // minus this amount needs that many more frames.
  const int paid_at_start = object.PaidCost();
  engine.StepFrames(100, kPaymentFrame);
  EXPECT_EQ(object.PaidCost() - paid_at_start, 100) << "a third of the price per second";
  engine.StepFrames(200 - paid_at_start, kPaymentFrame);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(Money(), 700);
  EXPECT_TRUE(object.IsActivated());
  EXPECT_FALSE(parts.sign->ActiveSelf());
  EXPECT_FALSE(parts.volume->Enabled());
  EXPECT_EQ(Log().Count(AnalyticsKind::Custom, "area_unlocked_drone"), 1u);
  EXPECT_EQ(engine.Get<HapticsService>().CountPlayed(HapticPattern::Success), 1u);

  // A late reward or a second Use while it is used: the effect does not run again.
  object.Use();
  EXPECT_EQ(uses, 1);

  // The sign comes back as soon as the cooldown starts, because its label now counts down: 10
  // seconds less the 4 stepped below reads "6s". The volume is checked only after the time has run
  // out.
  object.StartCooldown();
  EXPECT_TRUE(object.IsOnCooldown());
  EXPECT_TRUE(parts.sign->ActiveSelf());
  object.StartCooldown();  // not activated any more: ignored
  Seconds(4.0f);
  EXPECT_EQ(parts.label->text, "6s");
  object.Use();
  EXPECT_EQ(uses, 1) << "no purchase during the cooldown";
  Seconds(6.1f);
  EXPECT_FALSE(object.IsOnCooldown());
  EXPECT_TRUE(parts.volume->Enabled());
  // Only the start of the label is compared, since the player is still on the volume and the
  // amount left may already be falling.
  EXPECT_EQ(parts.label->text.rfind("<sprite=0>", 0), 0u)
      << "a price again, not a time: " << parts.label->text;

  // The player still stands on it: the volume's new contact starts a new purchase.
  Seconds(1.0f);
  EXPECT_GT(object.PaidCost(), 0);
  // Together with the second above this gives four seconds, enough for a price paid over three.
  // The second purchase takes another 300, so 700 becomes 400.
  Seconds(3.0f);
  EXPECT_EQ(uses, 2);
  EXPECT_EQ(Money(), 400);
}

TEST_F(CooldownObjectTest, AStartCooldownBeforeAnyUseIsIgnored) {
  CooldownObject& object = BuildObject(300);
  Seconds(kFrame);
  object.StartCooldown();
  EXPECT_FALSE(object.IsOnCooldown());
}

TEST_F(CooldownObjectTest, TooLittleMoneyPaysWhatThereIsAndLeavingKeepsIt) {
  SetMoney(50);
  CooldownObject& object = BuildObject(120);
  Seconds(1.0f);
  StepOn(parts);
  // At a third of 120 per second the 50 would be gone after 1.25 seconds, so the rest of the wait
  // shows that payment stops at an empty purse and leaves 70 on the label.
  Seconds(3.0f);
  EXPECT_EQ(object.PaidCost(), 50);
  EXPECT_EQ(parts.label->text, "<sprite=0>70");
  speed->SetValue(2.0f);
  SetMoney(500);
  Seconds(1.0f);
  EXPECT_EQ(object.PaidCost(), 50) << "walking pauses the payment";
  StepOff();
  Seconds(0.5f);
  EXPECT_EQ(object.PaidCost(), 50);
  EXPECT_EQ(uses, 0);
}

TEST_F(CooldownObjectTest, WithoutMoneyStandingOnItForTheActivationTimeAsksForAVideo) {
  SetMoney(10);
  CooldownObject& object = BuildObject(300, UnlockAreaPayType::RewardedOnNoMoney);
  Seconds(1.0f);
  EXPECT_EQ(
      parts.label->text,
      "<sprite=0><color=#E74C3C>300</color>\n<sprite=4><color=#932DFF>\xE5\x85\x8D\xE8\xB4\xB9</color>");
  StepOn(parts);
  // Frames are whole, so this runs 109 of them, about 1.70 seconds, and the next call adds 7 more,
  // about 1.81 in all. The request must fall between the two.
  Seconds(1.7f);
  EXPECT_EQ(videos->requests, 0);
  Seconds(0.1f);
  EXPECT_EQ(videos->requests, 1);
  EXPECT_EQ(Log().Count(AnalyticsKind::Custom, "rewarded_for_area_drone"), 1u);
  EXPECT_EQ(Money(), 10);
  videos->PayReward();
  EXPECT_EQ(uses, 1);
  EXPECT_TRUE(object.IsActivated());
}

TEST_F(CooldownObjectTest, ARewardAfterAMoneyPurchaseOrAfterTheObjectIsGoneDoesNothing) {
  SetMoney(10);
  CooldownObject& object = BuildObject(300, UnlockAreaPayType::Rewarded);
  Seconds(1.0f);
  StepOn(parts);
  Seconds(2.0f);
  ASSERT_EQ(videos->requests, 1);
  object.Use();  // bought some other way meanwhile (a cheat)
  videos->PayReward();
  EXPECT_EQ(uses, 1);

  // Stepping off first means the second request can only come from the new StepOn, after the 11
  // seconds have outlasted the 10 second cooldown.
  StepOff();
  object.StartCooldown();
  Seconds(11.0f);
  StepOn(parts);
  Seconds(2.0f);
  ASSERT_EQ(videos->requests, 2);
  // The pending reward outlives the object that asked for it, so it must do nothing when it
  // arrives. The counter belongs to the fixture and can still be read; the object reference can't
  // be used from here on.
  engine.Destroy(*parts.root);
  Seconds(kFrame);
  videos->PayReward();
  EXPECT_EQ(uses, 1);
}

TEST_F(CooldownObjectTest, AnotherCurrencyThanMoneyOrGemsTakesTheGemMultiplier) {
  core::RemoteManager::SetUnlockableAreaGemCostMultiplier(2.0f);
  core::RemoteManager::SetUnlockableAreaMoneyCostMultiplier(1.0f);
  ResourceSo* ammunition = engine.Get<core::AssetRegistry>().Create<ResourceSo>("ammunition");
  struct Case {
    ResourceSo* currency;
    float cost;
    int expected;
  };
  // With multipliers of 1 for money and 2 for gems, 10.5 money must come out as 10, not 11.
  // Ammunition at 10 must give 20; the money multiplier would leave it at 10.
  for (const Case c : {Case{money, 10.5f, 10}, Case{gem, 10.0f, 20}, Case{ammunition, 10.0f, 20}}) {
    CooldownObject& object = BuildObject(c.cost, UnlockAreaPayType::PayCost, c.currency);
    Seconds(kFrame);
    EXPECT_EQ(object.MultipliedCost(), c.expected) << c.cost;
  }
}

TEST_F(CooldownObjectTest, ASwitchedOffObjectStopsTakingMoney) {
  SetMoney(1000);
  CooldownObject& object = BuildObject(300);
  Seconds(1.0f);
  StepOn(parts);
  Seconds(1.0f);
  const int paid = object.PaidCost();
  parts.root->SetActive(false);
  Seconds(1.0f);
  parts.root->SetActive(true);
  Seconds(0.5f);
  EXPECT_EQ(object.PaidCost(), paid);
  EXPECT_FALSE(object.IsTakingPayment());
  // Whatever left the purse must show up as paid, so switching the object off midway neither loses
  // money nor takes it twice.
  EXPECT_EQ(Money() + object.PaidCost(), 1000);
}

}  // namespace
}  // namespace garrison::economy::testing
