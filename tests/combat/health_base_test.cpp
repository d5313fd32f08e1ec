/*
 * Checks how a creature's health reacts to damage, healing, death and being enabled again. Each
 * test places one TargetDummy, drives it through Damage, DamageFromBoss, SetMaxToHealth or its
 * entity's active switch, then reads the health and the counters the dummy keeps in its hit and
 * death overrides. The order of calls matters, since later hits land on the health and life state
 * left by earlier ones.
 */
#include <gtest/gtest.h>

#include "combat/target_dummy.h"

namespace garrison::combat::testing {
namespace {

// Fills the vector arguments of a hit where the test does not look at them.
constexpr glm::vec3 kNoWhere{0.0f};

// GoogleTest builds a new fixture for each test, so no dummy or listener carries over.
class HealthBaseTest : public ::testing::Test {
 protected:
  TargetDummy& Dummy(float health = 100.0f) { return PlaceDummy(engine, "Dummy", {0, 0, 0}, health); }
  Engine engine;
};

TEST_F(HealthBaseTest, AnImmortalCreatureTakesNothingAndHearsNothing) {
  TargetDummy& dummy = Dummy();
  dummy.Immortal = true;
  int changes = 0;
  dummy.OnHealthChanged.Add([&] { ++changes; });
  dummy.Damage(1e9f, 1.0f, kNoWhere, kNoWhere);
  dummy.DamageFromBoss(1e9f, 1.0f, kNoWhere, kNoWhere);
  EXPECT_EQ(dummy.CurrentHealth(), 100.0f);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(dummy.hits, 0);
  EXPECT_TRUE(dummy.IsAlive());
}

TEST_F(HealthBaseTest, DamageClampsToZeroAndHealingToTheMaximum) {
  TargetDummy& dummy = Dummy();
  dummy.Damage(30.0f, 0.0f, kNoWhere, kNoWhere);
  // From 70, taking -500 would give 570; the clamp stops it at 100.
  dummy.Damage(-500.0f, 0.0f, kNoWhere, kNoWhere);
  EXPECT_EQ(dummy.CurrentHealth(), 100.0f) << "negative damage heals, never above the maximum";
  dummy.Damage(250.0f, 3.0f, {1, 0, 0}, kNoWhere);
  EXPECT_EQ(dummy.CurrentHealth(), 0.0f) << "never below 0";
  EXPECT_EQ(dummy.deaths, 1);
  EXPECT_EQ(dummy.last_force, 3.0f);
}

TEST_F(HealthBaseTest, AHitAfterTheKillingOneChangesNothing) {
  TargetDummy& dummy = Dummy(10.0f);
  int death_actions = 0;
  bool callback_ran = false;
  // Exactly the remaining health: reaching 0 is already a death, and this hit's callback runs.
  dummy.Damage(10.0f, 0.0f, kNoWhere, kNoWhere, [&] { callback_ran = true; });
  dummy.Damage(10.0f, 0.0f, kNoWhere, kNoWhere, [&] { ++death_actions; });
  dummy.DamageFromBoss(10.0f, 0.0f, kNoWhere, kNoWhere);
  EXPECT_TRUE(callback_ran);
  EXPECT_EQ(death_actions, 0);
  EXPECT_EQ(dummy.deaths, 1);
  EXPECT_EQ(dummy.hits, 1);
}

// A listener of the hit deals a lethal hit of its own from inside the first one: the creature
// still dies exactly once.
TEST_F(HealthBaseTest, ALethalHitNestedInAHealthListenerRunsTheDeathOnce) {
  TargetDummy& dummy = Dummy(50.0f);
  bool nested = false;
  // The outer hit takes 50 to 40 and calls this listener, whose own hit then kills. When control
  // returns to the outer hit, the death has already been handled. The flag is set before the inner
  // call because that hit can raise the event again.
  dummy.OnHealthChanged.Add([&] {
    if (nested) return;
    nested = true;
    dummy.Damage(1000.0f, 0.0f, kNoWhere, kNoWhere);
  });
  int outer_callbacks = 0;
  dummy.Damage(10.0f, 0.0f, kNoWhere, kNoWhere, [&] { ++outer_callbacks; });
  EXPECT_EQ(dummy.deaths, 1);
  EXPECT_EQ(outer_callbacks, 0) << "the inner hit was the killing one";
  EXPECT_EQ(dummy.CurrentHealth(), 0.0f);
}

TEST_F(HealthBaseTest, DamageShowsTheNewHealthToTheHitReactionAndDamageFromBossTheOld) {
  TargetDummy& dummy = Dummy(100.0f);
  dummy.Damage(30.0f, 0.0f, kNoWhere, kNoWhere);
  dummy.DamageFromBoss(20.0f, 0.0f, kNoWhere, kNoWhere);
  ASSERT_EQ(dummy.health_seen_by_hits.size(), 2u);
  // Damage subtracts before the reaction (100 - 30 = 70), while DamageFromBoss reacts first and
  // subtracts after, so the second entry is still 70 though the health ends at 50.
  EXPECT_EQ(dummy.health_seen_by_hits[0], 70.0f);
  EXPECT_EQ(dummy.health_seen_by_hits[1], 70.0f);
  EXPECT_EQ(dummy.CurrentHealth(), 50.0f);
}

TEST_F(HealthBaseTest, ARefillAndARebirthStartANewLife) {
  TargetDummy& dummy = Dummy(100.0f);
  // Raises the maximum and refills at once, from 100 to 250.
  dummy.SetMaxToHealth(250);
  EXPECT_EQ(dummy.GetMaxHealth(), 250.0f);
  EXPECT_EQ(dummy.CurrentHealth(), 250.0f);

  dummy.Damage(250.0f, 0.0f, kNoWhere, kNoWhere);
  EXPECT_FALSE(dummy.IsAlive());
  dummy.GetEntity().SetActive(false);
  dummy.GetEntity().SetActive(true);
  EXPECT_EQ(dummy.CurrentHealth(), 250.0f) << "enabling refills";
  dummy.Damage(250.0f, 0.0f, kNoWhere, kNoWhere);
  EXPECT_EQ(dummy.deaths, 2) << "each life has its own death";
}

}  // namespace
}  // namespace garrison::combat::testing
