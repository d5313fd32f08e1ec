// Upgradables: curves, levels, gates and their saved key; upgrade rows used as a player uses them.
#include <limits>

#include "core/game_event.h"
#include "core/ref_value.h"
#include "economy/economy_fixture.h"
#include "combat/weapon_upgradable.h"
#include "core/remote_manager.h"
#include "economy/popup_data.h"
#include "economy/popup_worker_upgrade.h"
#include "economy/upgradable_so.h"
#include "economy/upgradeable_row_ui.h"
#include "platform/ui.h"

namespace garrison::economy::testing {
namespace {

// The cases below follow base * level * increment^(level - 1): Expo(10, 1.5) gives 10 * 2 * 1.5 =
// 30 at level 2 and 10 * 3 * 2.25 = 67.5, rounded to 68, at level 3.
IncrementalValue Expo(double base, double increment) {
  IncrementalValue curve;
  curve.UseType = IncrementType::Exponential;
  curve.BaseValueExpo = base;
  curve.IncrementExpo = increment;
  return curve;
}
// Leaves UseType alone, so it relies on the manual rule being the default of IncrementalValue.
// Levels count from 1: level 1 reads the first entry.
IncrementalValue Manual(std::vector<double> values) {
  IncrementalValue curve;
  curve.ManualValues = std::move(values);
  return curve;
}
// Starts at the base and adds the increment once per level above 1, so Linear(2, 0.25) gives 2 + 2
// * 0.25 = 2.5 at level 3.
IncrementalValue Linear(double base, double increment) {
  IncrementalValue curve;
  curve.UseType = IncrementType::Linear;
  curve.BaseValueLinear = base;
  curve.IncrementLinear = increment;
  return curve;
}

TEST(IncrementalValues, EachRuleGivesItsValuePerLevel) {
  struct Case {
    const char* why;
    IncrementalValue curve;
    int level;
    double expected;
  };
  const Case cases[] = {
      {"exponential level 1", Expo(10, 1.5), 1, 10},
      {"exponential level 2", Expo(10, 1.5), 2, 30},
      {"67.5 rounds to the even 68", Expo(10, 1.5), 3, 68},
      {"no growth: base times level", Expo(5, 1), 5, 25},
      {"manual beyond its list holds the last value", Manual({4, 8, 15}), 7, 15},
      {"manual below level 1 gives the first value", Manual({4, 8, 15}), 0, 4},
      {"an empty manual curve gives 0", Manual({}), 3, 0},
      {"linear is not rounded", Linear(2, 0.25), 3, 2.5},
      {"an unknown rule gives 0",
       [] {
         // The table needs a single expression, so a lambda run on the spot builds a valid curve
         // and then forces a rule number that the switch of rules does not know.
         IncrementalValue c = Linear(2, 1);
         c.UseType = static_cast<IncrementType>(9);
         return c;
       }(),
       2, 0},
  };
  // Compares doubles exactly, which holds because each expected value has an exact binary form.
  // New cases should keep to such values.
  for (const Case& c : cases) EXPECT_EQ(c.curve.GetValueOnLevel(c.level), c.expected) << c.why;
}

// Provides one upgrade, `speed`, with every reference filled in, and two counters fed by its
// notifications. Tests change its curves or gates before they build a row or ask for a price.
class Upgradables : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    auto& assets = engine.Get<core::AssetRegistry>();
    base_level = assets.Create<core::IntRef>("base_level");
    base_level->SetValue(1);
    // Differs from the base level on purpose: analytics records carry 4, so a report that took the
    // base level by mistake would not match.
    game_level = assets.Create<core::IntRef>("game_level");
    game_level->SetValue(4);
    upgrade_event = assets.Create<core::GameEvent>("upgraded");
    upgrade_event->OnEventRaised.Add([this] { ++upgrade_events; });
    speed = assets.Create<UpgradableSo>("speed");
    speed->ResourceType = money;
    speed->UniqueSaveKey = "PlayerSpeed";
    speed->Name = "Speed";
    speed->Icon = "icon_speed";
    speed->MaximumLevel = 5;
    speed->BaseLevel = base_level;
    speed->CurrentGameLevel = game_level;
    speed->UpgradeEvent = upgrade_event;
    // Five levels need four prices. The entry at the current level pays for the next one: 25 leads
    // from level 1 to 2, and 90 from 4 to 5.
    speed->CostDetails = Manual({25, 40, 60, 90});
    speed->ValueDetails = Linear(5, 0.5);
    speed->OnLevelChanged.Add([this] { ++level_changes; });
  }
  // Counts the reports that match in name, game level and their single parameter. A record with an
  // extra parameter does not count, so the tests also pin down the shape of the report.
  std::size_t UpgradedReports(int to_level) {
    std::size_t count = 0;
    for (const AnalyticsRecord& r : Log().Records()) {
      const bool match = r.name == "PlayerSpeed_upgraded" && r.level == 4 && r.params.size() == 1 &&
                         r.params[0] == AnalyticsParam{"toLevel", static_cast<double>(to_level)};
      count += match ? 1 : 0;
    }
    return count;
  }

