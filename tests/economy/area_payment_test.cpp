// The sums and texts every pay-in area shares: a frame's payment, the banknote models it earns,
// the price texts byte for byte, and the balancing tools of unlock records.
#include <gtest/gtest.h>

#include <limits>

#include "economy/area_payment.h"
#include "economy/unlockable_so.h"

namespace garrison::economy {
namespace {

// The payment is delta * cost / 3 rounded up, then held to the smaller of what is left and what
// the player has, and never below zero. One second of a 300 price gives 100, cut to 30 when 30 are
// left.
TEST(AreaPayment, AFramePaysAThirdOfThePricePerSecondRoundedUpButNeverMoreThanLeftOrHeld) {
  struct Case {
    const char* why;
    float delta;
    int cost, remaining, held, expected;
  };
  // The last case comes to about 7.2 billion before the limits, far beyond an int, so the sum has
  // to be limited before it becomes one.
  const Case cases[] = {
      {"a 1/64 s frame of a 300 price", 1.0f / 64.0f, 300, 300, 1000, 2},  // 1.5625 rounded up
      {"one whole second", 1.0f, 300, 300, 1000, 100},
      {"the last units of the price", 1.0f, 300, 30, 1000, 30},
      {"only what the player holds", 1.0f, 300, 300, 40, 40},
      {"an empty inventory", 1.0f, 300, 300, 0, 0},
      {"a debt in the inventory", 1.0f, 300, 300, -10, 0},
      {"nothing left to pay", 1.0f, 300, 0, 1000, 0},
      {"a remaining cost below zero", 1.0f, 300, -20, 1000, 0},
      {"a frame of no time", 0.0f, 300, 300, 1000, 0},
      {"a huge price", 10.0f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(PaymentStep(c.delta, c.cost, c.remaining, c.held), c.expected) << c.why;
}

// The difference of the two amounts is divided by ten and rounded down: 95 - 0 gives 9, 100 - 95
// gives 0. A negative difference gives 0.
TEST(AreaPayment, OneModelFliesForEveryTenUnitsPaidSinceTheLastBurst) {
  EXPECT_EQ(FlyingModelCount(95, 0), 9);
  EXPECT_EQ(FlyingModelCount(100, 95), 0) << "5 more units are not yet a model";
  EXPECT_EQ(FlyingModelCount(100, 90), 1);
  EXPECT_EQ(FlyingModelCount(0, 50), 0) << "never a negative count";
}

TEST(AreaPayment, PriceTextsAreExactlyTheAuthoredOnes) {
  // Spelled out as UTF-8 bytes, so the comparison does not depend on how a compiler reads the
  // source file's encoding.
  const std::string free_word = "\xE5\x85\x8D\xE8\xB4\xB9";  // 免费
  struct Case {
    UnlockAreaPayType type;
    int remaining, sprite;
    bool can_pay;
    int free_left;
    std::string expected;
  };
  // The number of free uses is shown from 2 upwards; 0 and 1 both give the bare text. With
  // RewardedOnNoMoney, the red price and the free line appear only when the player cannot pay,
  // while PayCost ignores that flag.
  const Case cases[] = {
      {UnlockAreaPayType::PayCost, 180, 0, false, 1, "<sprite=0>180"},
      {UnlockAreaPayType::PayCost, 12500, 1, true, 1, "<sprite=1>12.5K"},
      {UnlockAreaPayType::Rewarded, 0, 0, false, 1, "<sprite=4>FREE"},
      {UnlockAreaPayType::Rewarded, 0, 0, false, 0, "<sprite=4>FREE"},
      {UnlockAreaPayType::Rewarded, 0, 0, false, 3, "3<sprite=4>FREE"},
      {UnlockAreaPayType::RewardedOnNoMoney, 300, 0, true, 2, "<sprite=0>300"},
      {UnlockAreaPayType::RewardedOnNoMoney, 300, 0, false, 2,
       "<sprite=0><color=#E74C3C>300</color>\n2<sprite=4><color=#932DFF>" + free_word + "</color>"},
      {UnlockAreaPayType::RewardedOnNoMoney, 300, 0, false, 1,
       "<sprite=0><color=#E74C3C>300</color>\n<sprite=4><color=#932DFF>" + free_word + "</color>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceText(c.type, c.remaining, c.sprite, c.can_pay, c.free_left), c.expected) << c.expected;
  }
}

TEST(UnlockableSoTools, CostsRoundToTheNearestFiftyFromAHundredOnAndMultiplyHalvesToEven) {
  struct Case {
    int cost, rounded;
  };
  // Halves go to the even multiple: 125 / 50 = 2.5 becomes 2, so 100, and 175 / 50 = 3.5 becomes
  // 4, so 200. 99 is below the threshold and stays as it is.
  for (const Case c : {Case{99, 99}, Case{125, 100}, Case{175, 200}, Case{149, 150}, Case{100, 100}}) {
    UnlockableSo record;
    record.UnlockCost = c.cost;
    record.RoundCostToNearest50();
    EXPECT_EQ(record.UnlockCost, c.rounded) << c.cost;
  }
  UnlockableSo record;
  record.UnlockCost = 5;
  record.MultiplyCost(0.5f);  // 2.5
  EXPECT_EQ(record.UnlockCost, 2);
  // MultiplyCost writes its result back into the record, so the second case needs a fresh cost.
  record.UnlockCost = 7;
  record.MultiplyCost(0.5f);  // 3.5
  EXPECT_EQ(record.UnlockCost, 4);
}

}  // namespace
}  // namespace garrison::economy
