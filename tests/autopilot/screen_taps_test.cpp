// Buying upgrades through the screen: reading the panel's rows, choosing what to buy, and a tap
// on the real game's upgrade panel that buys a level with the player's money.
#include "autopilot/screen_taps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "autopilot/screen_view.h"
#include "core/asset_registry.h"
#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/resource_so.h"
#include "economy/upgradable_so.h"
#include "session/boot_to_world.h"

namespace garrison::autopilot {
namespace {

TEST(ScreenTaps, ReadsThePriceWrittenOnAButton) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"120<sprite=0>", 120},
      {"<sprite=0>85", 85},
      {"1.5K<sprite=0>", 1500},
      {"2M", 2000000},
      {"MAX", std::nullopt},
      {"<sprite=4>FREE", std::nullopt},
      {"Base Level 2 required", std::nullopt},
      {"12 left", std::nullopt},
      {"", std::nullopt},
      {"9999999B", std::nullopt},  // beyond what a purse holds
  };
  for (const auto& [label, price] : cases) EXPECT_EQ(PriceWritten(label), price) << label;
}

// The row's text has to name a known stat. A level line gives nullopt, which lets a reader try the
// texts beside a button one after another.
TEST(ScreenTaps, NamesTheStatsOfTheRows) {
  EXPECT_EQ(StatNamed("Damage"), Stat::Damage);
  EXPECT_EQ(StatNamed("Ammo Capacity"), Stat::AmmunitionCapacity);
  EXPECT_EQ(StatNamed("LEVEL 3"), std::nullopt);
  EXPECT_EQ(StatNamed("Grenade Launcher"), std::nullopt) << "a weapon it does not hold";
}

TEST(ScreenTaps, ReadsOffersFromButtonsAndTheirLine) {
  ScreenView screen;
  // Both a price and FREE are in this row. The price comes from the button's own label, so the
  // FREE among the texts beside it does not spoil the offer.
  screen.buttons.push_back(
      {{{100, 100}, {200, 100}}, true, "60<sprite=0>", {"Health", "LEVEL 1", "<sprite=4>FREE"}});
  // The reverse case: 50 stands beside the button while the label says FREE, so a tap here would
  // not pay 50 and the row gives no offer.
  screen.buttons.push_back({{{100, 300}, {200, 100}}, true, "<sprite=4>FREE", {"Speed", "LEVEL 1", "50"}});
  // The stat's name comes second on this line, after the level. The button is greyed out, yet it
  // is still listed, with tappable false.
  screen.buttons.push_back({{{100, 500}, {200, 100}}, false, "900<sprite=0>", {"LEVEL 4", "Damage"}});
  screen.buttons.push_back({{{900, 900}, {100, 100}}, true, "X", {"UPGRADES"}});
  const std::vector<UpgradeOffer> offers = ReadUpgradeOffers(screen);
  ASSERT_EQ(offers.size(), 2u) << "the video button and the close button are no offers";
  EXPECT_EQ(offers[0].stat, Stat::Health);
  EXPECT_EQ(offers[0].price, 60);
  // The rectangle is corner then size: 100 + 200 / 2 = 200 across and 100 + 100 / 2 = 150 up.
  EXPECT_EQ(offers[0].centre, glm::vec2(200, 150));
  EXPECT_EQ(offers[1].stat, Stat::Damage);
  EXPECT_FALSE(offers[1].tappable);
}

// Damage and health go ahead of cheaper stats: with a budget of 70, damage at 70 is chosen
// although speed costs only 40. The other stats get their turn only when neither of the two is
// affordable.
TEST(ScreenTaps, ChoosesDamageOrHealthFirstWithinTheBudget) {
  const std::vector<UpgradeOffer> offers = {{Stat::Speed, 40, {}, true},
                                            {Stat::Health, 90, {}, true},
                                            {Stat::Damage, 70, {}, true},
                                            {Stat::MoneyCapacity, 20, {}, false}};
  struct Case {
    int budget;
    bool tappable_only;
    std::optional<Stat> chosen;
    const char* why;
  };
  const std::vector<Case> cases = {
      {100, true, Stat::Damage, "the cheaper of damage and health"},
      {70, true, Stat::Damage, "a price equal to the budget is within it"},
      {50, true, Stat::Speed, "neither damage nor health within the budget: speed"},
      {30, true, std::nullopt, "nothing within 30 that takes a tap"},
      {30, false, Stat::MoneyCapacity, "remembered prices count greyed-out rows too"},
  };
  for (const Case& c : cases) {
    const std::optional<UpgradeOffer> chosen = ChooseOffer(offers, c.budget, c.tappable_only);
    EXPECT_EQ(chosen ? std::optional<Stat>(chosen->stat) : std::nullopt, c.chosen) << c.why;
  }
}

TEST(ScreenTaps, SavesMostOfTheMoneyWhileAnAreaWaitsForIt) {
  PlayerView view;
  view.money = 400;
  EXPECT_EQ(UpgradeShopper::Budget(view), 400) << "no area left to pay: all of it";
  view.areas.push_back({.remaining_cost = 50, .priced_in_gems = true});
  view.areas.push_back({.remaining_cost = 0, .rewarded_only = true});
  EXPECT_EQ(UpgradeShopper::Budget(view), 400) << "gem and video areas take no money";
  // The area costs less than the 400 held, yet the budget still falls to 400 / 4 = 100, so one
  // upgrade cannot eat up what the area needs.
  view.areas.push_back({.remaining_cost = 365});
  EXPECT_EQ(UpgradeShopper::Budget(view), 100) << "a money area still closed: a quarter";
}