  core::IntRef* base_level = nullptr;
  core::IntRef* game_level = nullptr;
  core::GameEvent* upgrade_event = nullptr;
  UpgradableSo* speed = nullptr;
  int upgrade_events = 0;
  int level_changes = 0;
};

TEST_F(Upgradables, AnUpgradeRaisesSavesAtOnceReportsAndNotifies) {
  speed->Load(engine);
  EXPECT_EQ(speed->Level(), 1) << "a fresh install";
  // Loading may announce a level of its own, so the counter restarts here and the check below sees
  // the upgrade alone.
  level_changes = 0;
  speed->Upgrade(engine);
  EXPECT_EQ(speed->Level(), 2);
  EXPECT_EQ(Store().GetInt("PlayerSpeed_Level", -1), 2) << "written at once, under UniqueSaveKey_Level";
  EXPECT_EQ(upgrade_events, 1);
  EXPECT_EQ(level_changes, 1);
  EXPECT_EQ(UpgradedReports(2), 1u);
  EXPECT_EQ(speed->CurrentValue(), 5.5);
  EXPECT_EQ(speed->BaseValue(), 5.0);
  EXPECT_EQ(speed->UpgradeCost(), 40.0);

  // Jumps from level 2 to 5 as one upgrade: a single report with toLevel 5 and a single event,
  // which brings upgrade_events to 2.
  speed->UpgradeToMax(engine);
  EXPECT_EQ(speed->Level(), 5);
  EXPECT_TRUE(speed->IsMaxedOut());
  EXPECT_EQ(UpgradedReports(5), 1u);
  const std::size_t records = Log().Records().size();
  speed->Upgrade(engine);
  speed->UpgradeToMax(engine);
  EXPECT_EQ(speed->Level(), 5);
  EXPECT_EQ(Log().Records().size(), records) << "nothing happens at the maximum";
  EXPECT_EQ(upgrade_events, 2);

  // A reset saves level 1 and reports it like any change of level, but it does not raise
  // UpgradeEvent, so its listeners see no upgrade.
  speed->ResetData(engine);
  EXPECT_EQ(speed->Level(), 1);
  EXPECT_EQ(Store().GetInt("PlayerSpeed_Level", -1), 1);
  EXPECT_EQ(UpgradedReports(1), 1u);
  EXPECT_EQ(upgrade_events, 2) << "a reset is no upgrade";
}

TEST_F(Upgradables, LoadingRestoresTheSavedLevelAndRefusesLevelsBelowOne) {
  // Pairs of saved and loaded level. The maximum, 5, is kept as it is, while 0 and -7 come back as
  // 1, the lowest level there is.
  const std::pair<int, int> cases[] = {{5, 5}, {1, 1}, {0, 1}, {-7, 1}};
  for (const auto& [saved, loaded] : cases) {
    Store().SetInt("PlayerSpeed_Level", saved);
    speed->Load(engine);
    EXPECT_EQ(speed->Level(), loaded) << saved;
  }
}

