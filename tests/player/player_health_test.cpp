// The game's own player template with its health: regeneration inside the walls, the health
// upgrade, boss hits and their knock-back, the fall (rag doll, failed level, alive flag) and the
// return to the base three seconds later.

#include "player/player_health.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/enemy/enemy_ai_controller.h"
#include "combat/game_content_world.h"
#include "combat/target_dummy.h"
#include "core/game_sounds.h"
#include "core/remote_manager.h"
#include "economy/upgradable_so.h"
#include "platform/analytics_log.h"
#include "platform/audio_manager.h"
#include "platform/physics.h"
#include "player/health_bar_controller.h"
#include "player/player_movement.h"
#include "player/player_shield.h"
#include "player/ragdoll_controller.h"

namespace garrison::player::testing {
namespace {

using combat::testing::GameContentWorld;
using combat::testing::kFrame;
using combat::testing::PlaceDummy;
using combat::testing::TargetDummy;

// Far from the origin where the player starts, so a return to the base cannot be mistaken for a
// player who never left.
constexpr glm::vec3 kBasePoint{5.0f, 0.0f, -20.0f};
// Passed for a blow's vectors wherever the test does not depend on them.
constexpr glm::vec3 kNowhere{0.0f};

// Runs the game's player template against real assets, with the alive and outside flags as the
// switches. Tests act through the health component and step frames; failures and death sounds are
// counted from the engine's logs, which cover the whole test so far.
class PlayerHealthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tuned values are static and outlive a fixture, so they are reset here and again in
    // `TearDown`; otherwise one test's multiplier would change the next one's maximum health.
    core::RemoteManager::ResetToInitialValues();
    alive = &world.Asset<core::BoolRef>("is_player_alive");
    outside = &world.Asset<core::BoolRef>("is_player_outside_the_base");
    alive->SetValue(true);
    outside->SetValue(false);
    // The number under which the tests look for failed levels: `Failures(3)`.
    world.Asset<core::IntRef>("current_base_level").SetValue(3);
    Entity& base = engine.CreateEntity("Base Point");
    base.SetPosition(kBasePoint);
    // Set before the player exists, so the return after a fall has a destination from the start.
    world.Asset<core::TransformRef>("active_base_way_point").SetValue(base.GetHandle());
    player = engine.Instantiate("player", {0.0f, 0.0f, 0.0f});
    // A fatal assertion only returns from the current function and needs one returning void, which
    // is why this work is in `SetUp` and not in a constructor.
    ASSERT_NE(player, nullptr);
    health = player->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    // A touch of the joystick that moves nothing: the stand-in walker steps aside for good.
    world.joystick->FeedPointerDown({0.0f, 0.0f});
    // The press has to last through a frame; released at once, it could pass without any update
    // seeing it.
    Step(1);
    world.joystick->FeedPointerUp();
    Step(1);
  }
  void TearDown() override { core::RemoteManager::ResetToInitialValues(); }

  void Step(int frames) { engine.StepFrames(frames, kFrame); }
  RigidBody& Body() { return *player->GetComponent<RigidBody>(); }
  Collider& Capsule() { return *player->GetComponent<CapsuleCollider>(); }
  // Counts the failed-level records that carry this level. No log in the engine counts as no
  // failures, so a test may ask before anything was recorded.
  int Failures(int level) const {
    const AnalyticsLog* log = engine.Find<AnalyticsLog>();
    if (log == nullptr) return 0;
    const std::vector<AnalyticsRecord> records = log->Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const AnalyticsRecord& r) {
      return r.kind == AnalyticsKind::LevelFailed && r.level == level;
    }));
  }
  // Counts over every sound played so far, so a second death sound shows as 2 even if it came much
  // later than the first.
  int DeathSounds() {
    int plays = 0;
    for (const SoundPlay& play : engine.Get<AudioManager>().Played())
      plays += play.sound == static_cast<int>(core::Sounds::PlayerDeath) ? 1 : 0;
    return plays;
  }

  GameContentWorld world;
  Engine& engine = world.engine;
  core::BoolRef* alive = nullptr;
  core::BoolRef* outside = nullptr;
  Entity* player = nullptr;
  PlayerHealth* health = nullptr;
};

