// The banked amounts: notifications at once and after a burst, saturating sums, keys and the
// write-through that keeps a payment and its purchase in one save, and the amount labels.
#include <limits>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/inventory_ui_element.h"
#include "platform/ui.h"

namespace garrison::economy::testing {
namespace {

using Inventory = EconomyFixture;
// Drives inventory elements through adding, removing and setting amounts, and checks the count,
// the written keys, the two notifications and the label that follows them. A change notifies its
// immediate listeners at once and restarts a delay, after which the delayed listeners are told
// once. Elements load when their owner is switched on, so stored amounts must be written before
// BuildInventory. These two limits are the ends at which sums must stop instead of wrapping round.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST_F(Inventory, ABurstOfChangesNotifiesAtOnceEachTimeAndOnceHalfASecondAfterTheLast) {
  BuildInventory({money});
  InventoryElement& element = Element(money);
  Seconds(1.0f);  // the load's own delayed notification is over
  int immediate = 0;
  std::vector<double> delayed_at;
  element.OnCountChangedIndependentFromCooldown.Add([&] { ++immediate; });
  element.OnCountChangedAfterCooldown.Add([&] { delayed_at.push_back(engine.GameTime()); });

  double last_add = 0.0;
  for (int i = 0; i < 3; ++i) {
    element.AddResource(5);
    last_add = engine.GameTime();
    // The three changes lie 0.2 seconds apart, inside the half second delay, so each must restart
    // it. If it ran from the first change, the notification would come about 0.09 seconds after
    // the last one and fail the lower bound below.
    Seconds(0.203125f);  // 13 frames
  }
  Seconds(1.0f);
  EXPECT_EQ(immediate, 3);
  EXPECT_EQ(element.CountInInventory(), 15);
  ASSERT_EQ(delayed_at.size(), 1u);
  EXPECT_GE(delayed_at[0] - last_add, InventoryElement::COUNT_CHANGE_COOLDOWN);
  // Time moves in whole frames, so the notification may land slightly late, but by less than one
  // and a half frames.
  EXPECT_LT(delayed_at[0] - last_add, InventoryElement::COUNT_CHANGE_COOLDOWN + kFrame * 1.5);
}

TEST_F(Inventory, LoadingCountsAsAChangeAndAFreshInstallStartsAtZero) {
  // Stored before the inventory is built, because the elements read their amounts as the owner is
  // switched on. Money has no entry and must start at zero.
  Store().SetInt("PlayerInventory_Gem", 42);
  BuildInventory({money, gem});
  EXPECT_EQ(Element(money).CountInInventory(), 0);
  EXPECT_EQ(Element(gem).CountInInventory(), 42);
  EXPECT_TRUE(Element(money).IsCountChangeCooldownActive());
  int delayed = 0;
  // Added after the load but before its delay has ended, so this listener still hears the load's
  // notification. The 32nd frame completes the half second.
  Element(money).OnCountChangedAfterCooldown.Add([&] { ++delayed; });
  Seconds(0.484375f);  // 31 frames: not yet
  EXPECT_EQ(delayed, 0);
  Seconds(kFrame);
  EXPECT_EQ(delayed, 1);
}

TEST_F(Inventory, AmountsMayGoNegativeButSaturateAtTheEndsOfInt) {
  struct Case {
    const char* why;
    int start;
    int add;     // AddResource
    int remove;  // then RemoveResource
    int expected;
  };
  // The first case gives 20 - 30 = -10. The others would leave the range of int: kMax - 1 + 5 has
  // to stop at kMax, and removing -10 counts as adding 10, so it must stop at the upper end too.
  const Case cases[] = {
      {"a debt is allowed", 20, 0, 30, -10},
      {"a sum past the largest int stays there", kMax - 1, 5, 0, kMax},
      {"adding a negative amount past the smallest int", kMin + 1, -5, 0, kMin},
      {"removing past the smallest int", kMin + 3, 0, 10, kMin},
      {"removing a negative amount past the largest int", kMax - 3, 0, -10, kMax},
  };
  BuildInventory({money});
  InventoryElement& element = Element(money);
  for (const Case& c : cases) {
    // Setting the start amount wipes out the previous case, so one element can serve them all.
    element.SetResource(c.start);
    element.AddResource(c.add);
    element.RemoveResource(c.remove);
    EXPECT_EQ(element.CountInInventory(), c.expected) << c.why;
  }
  element.SetResource(-10);
  // In debt even a price of zero is refused, since -10 is less than 0. Below, an amount equal to
  // the price is enough.
  EXPECT_FALSE(element.CanBuy(0));
  element.SetResource(7);
  EXPECT_TRUE(element.CanBuy(7));
  EXPECT_FALSE(element.CanBuy(8));
}

TEST_F(Inventory, EveryChangeIsWrittenUnderTheOwnersNameAndTheResourceKey) {
  BuildInventory({money, gem});
  Element(money).AddResource(120);
  Element(gem).SetResource(3);
  // Written through, not yet saved: the next save commits them with whatever they paid for.
  EXPECT_EQ(Store().GetInt("PlayerInventory_Money", -1), 120);
  EXPECT_EQ(Store().GetInt("PlayerInventory_Gem", -1), 3);
  // Code that builds a key from this prefix must reach the same entry as the element, which uses
  // its owner's name, so the two constants have to change together.
  EXPECT_EQ(std::string(INVENTORY_SAVE_KEY_START), std::string(PLAYER_INVENTORY_ENTITY_NAME) + "_");

  Entity& other = BuildInventory({money}, "Vault");
  EXPECT_EQ(other.Children()[0]->GetComponent<InventoryElement>()->SaveKey(), "Vault_Money");
}

TEST_F(Inventory, LookupsFindTheNewestOwnersLivingElementsOnly) {
  EXPECT_EQ(InventoryOwner::GetInventoryElement(money), nullptr);
  Entity& first = BuildInventory({money});
  EXPECT_EQ(InventoryOwner::GetInventoryElement(gem), nullptr) << "no element counts gems";
  EXPECT_NE(InventoryOwner::GetInventoryElement(money), nullptr);
  engine.Destroy(first);
  EXPECT_EQ(InventoryOwner::GetInventoryElement(money), nullptr) << "an unloaded scene's element";

  // Only active direct children carry elements.
  Entity& owner = engine.CreateEntity("Owner", nullptr, false);
  // The children are added while the owner is inactive, so they are all in place when it is
  // switched on. The money element sits on an inactive child and the gem element one level too
  // deep, so neither may be found.
  owner.AddComponent<InventoryOwner>();
  Entity& off = engine.CreateEntity("Off", &owner, false);
  off.AddComponent<InventoryElement>().Data = money;
  Entity& holder = engine.CreateEntity("Holder", &owner);
  engine.CreateEntity("Deep", &holder).AddComponent<InventoryElement>().Data = gem;
  owner.SetActive(true);
  EXPECT_EQ(InventoryOwner::GetInventoryElement(money), nullptr);
  EXPECT_EQ(InventoryOwner::GetInventoryElement(gem), nullptr);
}

TEST_F(Inventory, TheLabelShowsTheAmountWithTheIconAndSubscribesOnce) {
  BuildInventory({gem});
  Entity& label = engine.CreateEntity("Gem Label");
  Text& text = label.AddComponent<Text>();
  auto& ui = label.AddComponent<InventoryUiElement>();
  ui.ResourceData = gem;
  Element(gem).SetResource(1234);
  // The label fills in its text on the first frame. Later changes reach it through the immediate
  // notification, so 1234 + 10766 = 12000 shows as "12.0K" without another step.
  engine.Step(kFrame);
  EXPECT_EQ(text.text, "1234<sprite=3>");
  Element(gem).AddResource(10766);
  EXPECT_EQ(text.text, "12.0K<sprite=3>") << "updated at once";

  label.SetActive(false);
  Element(gem).SetResource(5);
  EXPECT_EQ(text.text, "12.0K<sprite=3>") << "a disabled label does not listen";
  label.SetActive(true);
  label.SetActive(false);
  label.SetActive(true);
  // Switching the label off must remove its listener. Otherwise each time it is switched on would
  // add one more, and the count would not be 1 after this off, on, off, on sequence.
  EXPECT_EQ(Element(gem).OnCountChangedIndependentFromCooldown.Count(), 1u);
  Element(gem).SetResource(6);
  EXPECT_EQ(text.text, "6<sprite=3>");
}

}  // namespace
}  // namespace garrison::economy::testing
