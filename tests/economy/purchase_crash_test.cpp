// A crash never refunds a purchase: killed at any moment while buying, the reopened save shows
// every purchase together with its payment.
#include "economy/economy_fixture.h"
#include "economy/kill_rounds.h"
#include "economy/upgradeable_row_ui.h"
#include "platform/ui.h"

namespace garrison::economy::testing {
namespace {

// Each test hands RunKillRounds a builder and a check. The check balances the money in the
// reopened save against what was bought: a counter written by Buyer in the first test, the level
// of an upgrade row in the second. Builders and per-frame steps run in the child, checks in the
// parent. The save file outlives a round, so purchases add up from round to round and are always
// measured against kStartMoney.
constexpr int kPrice = 7;
constexpr const char* kBoughtKey = "Bought_Count";

// Buys the way an unlock area does: pays from the element, then writes what it bought at once.
class Buyer : public Component {
 public:
  // Payment and counter change within the same tick, so no frame ends between them. Without enough
  // money the tick changes neither, which keeps the sum intact.
  void OnTick() override {
    InventoryElement* element = InventoryOwner::GetInventoryElement(Money);
    if (element == nullptr || !element->CanBuy(kPrice)) return;
    element->RemoveResource(kPrice);
    SaveStore& store = GetEngine().Get<SaveStore>();
    store.SetInt(kBoughtKey, store.GetInt(kBoughtKey, 0) + 1);
  }
  ResourceSo* Money = nullptr;
};

void BuildBuyer(Engine& engine) {
  auto* money = engine.Get<core::AssetRegistry>().Create<ResourceSo>("money");
  money->SaveKey = "Money";
  SaveStore& store = engine.Get<SaveStore>();
  // Later rounds find the money the previous child left in the file. Setting it again would undo
  // the payments while the counter stayed, and the sum would exceed kStartMoney.
  if (!store.HasKey(kMoneyKey)) store.SetInt(kMoneyKey, kStartMoney);
  Entity& owner = engine.CreateEntity(PLAYER_INVENTORY_ENTITY_NAME, nullptr, false);
  owner.AddComponent<PlayerInventory>();
  engine.CreateEntity("Money", &owner).AddComponent<InventoryElement>().Data = money;
  owner.SetActive(true);
  engine.CreateEntity("Buyer").AddComponent<Buyer>().Money = money;
}

TEST(PurchaseCrash, KilledWhileBuyingTheSaveNeverShowsAPurchaseWithoutItsPayment) {
  // Changed only by the check, which runs in the parent; a change made in the forked child would
  // not reach this variable.
  int most_bought = 0;
  RunKillRounds({.build = BuildBuyer,
                 .each_frame = [](Engine&) {},
                 .check =
                     [&](const SaveStore& store) {
                       // A child killed before its first save leaves neither key, and the defaults
                       // still balance: 1,000,000 + 0 * 7. After 100 purchases the money has to
                       // read 999,300.
                       const int bought = store.GetInt(kBoughtKey, 0);
                       const int money = store.GetInt(kMoneyKey, kStartMoney);
                       EXPECT_EQ(money + bought * kPrice, kStartMoney)
                           << bought << " purchases on disk with " << money << " money left";
                       most_bought = std::max(most_bought, bought);
                     }});
  EXPECT_GT(most_bought, 300) << "the children bought and saved while they ran";
}

// Upgrade levels bought with a click on a row's buy button, one level per frame: level L costs
// 3 x (L - 1) to leave.
constexpr int kMaxLevel = 1'000'000;
// Level 4 has cost 0 + 3 + 6 = 9, and the formula gives 3 * 3 * 2 / 2 = 9. The starting million
// pays for level 817 at most (997,560), so the product stays far within int.
int PaidUpTo(int level) {
  return 3 * (level - 1) * (level - 2) / 2;  // levels 1 .. level-1 were paid for
}

void BuildUpgradeRow(Engine& engine) {
  BuildBuyer(engine);
  // Only the wallet is wanted from BuildBuyer. An active Buyer would take another 7 per frame,
  // which the level cannot account for.
  engine.FindEntity("Buyer")->SetActive(false);
  auto* upgradable = engine.Get<core::AssetRegistry>().Create<UpgradableSo>("speed");
  upgradable->ResourceType = engine.Get<core::AssetRegistry>().Find<ResourceSo>("money");
  upgradable->UniqueSaveKey = "PlayerSpeed";
  upgradable->MaximumLevel = kMaxLevel;
  upgradable->CostDetails.UseType = IncrementType::Linear;
  upgradable->CostDetails.IncrementLinear = 3;
  Entity& row = engine.CreateEntity("Row", nullptr, false);
  Button& buy = engine.CreateEntity("Buy", &row).AddComponent<Button>();
  auto& ui = row.AddComponent<UpgradeableRowUI>();
  ui.UpgradeData = upgradable;
  ui.ButtonController = Handle<Button>(&buy);
  row.SetActive(true);
}

TEST(PurchaseCrash, KilledWhileClickingAnUpgradeRowTheSavedLevelIsAlwaysPaidFor) {
  int highest = 1;
  RunKillRounds({.build = BuildUpgradeRow,
                 .each_frame =
                     [](Engine& engine) {
                       engine.FindEntity("Row")->FindChild("Buy")->GetComponent<Button>()->Click();
                     },
                 .check =
                     [&](const SaveStore& store) {
                       const int level = store.GetInt("PlayerSpeed_Level", 1);
                       const int money = store.GetInt(kMoneyKey, kStartMoney);
                       EXPECT_EQ(money, kStartMoney - PaidUpTo(level))
                           << "level " << level << " with " << money;
                       highest = std::max(highest, level);
                     }});
  EXPECT_GT(highest, 100) << "the children bought and saved while they ran";
}

}  // namespace
}  // namespace garrison::economy::testing