TEST_F(PlayerHealthTest, TheTemplateStartsAtTheUpgradesHealthAliveAndInside) {
  EXPECT_EQ(health->GetMaxHealth(), 100.0f);
  EXPECT_EQ(health->CurrentHealth(), 100.0f);
  EXPECT_TRUE(alive->Value());
  EXPECT_FALSE(health->Immortal);
}

TEST_F(PlayerHealthTest, InsideTheWallsHealthGrowsBackFiveEverySecondUpToTheMaximumAndOutsideNot) {
  health->SetHealth(90.0f);
  Step(61);  // a second, and the frame that reaches it
  EXPECT_EQ(health->CurrentHealth(), 95.0f);
  Step(61);
  EXPECT_EQ(health->CurrentHealth(), 100.0f);
  // Two more seconds would add 10 if the maximum did not hold.
  Step(120);
  EXPECT_EQ(health->CurrentHealth(), 100.0f) << "never above the maximum";

  health->SetHealth(90.0f);
  outside->SetValue(true);
  // Five seconds, in which regeneration inside the walls would have filled the missing 10.
  Step(300);
  EXPECT_EQ(health->CurrentHealth(), 90.0f) << "outside the walls nothing grows back";
}

TEST_F(PlayerHealthTest, AHealthUpgradeRaisesTheMaximumAndHealsQuietly) {
  health->SetHealth(40.0f);
  // The listener is added after `SetHealth(40)`, so only notifications from the upgrade are
  // counted.
  int changes = 0;
  health->OnHealthChanged.Add([&] { ++changes; });
  auto& upgrade = world.Asset<economy::UpgradableSo>("player_health");
  const int level = upgrade.Level();
  // The new level takes effect within this call, with no frame stepped: the maximum goes from 100
  // to 120 and the health from 40 straight to 120.
  upgrade.SetLevel(level + 1);
  EXPECT_EQ(health->GetMaxHealth(), 120.0f);
  EXPECT_EQ(health->CurrentHealth(), 120.0f);
  EXPECT_EQ(changes, 0) << "no health-changed notification";
  upgrade.SetLevel(level);
}

TEST_F(PlayerHealthTest, TheTunedMultiplierScalesTheMaximumAndABrokenOneKeepsTheLastSoundMaximum) {
  core::RemoteManager::SetPlayerHealthMultiplier(1.5f);
  // The multiplier is applied when the maximum is recomputed: 100 times 1.5 is 150.
  health->UpdateMaxHealth();
  EXPECT_EQ(health->GetMaxHealth(), 150.0f);
  core::RemoteManager::SetPlayerHealthMultiplier(0.0f);
  // 100 times 0 would make the maximum 0. That result is refused and the 150 from before stays,
  // rather than the untuned 100.
  health->UpdateMaxHealth();
  EXPECT_EQ(health->GetMaxHealth(), 150.0f) << "a player of no health would fall at once";
  EXPECT_TRUE(health->IsAlive());
}

