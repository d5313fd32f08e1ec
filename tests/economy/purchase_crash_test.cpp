// A crash never refunds a purchase: killed at any moment while buying, the reopened save shows
// every purchase together with its payment.
#include "economy/economy_fixture.h"
#include "economy/kill_rounds.h"

namespace garrison::economy::testing {
namespace {

constexpr int kStartMoney = 1'000'000;
constexpr int kPrice = 7;
constexpr const char* kMoneyKey = "PlayerInventory_Money";
constexpr const char* kBoughtKey = "Bought_Count";

// Buys the way an unlock area does: pays from the element, then writes what it bought at once.
class Buyer : public Component {
 public:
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
  if (!store.HasKey(kMoneyKey)) store.SetInt(kMoneyKey, kStartMoney);
  Entity& owner = engine.CreateEntity(PLAYER_INVENTORY_ENTITY_NAME, nullptr, false);
  owner.AddComponent<PlayerInventory>();
  engine.CreateEntity("Money", &owner).AddComponent<InventoryElement>().Data = money;
  owner.SetActive(true);
  engine.CreateEntity("Buyer").AddComponent<Buyer>().Money = money;
}

TEST(PurchaseCrash, KilledWhileBuyingTheSaveNeverShowsAPurchaseWithoutItsPayment) {
  int most_bought = 0;
  RunKillRounds({.build = BuildBuyer,
                 .each_frame = [](Engine&) {},
                 .check =
                     [&](const SaveStore& store) {
                       const int bought = store.GetInt(kBoughtKey, 0);
                       const int money = store.GetInt(kMoneyKey, kStartMoney);
                       EXPECT_EQ(money + bought * kPrice, kStartMoney)
                           << bought << " purchases on disk with " << money << " money left";
                       most_bought = std::max(most_bought, bought);
                     }});
  EXPECT_GT(most_bought, 100) << "the children bought and saved while they ran";
}

}  // namespace
}  // namespace garrison::economy::testing
