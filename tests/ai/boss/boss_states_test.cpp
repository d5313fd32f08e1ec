// A boss's behaviour: who it sees, when it swings and when it throws, the impact that comes from
// the clip or from the timeout, the grenade's zone and flight, and a boss that dies mid-attack.

#include <gtest/gtest.h>

#include "ai/boss/boss_actions.h"
#include "ai/boss/boss_fixture.h"
#include "platform/tween.h"

namespace garrison::ai::testing {
namespace {

using BossStatesTest = BossFixture;

TEST_F(BossStatesTest, WithThePlayerInsideTheBaseTheBossNeverAttacks) {
  outside.SetValue(false);
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 0.5f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f});
  StepSeconds(5.0f);
  EXPECT_TRUE(boss.controller->CurrentStateIs(BossStates::Idle));
  EXPECT_EQ(player.hits + player.boss_hits, 0);
  EXPECT_EQ(GrenadesOut(), 0u);
}

TEST_F(BossStatesTest, ATargetExactlyAtMeleeRangeIsSwungAtAndTheClipsEventLandsTheBlow) {
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 1.0f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::MeleeAttack); }, 1.0f));
  const double swing_start = engine.GameTime();
  ASSERT_TRUE(StepUntil([&] { return player.boss_hits > 0; }, 1.0f));
  // The clip raises its event 0.4 s of clip time after the trigger is taken, well before the timeout.
  EXPECT_NEAR(engine.GameTime() - swing_start, kImpactClipTime, 2 * kBossFrame);
  EXPECT_FLOAT_EQ(player.CurrentHealth(), 1000.0f - 10.0f);
  EXPECT_FLOAT_EQ(player.last_force, BossMeleeAttack::HIT_FORCE);
  EXPECT_NEAR(player.last_direction.z, 1.0f, 1e-5f);
  // AttackDuration later the boss stands idle with its cooldown running.
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::Idle); }, 1.0f));
  EXPECT_NEAR(boss.controller->Brain()->Cache.TimeStamp, engine.GameTime() + data.AttackCooldown,
              2 * kBossFrame);
  EXPECT_EQ(player.boss_hits, 1);
  // The player steps back inside: the swing's timeout, still pending, lands nothing.
  outside.SetValue(false);
  StepSeconds(2.0f);
  EXPECT_EQ(player.boss_hits, 1) << "one blow per swing, though the timeout also came";
}

TEST_F(BossStatesTest, WithoutTheClipsEventTheSwingLandsAtTheTimeoutInsteadOfFreezingTheBoss) {
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 0.8f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f}, 1000.0f, 1, "Boss_1", /*with_animator=*/false);
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::MeleeAttack); }, 1.0f));
  const double swing_start = engine.GameTime();
  ASSERT_TRUE(StepUntil([&] { return player.boss_hits > 0; }, 3.0f));
  EXPECT_NEAR(engine.GameTime() - swing_start, data.MeleeImpactTimeout, 2 * kBossFrame);
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::Idle); }, 1.0f));
  // And it keeps swinging: a player that stays is hit again and again.
  StepSeconds(6.0f);
  EXPECT_GE(player.boss_hits, 3);
}