TEST_F(PlayerHealthTest, ABossHitThatLeavesThePlayerStandingThrowsItTenMetresBackInOneSecond) {
  // The blow points along +x, while the flight goes along -z; the check on x below tells the two
  // apart.
  health->DamageFromBoss(30.0f, 5.0f, {1.0f, 0.0f, 0.0f}, kNowhere);
  EXPECT_EQ(health->CurrentHealth(), 70.0f);
  EXPECT_TRUE(Body().IsKinematic()) << "the flight moves the body, not the physics";
  Step(30);
  EXPECT_TRUE(health->IsKnockedBack());
  EXPECT_GT(player->Position().y, 0.5f) << "in the air half-way";
  // 62 frames in all, just past the one second of flight.
  Step(32);
  EXPECT_FALSE(health->IsKnockedBack());
  EXPECT_NEAR(player->Position().z, -10.0f, 1e-3f);
  EXPECT_NEAR(player->Position().x, 0.0f, 1e-3f) << "towards the world's back, not along the blow";
  EXPECT_NEAR(player->Position().y, 0.0f, 1e-3f);
  EXPECT_FALSE(Body().IsKinematic()) << "back to physics on landing";
  EXPECT_TRUE(alive->Value());
}

// The second hit comes while the first flight is still in the air: one flight from where the
// character was hit, and the body stays out of the physics until that one lands.
TEST_F(PlayerHealthTest, ASecondBossHitInTheAirStartsOneNewFlightAndTheBodyLandsOnlyOnce) {
  // Outside the walls nothing regenerates, so two hits of 10 leave exactly 80 at the end.
  outside->SetValue(true);
  health->DamageFromBoss(10.0f, 5.0f, kNowhere, kNowhere);
  Step(30);
  const float z_at_second_hit = player->Position().z;
  health->DamageFromBoss(10.0f, 5.0f, kNowhere, kNowhere);
  // 75 frames after the first hit, whose flight would have ended at 60, but only 45 after the
  // second, which is still under way.
  Step(45);  // past the end of the first flight
  EXPECT_TRUE(Body().IsKinematic()) << "the first flight's landing must not hand the body back mid-air";
  Step(20);
  // The ten metres count from where the second hit found the character, not from the start or from
  // the first flight's goal.
  EXPECT_NEAR(player->Position().z, z_at_second_hit - 10.0f, 1e-3f);
  EXPECT_FALSE(Body().IsKinematic());
  EXPECT_EQ(health->CurrentHealth(), 80.0f);
}

TEST_F(PlayerHealthTest, ABossHitOnAnImmortalPlayerThrowsItWithoutHurting) {
  health->Immortal = true;
  health->DamageFromBoss(500.0f, 5.0f, kNowhere, kNowhere);
  EXPECT_EQ(health->CurrentHealth(), 100.0f);
  EXPECT_TRUE(health->IsKnockedBack());
}

TEST_F(PlayerHealthTest, WhileTheCheatIsOnThePowerUpCannotTakeImmortalityAway) {
  core::BoolRef& cheat = world.Asset<core::BoolRef>("player_immortal_cheat");
  // Setting the cheat's value reaches the player at once through the asset; no frame is needed
  // before the check.
  cheat.SetValue(true);
  EXPECT_TRUE(health->Immortal) << "the cheat decides";
  // Ignored while the cheat is on, but the same call with true works once it is off.
  health->SetCharacterImmortal(false);
  EXPECT_TRUE(health->Immortal);
  cheat.SetValue(false);
  EXPECT_FALSE(health->Immortal);
  health->SetCharacterImmortal(true);
  EXPECT_TRUE(health->Immortal) << "without the cheat the power-up decides";
}

TEST_F(PlayerHealthTest, FullHealthInsideTheWallsClosesTheHealthBar) {
  int closes = 0;
  world.Asset<core::GameEvent>("close_health_bar").OnEventRaised.Add([&] { ++closes; });
  // Inside but not full, so only one of the two conditions holds and the bar stays open.
  health->SetHealth(99.0f);
  EXPECT_EQ(closes, 0);
  outside->SetValue(true);
  health->SetHealth(100.0f);
  EXPECT_EQ(closes, 0) << "outside the bar stays";
  outside->SetValue(false);
  health->SetHealth(100.0f);
  // Going inside and setting full health must together raise the event once, not once each.
  EXPECT_EQ(closes, 1);
}