TEST_F(Upgradables, GatesBlockTheNextLevelUntilTheBaseIsReached) {
  // A gate pairs a level with the base it needs: at level 3 the next upgrade waits for base 2.
  // IsBuyable and NextNeededBaseLevel are results of UpdateStatus, so it must run after each
  // change of level or base.
  speed->LockByBaseLevel = {{3, 2}};
  speed->SetLevel(3);
  speed->UpdateStatus();
  EXPECT_FALSE(speed->IsBuyable);
  EXPECT_EQ(speed->NextNeededBaseLevel, 2);
  base_level->SetValue(2);
  speed->UpdateStatus();
  EXPECT_TRUE(speed->IsBuyable);
  speed->SetLevel(2);
  base_level->SetValue(1);
  speed->UpdateStatus();
  EXPECT_TRUE(speed->IsBuyable) << "only the gate at the current level counts";

  speed->IsLockByBaseLevel = true;
  speed->LockByBaseLevel = {{3, 2}, {6, 4}};
  // The last gate reached decides. Levels 1 and 2 lie before the first gate and need base 1,
  // levels 3 and 4 need base 2, and from 7 on the gate at 6 asks for base 4, with no upper end.
  const std::pair<int, int> required[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {7, 4}, {8, 4}, {20, 4}};
  for (const auto& [level, base] : required) EXPECT_EQ(speed->RequiredBaseLevelAtLevel(level), base) << level;
  speed->LockByBaseLevel.clear();
  EXPECT_EQ(speed->RequiredBaseLevelAtLevel(5), 1) << "no gates: the first base";
  speed->IsLockByBaseLevel = false;
  EXPECT_EQ(speed->RequiredBaseLevelAtLevel(5), 0);
}

TEST_F(Upgradables, ManualPricesScaleToMultiplesOfFive) {
  // Each price is multiplied and then rounded in units of five: 23 * 1.5 = 34.5 is 6.9 fives, so
  // 35; 37 * 1.5 = 55.5 is 11.1 fives, so 55; 25 * 1.5 = 37.5 is 7.5 fives, which goes to the even
  // 8, so 40.
  speed->CostDetails = Manual({10, 23, 37, 25});
  speed->ManuelDetailMultiple(1.5);
  EXPECT_EQ(speed->CostDetails.ManualValues, (std::vector<double>{15, 35, 55, 40}));
  speed->CostDetails = Manual({25});
  speed->ManuelDetailMultiple(0.5);
  EXPECT_EQ(speed->CostDetails.ManualValues[0], 10) << "2.5 fives round to the even 2";
}

// A row built the way an upgrade panel holds it.
struct Row {
  // Held as the base type so that one struct serves every kind of row. All pointers here refer to
  // components the engine owns and dangle once the row's entity is destroyed.
  UpgradeableRowUI* row = nullptr;
  Button* buy = nullptr;
  CanvasGroup* buy_group = nullptr;
  Button* ad = nullptr;
  Text* value = nullptr;
  Text* cost = nullptr;
  Text* locked = nullptr;
  Text* name = nullptr;
  Image* icon = nullptr;
  // Parent of both the buy and the ad button, so a gate hides the two by switching off this one
  // entity.
  Entity* buttons = nullptr;
};

Entity* Child(Engine& engine, const std::string& name, Entity& parent) {
  return &engine.CreateEntity(name, &parent);
}

// Builds the row under an inactive root, wires it, then activates it and steps one frame so that
// it starts and fills its texts. A saved level must therefore be in the store before the call.
// Kind must derive from UpgradeableRowUI, and `data` may be null for a row that a popup binds
// later.
template <class Kind = UpgradeableRowUI>
Row BuildRow(Engine& engine, UpgradableSo* data, TextType type = TextType::Level) {
  Row out;
  Entity& root = engine.CreateEntity("Row", nullptr, false);
  out.buttons = Child(engine, "Buttons", root);
  Entity& buy = *Child(engine, "Buy", *out.buttons);
  out.buy = &buy.AddComponent<Button>();
  out.buy_group = &buy.AddComponent<CanvasGroup>();
  out.ad = &Child(engine, "Ad", *out.buttons)->AddComponent<Button>();
  out.value = &Child(engine, "Value", root)->AddComponent<Text>();
  out.cost = &Child(engine, "Cost", root)->AddComponent<Text>();
  out.locked = &Child(engine, "Locked", root)->AddComponent<Text>();
  out.name = &Child(engine, "Name", root)->AddComponent<Text>();
  out.icon = &Child(engine, "Icon", root)->AddComponent<Image>();
  Kind& row = root.AddComponent<Kind>();
  row.UpgradeData = data;
  row.ButtonController = Handle<Button>(out.buy);
  row.CanvasGroupController = Handle<CanvasGroup>(out.buy_group);
  row.AdButton = Handle<Button>(out.ad);
  row.LockedText = Handle<Text>(out.locked);
  row.ButtonsParent = out.buttons->GetHandle();
  row.NameText = Handle<Text>(out.name);
  row.IconImage = Handle<Image>(out.icon);
  row.CurrentValueText.Text = Handle<Text>(out.value);
  row.CurrentValueText.Type = type;
  // The trailing space belongs to the prefix: the row joins it directly to the text, as in "Speed
  // LEVEL 1" or "Speed 7".
  row.CurrentValueText.Prefix = "Speed ";
  row.CostText.Text = Handle<Text>(out.cost);
  out.row = &row;
  root.SetActive(true);
  engine.Step(kFrame);
  return out;
}