TEST_F(BossStatesTest, AGrenadeShowsItsZoneWhereTheTargetStoodFliesDistanceOverFifteenAndHurtsOnlyThere) {
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 30.0f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::RangeAttack); }, 1.0f));
  BossGrenadeSystem* grenade = Grenade();
  ASSERT_NE(grenade, nullptr);
  Entity* zone = grenade->PreviewExplode.Get();
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_NEAR(glm::distance(zone->Position(), glm::vec3(0.0f, 0.0f, 30.0f)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(zone->LocalScale().x, 4.0f) << "twice the blast radius";
  EXPECT_FLOAT_EQ(zone->LocalScale().y, 0.05f);
  // Wind-up 0.5 s, throw animation, 0.8 s, then the flight of 30 / 15 = 2 s.
  const double throw_start = engine.GameTime();
  ASSERT_TRUE(StepUntil([&] { return grenade->Grenade.Get()->ActiveSelf(); }, 2.0f));
  const double release = engine.GameTime();
  // Each of the two waits ends in the first frame that reaches it.
  EXPECT_NEAR(release - throw_start, BossRangedAttack::WIND_UP + BossRangedAttack::THROW_DELAY,
              3 * kBossFrame);
  EXPECT_TRUE(boss.animation->IsTriggerSet("ThrowAttack") || boss.animation->PendingEventCount() == 0);
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::Idle); }, 3.0f));
  EXPECT_NEAR(engine.GameTime() - release, 2.0f, 2 * kBossFrame);
  EXPECT_EQ(player.hits, 1);
  EXPECT_FLOAT_EQ(player.CurrentHealth(), 1000.0f - 7.0f);
  EXPECT_FALSE(zone->ActiveSelf());
  EXPECT_FALSE(grenade->Grenade.Get()->ActiveSelf());

  // The next grenade waits for the cooldown; one that lands after the player has moved hurts nobody.
  const double landed = engine.GameTime();
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::RangeAttack); }, 4.0f));
  EXPECT_GE(engine.GameTime() - landed, data.AttackCooldown - 1e-6);
  player.GetEntity().SetPosition({10.0f, 0.0f, 30.0f});
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::Idle); }, 4.0f));
  EXPECT_EQ(player.hits, 1);
  StepSeconds(2.0f);
  EXPECT_EQ(GrenadesOut(), 0u) << "back in the pool 1.5 s after each blast";
}

TEST_F(BossStatesTest, APlayerWalkingIntoMeleeRangeIsSwungAtWithoutWaitingForTheCooldown) {
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 15.0f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return player.hits > 0; }, 5.0f));
  EXPECT_FALSE(boss.controller->Brain()->CanAttack(engine.GameTime())) << "the grenade's cooldown runs";
  player.GetEntity().SetPosition({0.0f, 0.0f, 0.5f});
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::MeleeAttack); }, 0.5f));
  EXPECT_FALSE(boss.controller->Brain()->Cache.TimeStamp <= engine.GameTime()) << "still cooling down";
}

TEST_F(BossStatesTest, ABossKilledMidThrowTakesItsZoneDownReturnsItsGrenadeAndFightsNoMore) {
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 20.0f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f}, 100.0f);
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::RangeAttack); }, 1.0f));
  BossGrenadeSystem* grenade = Grenade();
  ASSERT_NE(grenade, nullptr);
  StepSeconds(1.0f);
  boss.health->Damage(1000.0f, 0.0f, {1, 0, 0}, {});
  EXPECT_FALSE(grenade->PreviewExplode.Get()->ActiveSelf());
  EXPECT_EQ(GrenadesOut(), 0u);
  EXPECT_FALSE(boss.controller->IsActive());
  StepSeconds(8.0f);
  EXPECT_EQ(player.hits + player.boss_hits, 0) << "no grenade and no swing after death";
  EXPECT_EQ(GrenadesOut(), 0u);
}

TEST_F(BossStatesTest, ABossKilledMidSwingLandsNoBlow) {
  PlayerStandIn& player = PlacePlayer({0.0f, 0.0f, 0.5f});
  BossParts boss = PlaceBoss({0.0f, 0.0f, 0.0f}, 100.0f);
  ASSERT_TRUE(StepUntil([&] { return boss.controller->CurrentStateIs(BossStates::MeleeAttack); }, 1.0f));
  boss.health->Damage(1000.0f, 0.0f, {1, 0, 0}, {});
  boss.animation->RaiseEvent(BossAnimator::IMPACT_EVENT);  // a clip still playing out
  StepSeconds(4.0f);
  EXPECT_EQ(player.boss_hits, 0);
}

}  // namespace
}  // namespace garrison::ai::testing
