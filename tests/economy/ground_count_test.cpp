// The count of money lying on the ground: it must stay true through every road a banknote takes,
// or the spawn cap blocks every money drop and the collect-all payout pays for money that is gone.
#include <gtest/gtest.h>

#include "economy/collectible_resource_spawner.h"
#include "economy/player_stack_dropper.h"
#include "economy/resource_magnet.h"
#include "items_fixture.h"
#include "platform/remote_config.h"

namespace garrison::economy::testing {
namespace {

class GroundCount : public ItemsFixture {
 protected:
  MoneyCollectibleSpawner& MakeSpawner(int count, glm::vec3 at = {0.0f, 0.5f, 0.0f}) {
    Entity& entity = engine.CreateEntity("Spawner", nullptr, /*active=*/false);
    entity.SetPosition(at);
    auto& spawner = entity.AddComponent<MoneyCollectibleSpawner>();
    spawner.ResourceToSpawn = "banknote";
    spawner.SpawnCount = count;
    entity.SetActive(true);
    return spawner;
  }
  // A magnet onto the player's money stack, placed at the player.
  MoneyMagnetToStackArea& MakeMagnet(float radius = 4.0f) {
    auto& magnet = player->AddComponent<MoneyMagnetToStackArea>([&](MoneyMagnetToStackArea& m) {
      m.ResourceData = money;
      m.CollectibleResourceLayer = {kMoneyLayer};
      m.Radius = radius;
      m.PlayerIsAlive = player_alive;
      m.TargetArea = money_stack;
    });
    return magnet;
  }
  int Lying() {
    int lying = 0;
    for (CollectibleResource* c : engine.FindAll<CollectibleResource>()) lying += c->IsCounted() ? 1 : 0;
    return lying;
  }
};

TEST_F(GroundCount, StaysTrueThroughSpawnCollectDropAndRecollect) {
  MoneyCollectibleSpawner& spawner = MakeSpawner(3);
  spawner.SpawnResource();
  EXPECT_EQ(ground->Value(), 3);
  Frames(70);  // past the second of real time in which fresh loot cannot be taken
  player->SetPosition({0.0f, 0.0f, 0.0f});
  MakeMagnet();
  Frames(64);  // an item still tossing toward the stack is the nearest and holds up the others
  EXPECT_EQ(money_stack->CountInStack(), 3);
  EXPECT_EQ(ground->Value(), 0);

  auto& dropper = player->AddComponent<PlayerStackDropper>();
  dropper.MoneyStackArea = money_stack;
  dropper.DropMoneyStacks();
  EXPECT_EQ(money_stack->CountInStack(), 0);
  EXPECT_EQ(ground->Value(), 3) << "dropped money lies on the ground again";
  EXPECT_EQ(Lying(), 3);

  Frames(64 * 3);  // dropped money stays out of reach for four seconds
  EXPECT_EQ(money_stack->CountInStack(), 0);
  Frames(64 * 2);
  EXPECT_EQ(money_stack->CountInStack(), 3);
  EXPECT_EQ(ground->Value(), 0) << "re-collecting takes each banknote off the count once";
}

TEST_F(GroundCount, ExpiryReturnsTheItemAndLowersTheCountCollectingJustBeforeDoesNot) {
  MakeSpawner(2).SpawnResource();
  auto lying = engine.FindAll<CollectibleResource>();
  ASSERT_EQ(lying.size(), 2u);
  Frames(64 * 179);
  lying[0]->Collect();  // at 179 s
  EXPECT_EQ(ground->Value(), 1);
  Frames(64 * 1);
  EXPECT_EQ(ground->Value(), 0);
  EXPECT_EQ(engine.Get<Pool>().InactiveCount("banknote"), 1u) << "the uncollected one expired";
  EXPECT_TRUE(lying[0]->GetEntity().ActiveInHierarchy()) << "the collected one stays";
  Frames(64 * 10);
  EXPECT_TRUE(lying[0]->GetEntity().ActiveInHierarchy());
}

TEST_F(GroundCount, PoolReturnAndSceneUnloadTakeLyingItemsOffTheCount) {
  engine.RegisterScene(1, "next", [](Engine&, Scene&) {});
  MakeSpawner(4).SpawnResource();
  EXPECT_EQ(ground->Value(), 4);
  engine.FindAll<ResourceObject>().front()->Despawn();
  EXPECT_EQ(ground->Value(), 3);
  engine.LoadScene(1);
  EXPECT_EQ(ground->Value(), 0) << "the count outlives the scene; the items do not";
}

TEST_F(GroundCount, OnlyMoneyTossedOutOrDroppedCounts) {
  // Copies handed out for a stack or as decoration never lie on the ground.
  ResourceObject& decoration = Spawn("banknote");
  EXPECT_EQ(ground->Value(), 0);
  EXPECT_FALSE(decoration.Collectible()->IsCollectible) << "a decorative banknote is never collectible";
  player->SetPosition({0.0f, 0.0f, 0.0f});
  MakeMagnet();
  Frames(64 * 3);
  EXPECT_EQ(money_stack->CountInStack(), 0);
  EXPECT_TRUE(decoration.GetEntity().ActiveInHierarchy());
}

TEST_F(GroundCount, SpawnCapIsTestedOncePerCall) {
  MoneyCollectibleSpawner& spawner = MakeSpawner(3);
  ground->SetValue(499);
  spawner.SpawnResource();
  EXPECT_EQ(ground->Value(), 502);
  const std::size_t copies =
      engine.Get<Pool>().CopyCount("banknote") - engine.Get<Pool>().InactiveCount("banknote");
  EXPECT_EQ(copies, 3u);
  ground->SetValue(500);
  spawner.SpawnResource();
  EXPECT_EQ(ground->Value(), 500);
  EXPECT_EQ(engine.Get<Pool>().CopyCount("banknote") - engine.Get<Pool>().InactiveCount("banknote"), 3u);
}

TEST_F(GroundCount, ARemoteSpawnCountIsReadWithTheAuthoredDefaultAndCapped) {
  MoneyCollectibleSpawner& spawner = MakeSpawner(2);
  spawner.GetCountFromRemote = true;
  spawner.RemoteKey = "ENEMY_DROP";
  spawner.SpawnResource();
  EXPECT_EQ(ground->Value(), 2) << "missing key: the authored count";
  ASSERT_TRUE(engine.Get<RemoteConfig>().LoadJsonText(R"({"ENEMY_DROP": 100000})", "test"));
  spawner.SpawnResource();
  EXPECT_EQ(ground->Value(), 2 + MoneyCollectibleSpawner::MAX_SPAWN_MONEY_COUNT);
}

TEST_F(GroundCount, FreshLootIsOutOfReachForOneRealSecondEvenInSlowMotion) {
  MakeSpawner(1, {0.0f, 0.5f, -20.0f}).SpawnResource();
  MakeMagnet();
  engine.SetTimeScale(0.25f);
  Frames(63);
  EXPECT_EQ(money_stack->CountInStack(), 0);
  Frames(2);
  EXPECT_EQ(money_stack->CountInStack(), 1);
}

TEST_F(GroundCount, BossMoneyStopsExpiringWhenTheBossDies) {
  auto* boss_dead = engine.Get<core::AssetRegistry>().Create<core::GameEvent>("boss_dead");
  MoneyCollectibleSpawner& spawner = MakeSpawner(2);
  spawner.OnBossDeathEvent = boss_dead;
  spawner.SpawnResource();
  boss_dead->Raise();
  Frames(64 * 200);
  EXPECT_EQ(ground->Value(), 2);
  EXPECT_EQ(engine.Get<Pool>().InactiveCount("banknote"), 0u);
  // Back in the pool and out again: the new life neither listens nor expires unless tossed.
  engine.FindAll<ResourceObject>().front()->Despawn();
  EXPECT_EQ(boss_dead->OnEventRaised.Count(), 1u);
}

}  // namespace
}  // namespace garrison::economy::testing