// The whole fall: killed outside by a boss, lying as a rag doll for three seconds with everything
// that reads the alive flag stopped, hit again for nothing, then standing at the base, full,
// alive and inside, and walking again.
TEST_F(PlayerHealthTest, AFallFailsTheLevelOnceAndThreeSecondsLaterThePlayerStandsAtTheBaseAgain) {
  // Outside, the lost health does not grow back, and the flag starts true so that the return can
  // be seen to clear it.
  outside->SetValue(true);
  health->SetHealth(20.0f);
  health->DamageFromBoss(30.0f, 5.0f, kNowhere, kNowhere);
  // 20 minus 30 stops at 0 and does not go negative.
  EXPECT_EQ(health->CurrentHealth(), 0.0f);
  EXPECT_FALSE(health->IsKnockedBack()) << "a fall, not a flight";
  EXPECT_FALSE(alive->Value());
  EXPECT_EQ(Failures(3), 1) << "the failed level names the base";
  EXPECT_EQ(DeathSounds(), 1);
  EXPECT_TRUE(player->GetComponent<RagdollController>()->IsRagdolled());
  EXPECT_TRUE(Body().IsKinematic());
  EXPECT_FALSE(Capsule().Enabled()) << "the body lies as a rag doll; its capsule steps aside";

  // Hits on the fallen player change nothing.
  health->Damage(10.0f, 1.0f, kNowhere, kNowhere);
  health->DamageFromBoss(10.0f, 1.0f, kNowhere, kNowhere);
  EXPECT_EQ(Failures(3), 1);
  EXPECT_EQ(DeathSounds(), 1);

  const glm::vec3 fell_at = player->Position();
  // The stick is held forward from here until well after the return, so the same input shows a
  // fallen player staying put and a revived one walking.
  world.joystick->FeedPointerDown({0.0f, 1.0f});
  Step(170);  // not quite three seconds
  EXPECT_EQ(player->Position(), fell_at) << "a fallen player does not walk";
  EXPECT_FALSE(alive->Value());
  // 185 frames, about 3.08 s, so the return at three seconds falls within these last fifteen.
  Step(15);
  EXPECT_EQ(player->Position().x, kBasePoint.x);
  // The held stick walks the player along z in the few frames after the return, hence the half
  // metre of tolerance; x is untouched and can be compared exactly.
  EXPECT_NEAR(player->Position().z, kBasePoint.z, 0.5f) << "back at the base's way point";
  EXPECT_EQ(health->CurrentHealth(), 100.0f);
  EXPECT_TRUE(alive->Value());
  EXPECT_FALSE(outside->Value()) << "inside the walls again";
  EXPECT_FALSE(player->GetComponent<RagdollController>()->IsRagdolled());
  EXPECT_FALSE(Body().IsKinematic());
  EXPECT_TRUE(Capsule().Enabled());

  const float z = player->Position().z;
  Step(60);
  EXPECT_GT(player->Position().z, z + 2.0f) << "the joystick moves the character again";
  world.joystick->FeedPointerUp();

  // The next life can end the same way.
  outside->SetValue(true);
  // A second failure on record shows that the return made the player able to fall again, not
  // merely refilled the health.
  health->Damage(1000.0f, 1.0f, kNowhere, kNowhere);
  EXPECT_FALSE(alive->Value());
  EXPECT_EQ(Failures(3), 2);
}

TEST_F(PlayerHealthTest, AnEnemyBlowThatKillsFailsTheLevelAndTheReturnComesOnce) {
  outside->SetValue(true);
  health->Damage(60.0f, 1.0f, kNowhere, kNowhere);
  // The first blow leaves 40, so only this one kills.
  health->Damage(60.0f, 1.0f, kNowhere, kNowhere);
  EXPECT_FALSE(alive->Value());
  Step(200);
  EXPECT_TRUE(alive->Value());
  // The return put the player inside again. Without this the lost 30 would regenerate and hide
  // what is being checked.
  outside->SetValue(true);
  health->Damage(30.0f, 1.0f, kNowhere, kNowhere);
  // More than six seconds, time enough for a return left over from the first fall to strike and
  // refill the health to 100.
  Step(400);
  EXPECT_EQ(health->CurrentHealth(), 70.0f) << "outside, no later return refilled it";
}

