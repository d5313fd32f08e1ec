// The player template driven by its joystick through a small scene: the character walks out of
// the base to a point, the weapon takes the nearest living enemy, fires at its rate, and its
// bullets kill it.

#include <gtest/gtest.h>

#include <vector>

#include "combat/game_content_world.h"
#include "combat/target_dummy.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_selector.h"
#include "platform/audio_manager.h"
#include "player/player_movement.h"

namespace garrison::player::testing {
namespace {

using combat::testing::GameContentWorld;
using combat::testing::kFrame;
using combat::testing::PlaceDummy;
using combat::testing::TargetDummy;

// Where the walls of the base are in this scene: beyond z = 5 the player is outside.
constexpr float kGateZ = 5.0f;

// Shots are the fire sounds, which play without a position (hits play where they land).
int ShotsHeard(Engine& engine) {
  int shots = 0;
  for (const SoundPlay& play : engine.Get<AudioManager>().Played()) shots += play.position ? 0 : 1;
  return shots;
}

TEST(PlayerWeaponRun, TheCharacterWalksOutAndItsWeaponKillsTheNearestLivingEnemyAtItsRate) {
  GameContentWorld world;
  Engine& engine = world.engine;
  auto& outside = world.Asset<core::BoolRef>("is_player_outside_the_base");
  outside.SetValue(false);
  world.Asset<core::BoolRef>("is_player_alive").SetValue(true);

  Entity* player = engine.Instantiate("player", {0.0f, 0.0f, 0.0f});
  ASSERT_NE(player, nullptr);
  // Straight ahead of the walk, 10 m from where the character stops: the target.
  TargetDummy& ahead = PlaceDummy(engine, "Ahead", {0.0f, 0.0f, 22.0f}, 30.0f);
  // Nearer, but already dead: a corpse must not soak up the shots.
  TargetDummy& corpse = PlaceDummy(engine, "Corpse", {-2.0f, 0.0f, 14.0f}, 30.0f);
  corpse.Damage(30.0f, 0.0f, {}, {});
  // Alive and in range, but farther than the target.
  TargetDummy& beside = PlaceDummy(engine, "Beside", {7.0f, 0.0f, 20.0f}, 30.0f);

  std::vector<const combat::HealthBase*> targets_announced;
  combat::WeaponAttack::OnChangeCurrentEnemy.Add(
      *player, [&](combat::HealthBase* enemy) { targets_announced.push_back(enemy); });

  // Walk forward (+z) at full deflection for 12 m, then let go.
  const float speed = player->GetComponent<PlayerMovement>()->MaxSpeed();
  ASSERT_GT(speed, 0.0f);
  world.joystick->FeedPointerDown({0.0f, 1.0f});
  int frames = 0;
  while (player->Position().z < 12.0f && frames < 600) {
    engine.Step(kFrame);
    ++frames;
    if (player->Position().z > kGateZ && !outside.Value()) outside.SetValue(true);
  }
  world.joystick->FeedPointerUp();
  engine.Step(kFrame);
  ASSERT_LT(frames, 600) << "the character never got there";
  EXPECT_NEAR(player->Position().x, 0.0f, 1e-3f) << "walked straight";
  EXPECT_NEAR(frames * kFrame * speed, 12.0f, speed * 3 * kFrame) << "at its full speed";
  EXPECT_TRUE(outside.Value());
  EXPECT_EQ(engine.Get<Input>().GetJoystick("Joystick")->IsPressed(), false);

  // Stand and shoot until the target falls.
  std::vector<std::uint64_t> shot_frames;
  int heard = ShotsHeard(engine);
  for (int i = 0; i < 600 && ahead.deaths == 0; ++i) {
    engine.Step(kFrame);
    const int now = ShotsHeard(engine);
    if (now != heard) shot_frames.push_back(engine.FrameCount());
    heard = now;
    if (ahead.deaths == 0 && combat::WeaponAttack::CurrentEnemy() != nullptr) {
      EXPECT_EQ(combat::WeaponAttack::CurrentEnemy(), &ahead) << "the nearest living enemy";
    }
  }

  const float rate = world.Asset<combat::WeaponSo>("weapon_pistol").FireRate;
  const int damage = world.Asset<combat::WeaponSo>("weapon_pistol").ProjectileDamage;
  EXPECT_EQ(ahead.deaths, 1);
  EXPECT_EQ(ahead.hits, 30 / damage) << "every bullet hit and none after the killing one";
  EXPECT_EQ(shot_frames.size(), static_cast<std::size_t>(30 / damage)) << "one shot per bullet that hit";
  for (std::size_t i = 1; i < shot_frames.size(); ++i) {
    // The countdown loses one frame's time per frame and fires in the first frame it is spent,
    // then restarts at the full interval: one shot every rate / frame + 1 frames.
    EXPECT_EQ(shot_frames[i] - shot_frames[i - 1], static_cast<std::uint64_t>(rate / kFrame + 0.5f) + 1u);
  }
  EXPECT_EQ(corpse.hits, 1) << "only the hit that killed it before the run";
  EXPECT_EQ(beside.hits, 0);
  EXPECT_FALSE(targets_announced.empty());
  for (const combat::HealthBase* announced : targets_announced) {
    EXPECT_TRUE(announced == nullptr || announced == &ahead);
  }

  // With the target down, the nearest living enemy in range is the next one.
  engine.Step(kFrame);
  EXPECT_EQ(combat::WeaponAttack::CurrentEnemy(), &beside);
}

}  // namespace
}  // namespace garrison::player::testing
