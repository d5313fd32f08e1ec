// A boss's health: the fraction it saves and loads, the remote multiplier, the death that wins
// only the current base, a beaten boss found on load, and the throw of its death.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ai/boss/boss_fixture.h"
#include "platform/save_store.h"
#include "platform/tween.h"

namespace garrison::ai::testing {
namespace {

using BossHealthTest = BossFixture;

// The boss loads 0.4 of 1000 × 1.5, which is 600 of 1500. The hit of 150 leaves 450, and 450 /
// 1500 saves as 0.3, so the stored number is a share of the multiplied maximum, not of the
// authored 1000.
TEST_F(BossHealthTest, ASavedFractionScalesTheMultipliedMaximumAndEveryHitSavesTheNewFraction) {
  core::RemoteManager::SetBossHealthMultiplier(1.5f);
  engine.Get<SaveStore>().SetFloat("Boss_1", 0.4f);
  BossParts boss = PlaceBoss({0.0f, 0.0f, 20.0f}, 1000.0f);
  EXPECT_FLOAT_EQ(boss.health->CurrentHealth(), 600.0f);
  EXPECT_FLOAT_EQ(boss.health->GetMaxHealth(), 1500.0f);
  boss.health->Damage(150.0f, 0.0f, {}, {});
  EXPECT_FLOAT_EQ(engine.Get<SaveStore>().GetFloat("Boss_1"), 0.3f);
}

// One row of the load test. With `saved` false the key is never written and `fraction` is ignored.
struct LoadCase {
  const char* name;
  bool saved;
  float fraction;
  float expected_health;
};

TEST_F(BossHealthTest, MissingBrokenOrTooLargeFractionsGiveFullHealth) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const LoadCase cases[] = {
      {"missing key", false, 0.0f, 200.0f}, {"above 1", true, 1.7f, 200.0f},   {"NaN", true, nan, 200.0f},
      {"infinite", true, inf, 200.0f},      {"negative", true, -0.5f, 200.0f}, {"half", true, 0.5f, 100.0f},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own key, so the fraction one boss saves cannot be loaded by the next.
    const std::string key = std::string("Boss_") + c.name;
    if (c.saved) engine.Get<SaveStore>().SetFloat(key, c.fraction);
    BossParts boss = PlaceBoss({0.0f, 0.0f, 50.0f}, 200.0f, 1, key);
    EXPECT_FLOAT_EQ(boss.health->CurrentHealth(), c.expected_health);
    boss.health->Save();
    // The default of -1 matches no expected fraction, so a Save that wrote nothing fails here
    // instead of passing as a plausible value.
    const float saved = engine.Get<SaveStore>().GetFloat(key, -1.0f);
    EXPECT_TRUE(std::isfinite(saved));
    EXPECT_FLOAT_EQ(saved, c.expected_health / 200.0f);
    boss.entity->SetActive(false);
  }
}

TEST_F(BossHealthTest, AMultiplierOfZeroKeepsTheAuthoredHealthAndNeverSavesNaN) {
  for (float multiplier : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(multiplier);
    // The log is emptied on each pass, so the message found below must come from this multiplier
    // and not from an earlier one.
    DevLog::Clear();
    core::RemoteManager::SetBossHealthMultiplier(multiplier);
    BossParts boss = PlaceBoss({0.0f, 0.0f, 50.0f}, 400.0f);
    EXPECT_FLOAT_EQ(boss.health->CurrentHealth(), 400.0f);
    EXPECT_TRUE(DevLog::Contains("BOSS_HEALTH_MULTIPLIER"));
    boss.health->Damage(100.0f, 0.0f, {}, {});
    // (400 - 100) / 400 = 0.75: the fraction is taken against the authored maximum, as the
    // multiplier was refused.
    EXPECT_FLOAT_EQ(engine.Get<SaveStore>().GetFloat("Boss_1", -1.0f), 0.75f);
    EXPECT_TRUE(boss.health->IsAlive()) << "the boss can be hurt, so its base can be won";
    boss.entity->SetActive(false);
    // All passes share the key "Boss_1". Without this the next boss would load 0.75 and start at
    // 300 instead of 400.
    engine.Get<SaveStore>().DeleteAll();
  }
}

TEST_F(BossHealthTest, ABossBeatenInAnEarlierRunReplaysItsDeathActionsOnceAndLeavesWithoutAdvancingTheLevel) {
  engine.Get<SaveStore>().SetFloat("Boss_1", 0.0f);
  // A target well inside the detection radius of 40, so a boss that was still fighting would have
  // someone to attack.
  PlacePlayer({0.0f, 0.0f, 3.0f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f});
  // PlaceBoss activates the boss but steps no frame, so nothing has ticked yet.
  EXPECT_TRUE(boss.entity->ActiveSelf()) << "still there until its first tick";
  StepSeconds(1.0f);
  EXPECT_EQ(death_actions, 1) << "what its death opened opens again";
  EXPECT_FALSE(boss.entity->ActiveSelf());
  EXPECT_EQ(level.Value(), 1) << "the level is the base controller's to restore, not the boss's to raise";
  // Shown again (its base comes back into view), it leaves again without a second replay.
  boss.entity->SetActive(true);
  StepSeconds(0.5f);
  EXPECT_FALSE(boss.entity->ActiveSelf());
  EXPECT_EQ(death_actions, 1);
  // The end of a freeze does not wake it either.
  boss.controller->UnFreezeEnemy();
  EXPECT_FALSE(boss.controller->IsActive());
}

// The level starts at 1. `next` guards base 2 and falls too early; `current` guards base 1 and
// raises the level to 2; `passed` also guards base 1, which by its death is behind the level.
TEST_F(BossHealthTest, OnlyTheBossOfTheCurrentBaseAdvancesTheLevelAndOnlyOnce) {
  BossParts current = PlaceBoss({0.0f, 0.0f, 0.0f}, 100.0f, 1, "Boss_1");
  BossParts next = PlaceBoss({50.0f, 0.0f, 0.0f}, 100.0f, 2, "Boss_2");
  BossParts passed = PlaceBoss({-50.0f, 0.0f, 0.0f}, 100.0f, 1, "Boss_Passed");
  engine.Step(kBossFrame);
  next.health->Damage(500.0f, 0.0f, {1, 0, 0}, {});
  EXPECT_EQ(level.Value(), 1) << "the next base's boss beaten early wins nothing";
  current.health->Damage(500.0f, 0.0f, {1, 0, 0}, {});
  EXPECT_EQ(level.Value(), 2);
  current.health->Damage(500.0f, 0.0f, {1, 0, 0}, {});
  EXPECT_EQ(level.Value(), 2) << "a corpse dies once";
  // A boss of a base already passed, revived by content and beaten again.
  passed.health->SetBossAlive();
  passed.health->Damage(500.0f, 0.0f, {1, 0, 0}, {});
  EXPECT_EQ(level.Value(), 2);
}

// The fixture's table is {10, 20, 30, 40} and level n takes entry n - 1, held within the table:
// level 7 ends at the last entry, levels 0 and -3 at the first.
TEST_F(BossHealthTest, TheMeleeDamageFollowsTheBaseLevelAndTheLastEntryServesHigherLevels) {
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f});
  engine.Step(kBossFrame);
  const std::pair<int, float> cases[] = {{1, 10.0f}, {2, 20.0f}, {4, 40.0f},
                                         {7, 40.0f}, {0, 10.0f}, {-3, 10.0f}};
  for (const auto& [base_level, damage] : cases) {
    level.SetValue(base_level);
    EXPECT_FLOAT_EQ(data.CurrentAttackDamage, damage) << "level " << base_level;
  }
  boss.entity->SetActive(false);
  // A boss still listening would put 20 here; the 10 is what the loop's last case, -3, gave.
  level.SetValue(2);
  EXPECT_FLOAT_EQ(data.CurrentAttackDamage, 10.0f) << "a disabled boss no longer follows the level";
}

