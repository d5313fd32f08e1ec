/*
 * Plays single enemies through walking, striking, chasing, being lured and dying, and checks what
 * a pooled one keeps when it is handed out again. A test spawns through the fixture, steps the
 * engine until the awaited state is reached and then reads the brain's EnemyCache, which holds
 * target, path and cooldown stamp. Brain() can be null until the engine has stepped, so it is read
 * only after that. A death changes the state, the alive count and the lure inside KillEnemy, while
 * the body returns to the pool some frames later.
 */
#include <gtest/gtest.h>

#include "ai/enemy/enemy_lure.h"
#include "enemy_fixture.h"

namespace garrison::ai::testing {
namespace {

class TestLure : public EnemyLure {
 public:
  // A count, not a flag, so that a death reported twice would show.
  int deaths = 0;
  void OnLuredEnemyDied(EnemyHealth&) override { ++deaths; }
};

using EnemyUnitTest = EnemyFixture;

TEST_F(EnemyUnitTest, WalksItsPathToTheTurretsEnemyPointAndStrikesThere) {
  EnemyAIController& enemy = Spawn({0.0f, 0.0f, -15.0f});
  // The condition is tested before the first step, when there may be no brain yet, hence the null
  // check.
  ASSERT_TRUE(StepUntil([&] { return enemy.Brain() && enemy.Brain()->EnemyCache.HasPath; }, 2.0f));
  EXPECT_EQ(enemy.Brain()->EnemyCache.CurrentStaticTarget.Get(), enemy_point);
  // Copied, so the end of the path can still be compared after the enemy has walked it.
  const glm::vec3 last = enemy.Brain()->EnemyCache.CurrentPath.back();
  EXPECT_LE(glm::distance(last, enemy_point->Position()), 2.0f + 1e-4f)
      << "spread along the point's right axis";
  // A strike sets the stamp, so the first value above 0 marks the first strike and the next larger
  // value marks the second.
  ASSERT_TRUE(StepUntil([&] { return enemy.Brain()->EnemyCache.TimeStamp > 0.0; }, 10.0f))
      << "at the end of its path it strikes once, then cools down";
  const glm::vec3 at = enemy.GetEntity().Position();
  // Only x and z are compared here; the height has its own check.
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(last.x, last.z)), 1.0f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
  const double first = enemy.Brain()->EnemyCache.TimeStamp;
  ASSERT_TRUE(StepUntil([&] { return enemy.Brain()->EnemyCache.TimeStamp > first; }, 4.0f));
  // The tolerance of 0.1 s is five frames of 0.02 s, since strikes can fall only on frames.
  EXPECT_NEAR(enemy.Brain()->EnemyCache.TimeStamp - first, data.AttackDuration + data.AttackCooldown, 0.1)
      << "one strike every AttackDuration + AttackCooldown at the wall";
}

// The player's character as the enemies see it: a health on the target layer under the entity
// tagged "Player".
class InertPlayerStandIn : public combat::HealthBase {
 protected:
  void OnDied(float, glm::vec3) override {}
  void OnTakeDamage(glm::vec3) override {}
};

TEST_F(EnemyUnitTest, APlayerChasedOutsideIsLetGoWhenThePlayerGoesBackInside) {
  // Created inactive, so that tag, layer, collider and health are all set before the entity is
  // switched on.
  Entity& character = engine.CreateEntity("Player", nullptr, false);
  character.SetTag("Player");
  character.SetLayer(kTargetLayer);
  character.SetPosition({0.0f, 0.0f, -12.0f});
  character.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
  character.AddComponent<InertPlayerStandIn>([](InertPlayerStandIn& h) { h.MaxHealth = 1000.0f; });
  character.SetActive(true);
  outside.SetValue(true);
  EnemyAIController& enemy = Spawn({0.0f, 0.0f, -15.0f});
  ASSERT_TRUE(StepUntil([&] { return enemy.CurrentStateIs(EnemyStates::DynamicChasing); }, 2.0f));

  // No step follows before the expectations, so the enemy has to drop its target inside this call
  // and not at its next update.
  outside.SetValue(false);  // through the gate, back inside
  EXPECT_TRUE(enemy.CurrentStateIs(EnemyStates::BaseAttack));
  EXPECT_FALSE(enemy.Brain()->EnemyCache.HasTarget());
  // The player stands at z -12, on the enemy's way from -15 to the turret, so it stays close
  // during this second and only the flag can prevent a new chase.
  engine.StepFrames(50, kFrame);
  EXPECT_FALSE(enemy.CurrentStateIs(EnemyStates::DynamicChasing)) << "the player inside is not chased";
}

TEST_F(EnemyUnitTest, ASoldierNearTheTurretIsChasedAndHitWithTheAuthoredColliders) {
  Spawn({0.0f, 0.0f, -3.0f});
  SoldierStandIn& soldier = AddSoldier({0.0f, 0.0f, 0.0f});
  // The wait ends on the frame of the first hit, so the health shows a single strike of 10, the
  // first entry of AttackDamages.
  ASSERT_TRUE(StepUntil([&] { return soldier.hits > 0; }, 6.0f));
  EXPECT_FLOAT_EQ(soldier.CurrentHealth(), 1000.0f - 10.0f) << "the damage of base level 1";
}

// The same enemy lives twice. The first life leaves a target, a path, a stamp and a death movement
// behind, and the second may inherit only the stamp.
TEST_F(EnemyUnitTest, ADeathCountsOnceAndThePooledEnemyComesBackWhole) {
  EnemyAIController& enemy = Spawn({5.0f, 0.0f, -10.0f});
  EnemyHealth& health = *enemy.Health();
  engine.StepFrames(30, kFrame);
  ASSERT_NE(enemy.Brain(), nullptr);
  EXPECT_FLOAT_EQ(health.CurrentHealth(), 100.0f);
  EXPECT_EQ(alive.Value(), 1);
  // A recognisable value, which is expected unchanged after the respawn although the rest of the
  // checked cache is cleared.
  enemy.Brain()->EnemyCache.TimeStamp = 3.5;  // a cooldown from this life
  health.KillEnemy();
  EXPECT_TRUE(enemy.CurrentStateIs(EnemyStates::Death));
  EXPECT_EQ(alive.Value(), 0);
  health.Damage(50.0f, 0.0f, {0, 1, 0}, {});  // hit again while it sinks
  level.SetValue(2);                          // a level rise refills only the living
  EXPECT_FLOAT_EQ(health.CurrentHealth(), 0.0f);
  // Enough to kill at either level's health, so a corpse that still took damage would lower the
  // count again.
  health.Damage(500.0f, 0.0f, {0, 1, 0}, {});
  EXPECT_EQ(alive.Value(), 0) << "exactly one fall per death";
  ASSERT_TRUE(StepUntil([&] { return !enemy.GetEntity().ActiveSelf(); }, 5.0f))
      << "the body goes back to the pool";
  EXPECT_EQ(alive.Value(), 0);

  // The health reference taken above stays usable because the pool returns the same entity with
  // its components.
  EnemyAIController& again = Spawn({-5.0f, 0.0f, -10.0f});
  EXPECT_EQ(&again, &enemy) << "the pool hands out the same enemy";
  EXPECT_TRUE(again.CurrentStateIs(EnemyStates::Idle));
  EXPECT_FLOAT_EQ(health.CurrentHealth(), 150.0f) << "full health of the new level";
  EXPECT_FALSE(again.Brain()->EnemyCache.HasTarget());
  EXPECT_FALSE(again.Brain()->EnemyCache.CurrentStaticTarget);
  EXPECT_FALSE(again.Brain()->EnemyCache.HasPath);
  EXPECT_DOUBLE_EQ(again.Brain()->EnemyCache.TimeStamp, 3.5);
  const glm::vec3 start = again.GetEntity().Position();
  // This is 5 s, as long as the limit set above for the body's return to the pool.
  engine.StepFrames(250, kFrame);  // longer than the old death movement would have run
  EXPECT_TRUE(again.GetEntity().ActiveSelf()) << "no tween of the last life despawns it";
  EXPECT_GE(again.GetEntity().Position().y, -0.01f) << "nor sinks it";
  EXPECT_NE(again.GetEntity().Position(), start) << "it walks its new life";
  EXPECT_EQ(alive.Value(), 1);
}

TEST_F(EnemyUnitTest, AnEnemyPlacedInTheSceneNeverLowersTheCount) {
  // The count starts above 0 so that a wrong decrement would show. With counted false the helper
  // neither raises the count nor calls MarkCounted, so the death has nothing to take back.
  alive.SetValue(4);
  EnemyAIController& placed = Spawn({5.0f, 0.0f, -10.0f}, /*counted=*/false);
  engine.Step(kFrame);
  placed.Health()->KillEnemy();
  EXPECT_EQ(alive.Value(), 4);
}

TEST_F(EnemyUnitTest, APathAnswerForADespawnedEnemyIsDropped) {
  EnemyAIController& enemy = Spawn({0.0f, 0.0f, -15.0f});
  // Stepping stops while the request is still waiting, so the despawn comes before its answer.
  ASSERT_TRUE(StepUntil([&] { return engine.Get<Pathfinding>().PendingRequestCount() > 0; }, 2.0f));
  engine.Get<Pool>().Despawn(enemy.GetEntity());
  EXPECT_EQ(engine.Get<Pathfinding>().PendingRequestCount(), 0u) << "cancelled when it was switched off";
  engine.StepFrames(5, kFrame);
  EXPECT_FALSE(enemy.Brain()->EnemyCache.HasPath);
}

TEST_F(EnemyUnitTest, ACorpseIsNotLuredAndTheMineHearsOfALuredEnemysDeath) {
  Entity& mine_entity = engine.CreateEntity("Mine");
  mine_entity.SetPosition({3.0f, 0.0f, -8.0f});
  TestLure& mine = mine_entity.AddComponent<TestLure>();
  EnemyAIController& enemy = Spawn({0.0f, 0.0f, -10.0f});
  engine.Step(kFrame);
  enemy.Lure(mine);
  EXPECT_TRUE(enemy.CurrentStateIs(EnemyStates::Lured));
  enemy.Health()->KillEnemy();
  EXPECT_EQ(mine.deaths, 1);
  // Death also cuts the link to the mine, so the mine is not told again later.
  EXPECT_EQ(enemy.Health()->LandMine(), nullptr);
  enemy.Lure(mine);
  EXPECT_TRUE(enemy.CurrentStateIs(EnemyStates::Death)) << "a corpse stays dead";
  // The end of a lure must not wake the corpse either.
  enemy.EndLure(mine);
  EXPECT_TRUE(enemy.CurrentStateIs(EnemyStates::Death));
}

TEST_F(EnemyUnitTest, LevelValuesUseTheLastEntryPastTheListAndTheFirstBelowLevelOne) {
  struct Case {
    int level;
    int health;
  };
  // Level n reads entry n - 1, held within the list: level 2 gives 150, level 5 also gives 150 as
  // the last entry, and 0 and -3 give the first. The data reads the level through its pointer, so
  // no engine step is needed.
  for (const Case& c : {Case{1, 100}, Case{2, 150}, Case{5, 150}, Case{0, 100}, Case{-3, 100}}) {
    level.SetValue(c.level);
    EXPECT_EQ(data.LevelHealth(), c.health) << "level " << c.level;
  }
}

}  // namespace
}  // namespace garrison::ai::testing