// The real game at base 1: the player stands on the upgrade panel's spot with money, and the
// shopper reads the panel and taps through the pointer until nothing more is worth buying.
class ScreenTapsInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    game = session::testing::BootToWorld(1);
    ASSERT_TRUE(game);
    auto& assets = engine().Get<core::AssetRegistry>();
    wallet = economy::InventoryOwner::GetInventoryElement(assets.Find<economy::ResourceSo>("money"));
    player = engine().FindEntity("Player");
    spot = engine().FindEntity("Popup Spot");
    // A failed assertion in SetUp makes the test framework skip the test body, so the tests can
    // use these three pointers without checking them.
    ASSERT_TRUE(wallet && player && spot);
    levels[Stat::Damage] = assets.Find<economy::UpgradableSo>("weapon_damage");
    levels[Stat::Health] = assets.Find<economy::UpgradableSo>("player_health");
    levels[Stat::Speed] = assets.Find<economy::UpgradableSo>("player_speed");
    levels[Stat::MoneyCapacity] = assets.Find<economy::UpgradableSo>("money_stack_capacity");
    levels[Stat::AmmunitionCapacity] = assets.Find<economy::UpgradableSo>("ammunition_stack_capacity");
  }
  Engine& engine() { return game->GetEngine(); }
  // One frame with the player held at `where` (the headless walker would take it elsewhere).
  void StepAt(glm::vec3 where) {
    // Set before the step, so that this frame's game logic finds the player here. The step may
    // move the player, so the position is set again on the next call.
    player->SetPosition(where);
    game->Step();
  }
  int Money() const { return wallet->CountInInventory(); }

  // Owns the running game. The player and the spot are entities of its engine, so they must not be
  // used once it is gone.
  std::unique_ptr<session::Game> game;
  economy::InventoryElement* wallet = nullptr;
  Entity* player = nullptr;
  Entity* spot = nullptr;
  std::map<Stat, const economy::UpgradableSo*> levels;
};

TEST_F(ScreenTapsInGame, ATapOnThePanelBuysTheMostNeededLevelWithThePlayersMoney) {
  wallet->SetResource(400);
  const glm::vec3 away = spot->Position() + glm::vec3(0.0f, 0.0f, 8.0f);
  for (int frame = 0; frame < 30; ++frame) StepAt(away);
  for (const UpgradeOffer& offer : ReadUpgradeOffers(LookAtScreen(engine())))
    EXPECT_EQ(offer.stat, Stat::Damage) << "off the spot only the weapon panel's damage row is on screen";

  // Thirty frames on the spot give the game time to notice the player and open the panel before
  // the screen is read.
  for (int frame = 0; frame < 30; ++frame) StepAt(spot->Position());
  const std::vector<UpgradeOffer> offers = ReadUpgradeOffers(LookAtScreen(engine()));
  for (int stat = 0; stat < STAT_COUNT; ++stat) {
    EXPECT_TRUE(std::any_of(offers.begin(), offers.end(),
                            [stat](const UpgradeOffer& o) { return static_cast<int>(o.stat) == stat; }))
        << "the open panel shows a priced row for stat " << stat;
  }
  const int budget = UpgradeShopper::Budget(LookAtGame(engine()));
  EXPECT_EQ(budget, 100) << "base 1's areas are still closed";
  // Worked out with the same offers, budget and rule before the shopper acts, so its purchase can
  // be checked against a known stat and price.
  const std::optional<UpgradeOffer> wanted = ChooseOffer(offers, budget, true);
  ASSERT_TRUE(wanted);
  ASSERT_TRUE(wanted->stat == Stat::Damage || wanted->stat == Stat::Health);
  const int level_before = levels[wanted->stat]->Level();

  UpgradeShopper shopper(engine());
  // Look goes before WantsToShop and Shop, here and in the rounds below. Shop then only presses:
  // the purchase needs a step with the finger down, LiftFinger, and a second step.
  shopper.Look(LookAtGame(engine()));
  ASSERT_TRUE(shopper.WantsToShop(LookAtGame(engine())));
  ASSERT_TRUE(shopper.Shop(LookAtGame(engine())));
  StepAt(spot->Position());  // the finger goes down on the button
  EXPECT_EQ(Money(), 400) << "a press alone buys nothing";
  shopper.LiftFinger();
  StepAt(spot->Position());  // and lifts over it: the click
  EXPECT_EQ(levels[wanted->stat]->Level(), level_before + 1);
  EXPECT_EQ(Money(), 400 - wanted->price) << "the price written on the button was paid";

  // On until nothing more is worth its price; each tap takes at most a quarter of what is held.
  for (int round = 0; round < 20; ++round) {
    shopper.Look(LookAtGame(engine()));
    const int held = Money();
    if (!shopper.Shop(LookAtGame(engine()))) break;
    StepAt(spot->Position());
    shopper.LiftFinger();
    StepAt(spot->Position());
    // Multiplied out to avoid rounding in a division: with 340 held, a tap may cost up to 85,
    // since 4 x 85 = 340.
    EXPECT_LE(4 * (held - Money()), held);
  }
  EXPECT_FALSE(shopper.WantsToShop(LookAtGame(engine())));
  // The first purchase counts as one tap, so more than one means the loop bought something too.
  EXPECT_GT(shopper.Taps(), 1);
  EXPECT_GE(Money(), 0);
}

}  // namespace
}  // namespace garrison::autopilot