TEST_F(Upgradables, AClickOnTheBuyButtonPaysAndUpgradesAndTheRowFollows) {
  BuildInventory({money});
  Element(money).SetResource(100);
  Store().SetInt("PlayerSpeed_Level", 1);
  Row row = BuildRow(engine, speed);
  EXPECT_EQ(row.name->text, "Speed");
  EXPECT_EQ(row.icon->sprite, "icon_speed");
  EXPECT_EQ(row.value->text, "Speed LEVEL 1");
  EXPECT_EQ(row.cost->text, "25<sprite=0>");
  EXPECT_TRUE(row.buy->IsInteractable());

  row.buy->Click();
  EXPECT_EQ(Element(money).CountInInventory(), 75);
  EXPECT_EQ(speed->Level(), 2);
  EXPECT_EQ(row.value->text, "Speed LEVEL 2");
  EXPECT_EQ(row.cost->text, "40<sprite=0>");
  row.buy->Click();  // 75 - 40
  EXPECT_EQ(Element(money).CountInInventory(), 35);
  EXPECT_EQ(row.cost->text, "60<sprite=0>");
  EXPECT_FALSE(row.buy->interactable) << "35 cannot pay 60";
  EXPECT_EQ(row.buy_group->alpha, 0.5f);
  // Tries both ways in, the button and the direct call. The balance of 35 and level 3 must survive
  // both, so the check cannot live in the button alone.
  row.buy->Click();
  row.row->AttemptToBuy();
  EXPECT_EQ(Element(money).CountInInventory(), 35);
  EXPECT_EQ(speed->Level(), 3);

  // Money arriving makes the row affordable once the burst has settled.
  Element(money).AddResource(25);
  // 35 + 25 = 60 is exactly the price, yet the button has not changed: the row reacts to the
  // settled balance and not to each coin. The extra frame in the next step carries the clock past
  // the half second.
  EXPECT_FALSE(row.buy->interactable);
  Seconds(0.5f + kFrame);
  EXPECT_TRUE(row.buy->interactable);
  EXPECT_EQ(row.buy_group->alpha, 1.0f);
  EXPECT_TRUE(row.ad->interactable);
}

TEST_F(Upgradables, AMaximumLevelUpgradeTakesNoMoney) {
  BuildInventory({money});
  Element(money).SetResource(1000);
  Row row = BuildRow(engine, speed, TextType::Value);
  // Runs after the row was built, and no frame follows, so the texts below show that the row
  // refreshes from the upgrade's own notification. Level 5 has the value 5 + 4 * 0.5 = 7.
  speed->UpgradeToMax(engine);
  EXPECT_EQ(row.value->text, "Speed 7") << "the value, up to two decimals";
  EXPECT_EQ(row.cost->text, "MAX");
  EXPECT_FALSE(row.buy->interactable);
  EXPECT_FALSE(row.ad->interactable);
  row.row->AttemptToBuy();
  // Invokes the listeners directly, past the button's interactable flag, so the row itself has to
  // refuse the purchase.
  row.buy->OnClick.Invoke();
  EXPECT_EQ(Element(money).CountInInventory(), 1000);
  EXPECT_EQ(speed->Level(), 5);
}

TEST_F(Upgradables, AGateHidesTheButtonsSaysWhichBaseAndTakesNoMoney) {
  BuildInventory({money});
  Element(money).SetResource(1000);
  speed->LockByBaseLevel = {{3, 2}};
  Store().SetInt("PlayerSpeed_Level", 3);
  Row row = BuildRow(engine, speed);
  EXPECT_FALSE(row.buttons->ActiveSelf());
  EXPECT_TRUE(row.locked->GetEntity().ActiveSelf());
  EXPECT_EQ(row.locked->text, "Base Level 2 required");
  EXPECT_EQ(row.cost->text, "Base Level 2 required");
  row.row->AttemptToBuy();
  // The step that follows a payment, called without one. It must check the gate as well, or the
  // level would rise to 4 behind a locked base.
  row.row->BuySuccessful();
  EXPECT_EQ(Element(money).CountInInventory(), 1000);
  EXPECT_EQ(speed->Level(), 3);

  base_level->SetValue(2);
  // Needed because setting the base level alone is not relied on to refresh the row. The click
  // that follows pays the level 3 price: 1000 - 60 = 940.
  row.row->UpdateUI();
  EXPECT_TRUE(row.buttons->ActiveSelf());
  EXPECT_FALSE(row.locked->GetEntity().ActiveSelf());
  row.buy->Click();
  EXPECT_EQ(speed->Level(), 4);
  EXPECT_EQ(Element(money).CountInInventory(), 940);
}

