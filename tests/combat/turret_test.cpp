// The turret template: ammunition from its rack, the firing loop, hand and automatic aiming, the
// spinning drum and the aiming line.

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "combat/health_base.h"
#include "combat/turret_fixture.h"
#include "combat/turret_laser_controller.h"
#include "combat/turret_rotator.h"
#include "platform/renderers.h"

namespace garrison::combat::testing {
namespace {

// Yaw of an entity's forward axis in degrees (0 along +z, positive towards +x).
float Yaw(const Entity& entity) {
  // Passing x before z measures the angle from +z: a forward of (0.7, 0, 0.7) gives 45. Any tilt
  // up or down is left out.
  const glm::vec3 forward = entity.Forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

using TurretTest = TurretFixture;

TEST_F(TurretTest, AnEmptyTurretLoadsOneBoxWhenAShotIsDueAndKeepsTheOther) {
  struct Case {
    bool manned;
    int bullets;  // after loading one box of 10
  };
  // Both cases share one world, so the turrets stand 60 m apart, each with its own enemy 8 m
  // ahead.
  for (const Case c : {Case{false, 10}, Case{true, 18}}) {
    Turret& turret = PlaceTurret("turret", {c.manned ? 30.0f : -30.0f, 0.0f, 0.0f});
    PlaceDummy(world.engine, "Enemy", turret.GetEntity().Position() + glm::vec3(0.0f, 0.0f, 8.0f), 1000.0f);
    LoadBoxes(turret, 2);
    // Set before the first frame, because the box is taken during that frame and yields 18 bullets
    // instead of 10 when the turret is manned.
    turret.IsPlayerControllingTurret = c.manned;
    turret.ActivateTurret(true);
    Step();  // 0.1 s: no shot due yet, but the turret needs bullets to say it can shoot
    EXPECT_EQ(turret.BulletCount(), c.bullets) << "manned " << c.manned;
    EXPECT_EQ(turret.BulletArea->CountInStack(), 1) << "the second box waits in the rack";
    Step();  // 0.2 s: the first shot
    EXPECT_EQ(turret.BulletCount(), c.bullets - 1);
    EXPECT_EQ(turret.BulletArea->CountInStack(), 1);
  }
}

TEST_F(TurretTest, WithFramesOfATenthTheTimerRestartsAtZeroSoEverySecondFrameFires) {
  Turret& turret = PlaceTurret();
  PlaceDummy(world.engine, "Enemy", {0.0f, 0.0f, 8.0f}, 1000.0f);
  LoadBoxes(turret, 1);
  turret.ActivateTurret(true);
  std::vector<int> shots_after_frame;
  for (int frame = 0; frame < 8; ++frame) {
    Step();
    shots_after_frame.push_back(SoldierShots());
  }
  // The timer reads 0.1, then 0.2, which passes 0.15 and fires, then starts again from 0. If the
  // surplus 0.05 were carried over, the third frame would already reach about 0.15, and shots
  // would come more often than every second frame.
  EXPECT_EQ(shots_after_frame, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
  EXPECT_EQ(turret.BulletCount(), 6);
}

TEST_F(TurretTest, TurretBulletsDoTheTurretDataDamage) {
  Turret& turret = PlaceTurret();
  TargetDummy& enemy = PlaceDummy(world.engine, "Enemy", {0.0f, 0.0f, 8.0f}, 100.0f);
  LoadBoxes(turret, 1);
  turret.ActivateTurret(true);
  // Short frames, and the loop stops at the second hit so the health below reflects exactly two.
  // The cap of 60 frames, one second, ends the loop if the bullets never arrive.
  for (int i = 0; i < 60 && enemy.hits < 2; ++i) Step(1, 1.0f / 60.0f);
  ASSERT_EQ(enemy.hits, 2) << "the bullets reach the enemy in front";
  EXPECT_FLOAT_EQ(enemy.CurrentHealth(),
                  100.0f - 2.0f * static_cast<float>(turret.TurretData->ProjectileDamage));
  // With a damage of 0 the equality above would still hold, so this rules that out.
  EXPECT_GT(turret.TurretData->ProjectileDamage, 0) << "a turret shot never does 0";
}

TEST_F(TurretTest, NothingHappensWithoutAnEnemyNearOrWhileFrozenOrNotActivated) {
  Turret& turret = PlaceTurret();
  LoadBoxes(turret, 1);
  turret.ActivateTurret(true);
  // Six frames would be enough for three shots if nothing held the turret back.
  Step(6);
  EXPECT_EQ(SoldierShots(), 0) << "no enemy within range";
  EXPECT_EQ(turret.BulletArea->CountInStack(), 1) << "and no box taken for nothing";

  PlaceDummy(world.engine, "Enemy", {0.0f, 0.0f, 8.0f}, 1000.0f);
  // The enemy is now in place, so the freeze is the only thing left that can stop the fire.
  turret.FreezeUnFreezeTurret(true);
  Step(6);
  EXPECT_EQ(SoldierShots(), 0) << "frozen";
  turret.FreezeUnFreezeTurret(false);
  turret.ActivateTurret(false);
  Step(6);
  EXPECT_EQ(SoldierShots(), 0) << "not activated";
  turret.ActivateTurret(true);
  Step(2);
  // The count runs from the start of the test, so 1 also confirms that none of the blocked spans
  // fired.
  EXPECT_EQ(SoldierShots(), 1);
}

TEST_F(TurretTest, ADryTurretShowsItsSignAndARefillHidesIt) {
  Turret& turret = PlaceTurret();
  PlaceDummy(world.engine, "Enemy", {0.0f, 0.0f, 8.0f}, 1000.0f);
  turret.ActivateTurret(true);
  Step();
  EXPECT_TRUE(turret.NeedAmmoCanvas->ActiveSelf());
  EXPECT_FALSE(turret.TurretRotator->Enabled()) << "the drum stands while the turret cannot shoot";
  // This only puts the box in the rack; the turret needs the next frame to react to it.
  LoadBoxes(turret, 1);
  Step();
  EXPECT_FALSE(turret.NeedAmmoCanvas->ActiveSelf());
  EXPECT_TRUE(turret.TurretRotator->Enabled());
}

TEST_F(TurretTest, HandAimingClampsToTheLimitsAndReportsTheLimitItStoppedAt) {
  struct Case {
    float asked;
    float points_at;
    bool reported;
    float report;
  };
  // Asked angles are absolute, not steps from the current one: -45 asked after stopping at 40 ends
  // at -40, not at -5.
  const std::vector<Case> cases = {
      {50.0f, 40.0f, true, 40.0f},
      {-45.0f, -40.0f, true, -40.0f},
      {25.0f, 25.0f, false, 0.0f},
      {40.0f, 40.0f, false, 0.0f},  // on the limit is not beyond it
  };
  Turret& turret = PlaceTurret();
  // The table is built on these limits, so other tuning should stop the test here rather than fail
  // case by case.
  ASSERT_EQ(turret.RotationClampValue, glm::vec2(-40.0f, 40.0f));
  for (const Case& c : cases) {
    bool reported = false;
    float report = 0.0f;
    turret.RotateTurret(c.asked, [&](float limit) {
      reported = true;
      report = limit;
    });
    EXPECT_NEAR(Yaw(*turret.Model), c.points_at, 1e-3f) << "asked " << c.asked;
    EXPECT_EQ(reported, c.reported) << "asked " << c.asked;
    if (c.reported) {
      EXPECT_FLOAT_EQ(report, c.report);
    }
  }
}

TEST_F(TurretTest, AnAutomaticTurretIgnoresCorpsesAndBossesAndSwingsOntoTheNearestLivingEnemy) {
  Turret& turret = PlaceTurret("turret_automatic");
  LoadBoxes(turret, 1);
  // Corpse and boss both stand about 5.8 m away, closer than the enemies placed later, so choosing
  // by distance alone would pick one of them.
  TargetDummy& corpse = PlaceDummy(world.engine, "Corpse", {3.0f, 0.0f, 5.0f}, 10.0f);
  corpse.Damage(10.0f, 0.0f, {}, {});
  PlaceDummy(world.engine, "Boss", {-3.0f, 0.0f, 5.0f}, 1000.0f, HealthRole::Boss);
  Step(6);
  EXPECT_TRUE(turret.IsTurretAutomatic);
  EXPECT_TRUE(turret.IsActivated()) << "the hired soldier started it";
  EXPECT_EQ(SoldierShots(), 0);
  EXPECT_NEAR(Yaw(*turret.Model), 0.0f, 1e-4f) << "it did not turn";
  // Unlike the hand-operated turret, which leaves its box in the rack while no enemy is near, this
  // one has loaded without a target.
  EXPECT_EQ(turret.BulletCount(), 10) << "loaded, so no sign";
  EXPECT_FALSE(turret.NeedAmmoCanvas->ActiveSelf());

  PlaceDummy(world.engine, "Far", {-10.0f, 0.0f, 10.0f}, 1000.0f);
  // About 8.5 m away at +45 degrees, against 14.1 m at -45 for the other, so the final yaw also
  // tells which one was chosen.
  PlaceDummy(world.engine, "Near", {6.0f, 0.0f, 6.0f}, 1000.0f);
  // Six seconds, to leave time for the swing, which is not instant.
  Step(60);
  ASSERT_NE(turret.Target(), nullptr);
  EXPECT_EQ(turret.Target()->Name(), "Near");
  EXPECT_NEAR(Yaw(*turret.Model), 45.0f, 1.0f) << "swung onto the nearest";
  EXPECT_GT(SoldierShots(), 0);
}

// An automatic turret aims level, so its barrel must sit below the top of the smallest enemy's
// body: higher, every shot at a tiny enemy passes over its head while the turret keeps aiming at it.
TEST_F(TurretTest, AnAutomaticTurretsLevelShotsReachTheSmallestEnemy) {
  Turret& turret = PlaceTurret("turret_automatic");
  LoadBoxes(turret, 2);
  // Straight ahead of the barrel, so at the start the turret has no need to turn and height
  // decides whether shots land.
  Entity* enemy = world.engine.Instantiate("enemy_tiny", {0.0f, 0.0f, 8.0f});
  ASSERT_NE(enemy, nullptr);
  HealthBase* health = enemy->GetComponent<HealthBase>();
  ASSERT_NE(health, nullptr);
  // At 0.1 s a frame this allows up to 20 seconds, and ends as soon as the enemy dies.
  for (int i = 0; i < 10 * 20 && health->IsAlive(); ++i) Step();
  EXPECT_FALSE(health->IsAlive()) << "left with " << health->CurrentHealth() << " health after "
                                  << SoldierShots() << " shots";
}

TEST_F(TurretTest, TheDrumSpinsAtItsRateWhileTheTurretCanShootAndHoldsStillOtherwise) {
  // A drum without a turret, so nothing but the test enables or disables the rotator. It starts
  // switched off so that axis and rate are set before it runs.
  Entity& drum = world.engine.CreateEntity("Drum", nullptr, false);
  TurretRotator& rotator = drum.AddComponent<TurretRotator>([](TurretRotator& r) {
    r.Axis = {0.0f, 1.0f, 0.0f};
    r.DegreesPerSecond = 90.0f;
  });
  drum.SetActive(true);
  Step(5);  // half a second: 45 degrees
  EXPECT_TRUE(rotator.IsSpinning());
  EXPECT_NEAR(Yaw(drum), 45.0f, 0.5f);
  rotator.SetEnabled(false);
  Step(5);
  EXPECT_NEAR(Yaw(drum), 45.0f, 0.5f) << "held still while disabled";
  rotator.SetEnabled(true);
  Step(5);
  // 45 + 45; counting the disabled half second as well would give 135.
  EXPECT_NEAR(Yaw(drum), 90.0f, 0.5f) << "goes on from where it stood";
}

TEST_F(TurretTest, TheAimingLineShowsWhileActivatedAndStopsAtTheFirstWall) {
  // No ammunition and no enemy here: the line depends on activation alone.
  Turret& turret = PlaceTurret();
  TurretLaserController& laser = *turret.LaserController;
  LineRenderer& line = *laser.LineRendererAccess;
  Step();
  EXPECT_FALSE(line.Enabled()) << "hidden until a player sits down";
  turret.ActivateTurret(true);
  Step();
  ASSERT_TRUE(line.Enabled());
  const glm::vec3 start = laser.LaserStartTransform->Position();
  EXPECT_NEAR(glm::distance(line.GetPosition(0), start), 0.0f, 1e-4f);
  // The turret has not been turned, so the line runs along +z from its start point.
  EXPECT_NEAR(glm::distance(line.GetPosition(1), start + glm::vec3(0, 0, 1) * turret.TurretData->Range), 0.0f,
              1e-3f)
      << "the full range with nothing in the way";
  // Centred at z = 10 and 1 m thick, so the near face is at 9.5.
  PlaceWall(world.engine, {0.0f, 1.0f, 10.0f}, {4.0f, 4.0f, 1.0f});
  Step();
  EXPECT_NEAR(line.GetPosition(1).z, 9.5f, 1e-3f) << "stops at the wall's face";
  turret.ActivateTurret(false);
  Step();
  EXPECT_FALSE(line.Enabled());
}

}  // namespace
}  // namespace garrison::combat::testing