TEST_F(PlayerHealthTest, AnEnemyTouchingTheShieldDiesAtOnceWhateverItsHealthAndABossDoesNot) {
  // A child of the player, inactive until its collider is a trigger of the right size, so it never
  // meets anything as a solid sphere.
  Entity& shield = engine.CreateEntity("Shield", player, false);
  shield.AddComponent<SphereCollider>([](SphereCollider& s) {
    s.radius = 2.0f;
    s.is_trigger = true;
  });
  shield.AddComponent<PlayerShield>();
  shield.SetActive(true);
  // The player is inside the base, where its weapon takes no target, so damage to either dummy can
  // only come from the shield. Both start 6 m away, outside the radius of 2.
  TargetDummy& enemy = PlaceDummy(engine, "Enemy", {0.0f, 0.0f, 6.0f}, 100000.0f);
  TargetDummy& boss = PlaceDummy(engine, "Boss", {-6.0f, 0.0f, 0.0f}, 100000.0f, combat::HealthRole::Boss);
  Step(2);
  EXPECT_EQ(enemy.deaths, 0);
  // At 1.5 m both are within the radius, on different sides so that the direction of the push can
  // be told.
  enemy.GetEntity().SetPosition({0.0f, 0.0f, 1.5f});
  boss.GetEntity().SetPosition({-1.5f, 0.0f, 0.0f});
  Step(3);
  EXPECT_EQ(enemy.deaths, 1);
  EXPECT_EQ(enemy.CurrentHealth(), 0.0f);
  EXPECT_EQ(enemy.last_force, PlayerShield::HIT_FORCE);
  EXPECT_NEAR(enemy.last_direction.z, 1.0f, 1e-4f) << "away from the shield";
  EXPECT_EQ(boss.hits, 0) << "bosses shrug the shield off";
}

// The game's own enemy finds the character outside the walls, runs up and strikes it: its blows
// reach the player's health.
TEST_F(PlayerHealthTest, AnEnemyOutsideTheWallsStrikesThePlayerDown) {
  outside->SetValue(true);
  player->GetComponent<RigidBody>()->SetKinematic(true);  // stands its ground, not pushed about
  Entity* enemy = engine.Instantiate("enemy_basic", {0.0f, 0.0f, 5.0f});
  ASSERT_NE(enemy, nullptr);
  // The player's weapon would shoot it down on its way: it takes nothing here.
  enemy->GetComponentInChildren<combat::HealthBase>()->Immortal = true;
  int seconds = 0;
  enemy->GetComponentInChildren<ai::EnemyAIController>()->SetActive(true);  // as its spawner would
  // Up to 120 simulated seconds, looking at the flag once in each. A fall lasts three seconds
  // before the return, so it cannot begin and end unseen between two looks.
  for (; seconds < 120 && alive->Value(); ++seconds) Step(60);
  EXPECT_FALSE(alive->Value()) << "still standing after " << seconds << " s, at " << health->CurrentHealth();
  EXPECT_EQ(Failures(3), 1);
}

TEST(HealthLabel, ShowsTheShortestDecimalThatReadsBackAsTheHealth) {
  // 33.3 has no exact float: the stored value is about 33.2999992. The label must still read 33.3,
  // the shortest text that gives the same float back.
  const std::pair<float, const char*> cases[] = {
      {100.0f, "100"}, {87.5f, "87.5"}, {0.0f, "0"}, {33.3f, "33.3"}};
  for (const auto& [health, text] : cases) EXPECT_EQ(HealthLabel(health), text) << health;
}

}  // namespace
}  // namespace garrison::player::testing
