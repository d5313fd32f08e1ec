// The game's own item content: the player's stacks grow with the bought carry capacity, and the
// money spawner, banknote and pickup area templates work together as a base would use them.
#include <gtest/gtest.h>

#include "core/asset_registry.h"
#include "economy/collectible_resource_spawner.h"
#include "economy/pickup_area.h"
#include "economy/resource_magnet.h"
#include "economy/stack_area_kinds.h"
#include "economy/stack_taker.h"
#include "economy/upgradable_so.h"
#include "platform/pool.h"
#include "session/boot_to_world.h"
#include "session/game.h"

namespace garrison::economy::testing {
namespace {

// Boots a full game for each test and then creates the content's own templates by id inside the
// running world. The stack test changes the shared carry upgradable and reads the capacities back;
// the other lets a spawner and a pickup area act on the world. Because that world is already
// running, counts are compared with a value read beforehand.
class ItemsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    game = session::testing::BootToWorld();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // the game without checking it again.
    ASSERT_TRUE(game);
  }
  Engine& GetEngine() { return game->GetEngine(); }
  template <class T>
  T* Asset(const char* id) {
    return GetEngine().Get<core::AssetRegistry>().Find<T>(id);
  }
  std::unique_ptr<session::Game> game;
};

TEST_F(ItemsContent, BothStacksFollowTheAmmunitionCarryLevelEachAlongItsOwnCurve) {
  Engine& engine = GetEngine();
  Entity& carrier = engine.CreateEntity("Carrier");
  Entity* money = engine.Instantiate("player_money_stack", {}, {1, 0, 0, 0}, &carrier);
  Entity* ammunition = engine.Instantiate("player_ammunition_stack", {}, {1, 0, 0, 0}, &carrier);
  ASSERT_TRUE(money && ammunition);
  auto* money_stack = money->GetComponent<PlayerStackArea>();
  auto* ammunition_stack = ammunition->GetComponent<PlayerStackArea>();
  auto* carry = Asset<UpgradableSo>("ammunition_stack_capacity");
  ASSERT_TRUE(money_stack && ammunition_stack && carry);
  carry->SetLevel(1);
  EXPECT_EQ(money_stack->Capacity(), 20);
  EXPECT_EQ(ammunition_stack->Capacity(), 10);
  // Two levels up, the money stack gains 20 and the ammunition stack 10, so one level drives two
  // separate curves. No frame is stepped in between: the capacity must follow the level at once.
  carry->SetLevel(3);
  EXPECT_EQ(money_stack->Capacity(), 40);
  EXPECT_EQ(ammunition_stack->Capacity(), 20);
  // Every level the curves reach has its slots.
  carry->SetLevel(carry->MaximumLevel);
  // Each carried item needs a point to sit on, so raising MaximumLevel or steepening a curve also
  // means adding points to the template.
  EXPECT_LE(money_stack->Capacity(), static_cast<int>(money_stack->Points.size()));
  EXPECT_LE(ammunition_stack->Capacity(), static_cast<int>(ammunition_stack->Points.size()));
  EXPECT_EQ(money_stack->GetMaxStackPoint(), money_stack->Points.back().Get());
}

TEST_F(ItemsContent, SpawnedBanknotesCountOnTheGroundAndAPickupAreaFillsTheAmmunitionStack) {
  Engine& engine = GetEngine();
  auto* ground = Asset<core::IntRef>("dropped_money_count");
  ASSERT_NE(ground, nullptr);
  const int before = ground->Value();
  Entity* spawner = engine.Instantiate("money_spawner", {0, 1, 200});
  ASSERT_NE(spawner, nullptr);
  spawner->GetComponent<MoneyCollectibleSpawner>()->SpawnResource();
  // The spawner template tosses out three banknotes, and they must count as lying on the ground as
  // soon as SpawnResource returns.
  EXPECT_EQ(ground->Value(), before + 3);

  Entity& carrier = engine.CreateEntity("Carrier");
  Entity* ammunition = engine.Instantiate("player_ammunition_stack", {}, {1, 0, 0, 0}, &carrier);
  Entity* area = engine.Instantiate("ammunition_pickup_area", {50, 0, 200});
  ASSERT_TRUE(ammunition && area);
  auto* taker = ammunition->GetComponent<PlayerStackTaker>();
  // The contact is reported by hand, so nothing has to be moved into the area. The frames below
  // then give the items time to be handed over, and the lower bound leaves their exact pace open.
  taker->OnTriggerEnter(*area->GetComponent<Collider>());
  for (int frame = 0; frame < 60; ++frame) game->Step();
  EXPECT_GE(ammunition->GetComponent<PlayerStackArea>()->CountInStack(), 5);
}

}  // namespace
}  // namespace garrison::economy::testing