TEST_F(Upgradables, RemoteMultipliersScaleRowPricesHalvesToEvenAndHugePricesSaturate) {
  BuildInventory({money});
  struct Case {
    double cost;
    float worker_multiplier;
    int expected;
  };
  // The two halves together fix the rounding rule: rounding halves up would also give 38 for 37.5,
  // but 35 instead of 34 for 34.5. The last cost is far beyond an int and must stop at its
  // maximum.
  const Case cases[] = {
      {25, 1.5f, 38},  // 37.5 to even
      {23, 1.5f, 34},  // 34.5 to even
      {1e300, 1.0f, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    speed->CostDetails = Manual({c.cost});
    core::RemoteManager::SetWorkerUpgradeMultiplier(c.worker_multiplier);
    Row row = BuildRow<WorkerUpgradables>(engine, speed);
    EXPECT_EQ(row.row->GetCost(), c.expected) << c.cost;
    // A plain row over the same upgrade ignores the worker multiplier, so 25 stays 25.
    Row plain = BuildRow(engine, speed);
    // The large cost is sorted out before the cast, because converting a double outside the range
    // of int is undefined in C++.
    EXPECT_EQ(plain.row->GetCost(),
              c.cost > 1e9 ? std::numeric_limits<int>::max() : static_cast<int>(c.cost));
  }
  // At level 4000 the curve needs 1e10 to the power 3999, far above the largest double of about
  // 1.8e308, so the price becomes infinity before it is turned into an int.
  speed->CostDetails = Expo(10, 1e10);
  Store().SetInt("PlayerSpeed_Level", 4000);  // the row loads it
  Row row = BuildRow<PlayerUpgradables>(engine, speed);
  EXPECT_EQ(row.row->GetCost(), std::numeric_limits<int>::max()) << "an infinite price saturates";
  // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00, and trailing
  // zeros are dropped.
  EXPECT_EQ(FormatUpToTwoDecimals(1.005), "1");
  EXPECT_EQ(FormatUpToTwoDecimals(2.5), "2.5");
  EXPECT_EQ(FormatUpToTwoDecimals(0.25), "0.25");
}

// The weapon's row prices with the weapon multiplier, lets the unmultiplied price decide the buy
// button, and swaps its buttons for "UPGRADE AT BASE n" behind a gate.
TEST_F(Upgradables, TheWeaponRowPricesWithItsMultiplierAndSaysWhichBaseUnlocksIt) {
  BuildInventory({money});
  // Chosen between the plain price of 25 and the multiplied 38, so the state of the button and the
  // outcome of the purchase differ.
  Element(money).SetResource(30);
  core::RemoteManager::SetWeaponUpgradeMultiplier(1.5f);
  speed->LockByBaseLevel = {{3, 2}};
  Row row = BuildRow<combat::WeaponUpgradable>(engine, speed);
  auto& weapon_row = static_cast<combat::WeaponUpgradable&>(*row.row);
  Entity& locked = engine.CreateEntity("Upgrade Locked");
  // The weapon row's own parts are set after BuildRow has already started the row, so UpdateUI is
  // called by hand below to make it use them.
  weapon_row.UpgradeButtons = row.buttons->GetHandle();
  weapon_row.UpgradeLockedText = Handle<Text>(&locked.AddComponent<Text>());

  weapon_row.UpdateUI();
  EXPECT_EQ(weapon_row.GetCost(), 38) << "25 x 1.5 = 37.5, half to even";
  EXPECT_TRUE(row.buy->interactable) << "the unmultiplied 25 is within 30";
  weapon_row.AttemptToBuy();
  EXPECT_EQ(Element(money).CountInInventory(), 30) << "38 cannot be paid from 30";

  // Enough for exactly two steps: 100 - 38 = 62, then 40 * 1.5 = 60 leaves 2.
  Element(money).SetResource(100);
  weapon_row.AttemptToBuy();  // level 2, pays 38
  weapon_row.AttemptToBuy();  // level 3, pays 60
  EXPECT_EQ(speed->Level(), 3);
  weapon_row.UpdateUI();
  EXPECT_FALSE(row.buttons->ActiveSelf()) << "the gate at level 3 asks for base 2";
  EXPECT_TRUE(locked.ActiveSelf());
  EXPECT_EQ(weapon_row.UpgradeLockedText->text, "UPGRADE AT BASE 2");
  // The multiplier is static and outlives this test; left at 1.5 it would change the prices in
  // tests that run later.
  core::RemoteManager::ResetToInitialValues();
}

// The workers' panel binds its rows to the upgrades of the current base, and keeps them unbound
// (instead of reading past its lists) at a base the lists do not reach.
TEST_F(Upgradables, TheWorkerPopupShowsTheUpgradesOfTheCurrentBase) {
  BuildInventory({money});
  auto& assets = engine.Get<core::AssetRegistry>();
  // The id doubles as the save key, so the four upgrades keep separate levels. All start at level
  // 1, where the price is 10.
  auto make = [&](const std::string& id, const std::string& name) {
    UpgradableSo* upgrade = assets.Create<UpgradableSo>(id);
    upgrade->ResourceType = money;
    upgrade->UniqueSaveKey = id;
    upgrade->Name = name;
    upgrade->MaximumLevel = 3;
    upgrade->CostDetails = Manual({10, 20});
    upgrade->ValueDetails = Linear(1, 1);
    return upgrade;
  };
  // Position in the list stands for the base: base 1 reads the first entry and base 2 the second.
  // Base 3 is one past the end of both lists.
  const std::vector<UpgradableSo*> carry = {make("carry_1", "Carry 1"), make("carry_2", "Carry 2")};
  const std::vector<UpgradableSo*> speed_ups = {make("speed_1", "Speed 1"), make("speed_2", "Speed 2")};
  auto* data = assets.Create<PopupData>("workers_popup");
  data->OpenEvent = assets.Create<core::GameEvent>("workers_open");
  data->CloseEvent = assets.Create<core::GameEvent>("workers_close");

  struct Case {
    int base_level;
    const char* carry_name;  // nullptr: unbound
    const char* speed_name;
  };
  for (const Case& c : std::vector<Case>{{2, "Carry 2", "Speed 2"}, {1, "Carry 1", "Speed 1"}, {3, nullptr, nullptr}}) {
    base_level->SetValue(c.base_level);
    // Built without an upgrade, so any name or price shown later must come from the popup's
    // binding.
    Row carry_row = BuildRow(engine, nullptr);
    Row speed_row = BuildRow(engine, nullptr);
    Entity& panel = engine.CreateEntity("Workers", nullptr, false);
    auto& popup = panel.AddComponent<PopupWorkerUpgrade>();
    popup.Data = data;
    popup.Panel = panel.GetHandle();
    popup.WorkerCarryUpgrades = carry;
    popup.WorkerSpeedUpgrades = speed_ups;
    popup.CurrentBaseLevel = base_level;
    popup.WorkerCarryRow = Handle<UpgradeableRowUI>(carry_row.row);
    popup.WorkerSpeedRow = Handle<UpgradeableRowUI>(speed_row.row);
    panel.SetActive(true);
    engine.Step(kFrame);
    if (c.carry_name == nullptr) {
      EXPECT_EQ(carry_row.row->UpgradeData, nullptr) << c.base_level;
      EXPECT_EQ(speed_row.row->UpgradeData, nullptr) << c.base_level;
    } else {
      EXPECT_EQ(carry_row.name->text, c.carry_name) << c.base_level;
      EXPECT_EQ(speed_row.name->text, c.speed_name) << c.base_level;
      EXPECT_EQ(carry_row.cost->text, "10<sprite=0>") << "the bound row refreshed its price";
    }
    EXPECT_FALSE(data->IsOpen);
    // All cases share one PopupData, so the popup and its rows are removed, and a frame is run,
    // before the next case builds its own set.
    engine.Destroy(panel);
    engine.Destroy(carry_row.row->GetEntity());
    engine.Destroy(speed_row.row->GetEntity());
    engine.Step(kFrame);
  }
}

}  // namespace
}  // namespace garrison::economy::testing
