// Money never appears or vanishes between the inventory and an unlock area: killed at any moment
// while the player pays into an area, the reopened save holds exactly the money the inventory had
// before the first payment, split between what is left and what the area has been paid.
#include <algorithm>

#include "core/player_contact.h"
#include "core/ref_value.h"
#include "economy/economy_fixture.h"
#include "economy/kill_rounds.h"
#include "economy/unlock_area.h"
#include "platform/physics.h"

namespace garrison::economy::testing {
namespace {

// Out of reach of the whole inventory, so every round goes on paying where the last one stopped.
constexpr int kAreaCost = 3'000'000;
constexpr const char* kPaidKey = "kill_area_PAIDCOST";

void BuildPayingPlayer(Engine& engine) {
  // Slow game time, and physics steps short enough that one falls in every frame: the area drains
  // a few units a frame for a long time, and the player's contact arrives at once.
  engine.SetTimeScale(0.001f);
  engine.SetPhysicsStepLength(1e-5f);
  auto& assets = engine.Get<core::AssetRegistry>();
  auto* money = assets.Create<ResourceSo>("money");
  money->SaveKey = "Money";
  auto* record = assets.Create<UnlockableSo>("kill_area");
  record->SaveKey = "kill_area";
  record->UnlockCost = kAreaCost;
  record->ResourceType = money;
  SaveStore& store = engine.Get<SaveStore>();
  if (!store.HasKey(kMoneyKey)) store.SetInt(kMoneyKey, kStartMoney);

  Entity& owner = engine.CreateEntity(PLAYER_INVENTORY_ENTITY_NAME, nullptr, false);
  owner.AddComponent<PlayerInventory>();
  engine.CreateEntity("Money", &owner).AddComponent<InventoryElement>().Data = money;
  owner.SetActive(true);

  Entity& area_entity = engine.CreateEntity("Area", nullptr, false);
  BoxCollider& volume = area_entity.AddComponent<BoxCollider>();
  volume.is_trigger = true;
  volume.size = glm::vec3(2.0f);
  UnlockArea& area = area_entity.AddComponent<UnlockArea>();
  area.Data = record;
  area.MoneyResource = money;
  area_entity.SetActive(true);

  Entity& player = engine.CreateEntity("Player", nullptr, false);
  player.SetPosition(glm::vec3(0.0f, 0.0f, 40.0f));
  player.AddComponent<core::PlayerContact>();
  player.AddComponent<SphereCollider>();
  RigidBody& body = player.AddComponent<RigidBody>();
  body.is_kinematic = true;
  body.use_gravity = false;
  player.SetActive(true);
}

TEST(UnlockAreaCrash, KilledWhilePayingTheSaveHoldsAllTheMoneyBetweenInventoryAndArea) {
  int most_paid = 0;
  RunKillRounds({.build = BuildPayingPlayer,
                 .each_frame =
                     [&](Engine& engine) {
                       // The area listens after a second of real time: the player steps on it then.
                       Entity* player = engine.FindEntity("Player");
                       if (engine.RealTime() > 1.05 && player && player->Position() != glm::vec3(0.0f)) {
                         player->SetPosition(glm::vec3(0.0f));
                       }
                     },
                 .check =
                     [&](const SaveStore& store) {
                       const int money = store.GetInt(kMoneyKey, kStartMoney);
                       const int paid = store.GetInt(kPaidKey, 0);
                       EXPECT_EQ(money + paid, kStartMoney)
                           << money << " money left with " << paid << " paid";
                       EXPECT_GE(paid, 0);
                       most_paid = std::max(most_paid, paid);
                     }});
  EXPECT_GT(most_paid, 1000) << "the children paid and saved while they ran";
}

}  // namespace
}  // namespace garrison::economy::testing