TEST_F(BossHealthTest, AKillingHitOfForceFifteenThrowsTheBossTwoAndAHalfMetresThenSinksItAndItLeaves) {
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f}, 100.0f);
  engine.Step(kBossFrame);
  // The peak is sampled every frame because the boss is back on the ground by the time its
  // position is checked.
  float highest = 0.0f;
  boss.health->Damage(100.0f, 15.0f, {1.0f, 0.0f, 0.0f}, {});
  for (int i = 0; i < static_cast<int>(0.7f / kBossFrame); ++i) {
    engine.Step(kBossFrame);
    highest = std::max(highest, boss.entity->Position().y);
  }
  StepSeconds(0.1f);
  EXPECT_NEAR(boss.entity->Position().x, 2.5f, 1e-3f);
  EXPECT_NEAR(boss.entity->Position().y, 0.0f, 1e-3f);
  // 1 + 0.5 × 1.8 = 1.9 and 1 + 0.5 × 2.2 = 2.1. The lower bound has extra slack because frames
  // 0.02 s apart can step over the exact top of the arc.
  EXPECT_GE(highest, 1.9f - 0.05f) << "jump power 1 + 0.5 x [1.8, 2.2]";
  EXPECT_LE(highest, 2.1f + 1e-3f);
  EXPECT_TRUE(boss.entity->ActiveSelf());
  // Long enough for the corpse to sink to 2 m below the ground and then be switched off.
  StepSeconds(3.0f + 3.0f);
  EXPECT_NEAR(boss.entity->Position().y, -2.0f, 1e-3f);
  EXPECT_FALSE(boss.entity->ActiveSelf());
  // The default of -1 tells a saved 0 apart from a key that was never written.
  EXPECT_FLOAT_EQ(engine.Get<SaveStore>().GetFloat("Boss_1", -1.0f), 0.0f) << "beaten for good";
}

}  // namespace
}  // namespace garrison::ai::testing
