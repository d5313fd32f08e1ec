// The player template's movement and facing under its joystick: the dead zone, the published
// speeds, the speed upgrade and tuned multiplier, switching movement off, facing the walk or the
// weapon's target, and the first-press event.

#include "player/player_movement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/game_content_world.h"
#include "combat/target_dummy.h"
#include "combat/weapon_attack.h"
#include "core/game_event.h"
#include "core/remote_manager.h"
#include "economy/upgradable_so.h"
#include "player/joystick_start_handler.h"

namespace garrison::player::testing {
namespace {

using combat::testing::GameContentWorld;
using combat::testing::kFrame;
using combat::testing::PlaceDummy;

// Drives the player template by its joystick and reads both the body's motion and the two speed
// assets it publishes: the absolute speed and its share of the maximum.
class PlayerMovementTest : public ::testing::Test {
 protected:
  PlayerMovementTest() {
    // The multipliers are static, so they are reset before the player is created and again in the
    // destructor; a value left by another test would change every speed here.
    core::RemoteManager::ResetToInitialValues();
    alive.SetValue(true);
    outside.SetValue(false);
    player = engine.Instantiate("player", {0.0f, 0.0f, 0.0f});
    movement = player->GetComponent<PlayerMovement>();
  }
  ~PlayerMovementTest() override { core::RemoteManager::ResetToInitialValues(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // The character's facing on the ground, as a unit vector.
  glm::vec3 Facing() const {
    // Height is dropped before normalising, so the facing must not point straight up or down: a
    // zero vector has no direction and would give NaN.
    return glm::normalize(glm::vec3(player->Forward().x, 0.0f, player->Forward().z));
  }

  GameContentWorld world;
  // This and the references below are bound from `world`, which therefore has to be declared
  // first.
  Engine& engine = world.engine;
  core::BoolRef& alive = world.Asset<core::BoolRef>("is_player_alive");
  core::BoolRef& outside = world.Asset<core::BoolRef>("is_player_outside_the_base");
  core::FloatRef& speed = world.Asset<core::FloatRef>("player_current_move_speed");
  core::Float01Ref& share = world.Asset<core::Float01Ref>("player_normalized_move_speed");
  economy::UpgradableSo& speed_upgrade = world.Asset<economy::UpgradableSo>("player_speed");
  Entity* player = nullptr;
  PlayerMovement* movement = nullptr;
};

// The joystick gives the direction, never a partial speed: past the dead zone it is full speed.
struct DeflectionCase {
  float deflection;
  bool moving;      // IsMoving (from 0.05 on)
  // Two thresholds: from 0.05 up to 0.1 the character counts as moving while its speed is still 0.
  bool full_speed;  // from 0.1 on
};

class DeflectionTest : public PlayerMovementTest, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(DeflectionTest, PastTheDeadZoneTheCharacterRunsAtFullSpeed) {
  const DeflectionCase& c = GetParam();
  world.joystick->FeedPointerDown({c.deflection, 0.0f});
  Frames(30);
  // Read from the component, so the cases hold whatever speed the upgrade gives.
  const float max_speed = movement->MaxSpeed();
  ASSERT_GT(max_speed, 0.0f);
  EXPECT_EQ(movement->IsMoving(), c.moving);
  EXPECT_EQ(speed.Value(), c.full_speed ? max_speed : 0.0f);
  EXPECT_EQ(share.Value(), c.full_speed ? 1.0f : 0.0f);
  if (c.full_speed) {
    // Counts 29 of the 30 frames and allows two frames' walk either way, so a frame lost between
    // input, physics and position does not matter.
    EXPECT_NEAR(player->Position().x, max_speed * 29 * kFrame, max_speed * 2 * kFrame);
  } else {
    EXPECT_NEAR(player->Position().x, 0.0f, 1e-4f) << "the body does not move";
  }
  EXPECT_NEAR(player->Position().z, 0.0f, 1e-4f);
}

// The values sit on both sides of each threshold, 0.04 and 0.05 for moving, 0.09 and 0.1 for
// speed, and show that the threshold itself belongs to the upper side.
INSTANTIATE_TEST_SUITE_P(Deflections, DeflectionTest,
                         ::testing::Values(DeflectionCase{0.04f, false, false},
                                           DeflectionCase{0.05f, true, false},
                                           DeflectionCase{0.09f, true, false},
                                           DeflectionCase{0.1f, true, true},
                                           DeflectionCase{1.0f, true, true}));

TEST_F(PlayerMovementTest, TheSpeedFollowsTheUpgradeAndTheTunedMultiplierOnTheNextFrame) {
  world.joystick->FeedPointerDown({0.0f, 1.0f});
  Frames(2);
  const float base = static_cast<float>(speed_upgrade.CurrentValue());
  // Equal to the bare upgrade value, since the multiplier is at its initial setting and leaves it
  // unchanged.
  EXPECT_EQ(speed.Value(), base);
  speed_upgrade.SetLevel(5);
  Frames(1);
  EXPECT_EQ(speed.Value(), static_cast<float>(speed_upgrade.GetValueOnLevel(5)));
  EXPECT_GT(speed.Value(), base);
  core::RemoteManager::SetPlayerMovementSpeedMultiplier(2.0f);
  Frames(1);
  EXPECT_EQ(speed.Value(), 2.0f * static_cast<float>(speed_upgrade.GetValueOnLevel(5)));
  // The maximum doubles together with the speed, so the share stays at 1.
  EXPECT_EQ(share.Value(), 1.0f);
}

// A full speed of 0 (here a tuned multiplier of 0) stands the character still with a share of 0,
// never the NaN of 0 / 0; so does a multiplier that is not a number.
TEST_F(PlayerMovementTest, AFullSpeedOfZeroPublishesZeroNeverNaN) {
  // Zero, not a number and negative all have to end at 0. NaN is a case of its own because it
  // compares false with everything, so a plain test for "not above zero" written as `<= 0` would
  // miss it.
  for (float multiplier : {0.0f, std::nanf(""), -3.0f}) {
    core::RemoteManager::SetPlayerMovementSpeedMultiplier(multiplier);
    world.joystick->FeedPointerDown({1.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(movement->MaxSpeed(), 0.0f) << multiplier;
    EXPECT_EQ(speed.Value(), 0.0f) << multiplier;
    EXPECT_EQ(share.Value(), 0.0f) << multiplier;
    EXPECT_FALSE(std::isnan(player->Position().x));
    EXPECT_NEAR(player->Position().x, 0.0f, 1e-4f) << multiplier;
    // Lets go of the stick so that the next multiplier begins with a fresh press.
    world.joystick->FeedPointerUp();
    Frames(1);
  }
}

TEST_F(PlayerMovementTest, SwitchingMovementOffStopsTheBodyAtOnceAndKeepsThePublishedSpeed) {
  world.joystick->FeedPointerDown({0.0f, 1.0f});
  Frames(10);
  RigidBody& body = *player->GetComponent<RigidBody>();
  ASSERT_GT(body.Velocity().z, 0.0f);
  const float published = speed.Value();
  movement->SetMovementActive(false);
  // Checked without stepping a frame: the call itself has to stop the body.
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
  const glm::vec3 at = player->Position();
  Frames(10);
  EXPECT_NEAR(glm::distance(player->Position(), at), 0.0f, 1e-4f);
  // The published speed is not cleared, so whoever reads that asset must not take it for the
  // body's real velocity while movement is off.
  EXPECT_EQ(speed.Value(), published);
  movement->SetMovementActive(true);
  // The stick was never released, so switching movement on again is enough to walk on.
  Frames(10);
  EXPECT_GT(player->Position().z, at.z + 0.5f);
}

TEST_F(PlayerMovementTest, TheDeadDoNotMoveOrTurn) {
  world.joystick->FeedPointerDown({1.0f, 0.0f});
  Frames(1);
  alive.SetValue(false);
  // The velocity from the one living frame is cleared by hand; what remains to be shown is that
  // the held stick does not set it again.
  player->GetComponent<RigidBody>()->SetVelocity(glm::vec3(0.0f));
  const glm::quat facing = player->Rotation();
  Frames(20);
  EXPECT_NEAR(player->Position().x, 0.0f, 0.2f);
  // The dot product of two unit quaternions is 1 when they are the same rotation, so a turn of any
  // real size pulls it below the tolerance.
  EXPECT_NEAR(glm::dot(facing, player->Rotation()), 1.0f, 1e-5f);
}

TEST_F(PlayerMovementTest, TheCharacterFacesItsWalk) {
  world.joystick->FeedPointerDown({1.0f, 0.0f});
  Frames(60);
  EXPECT_NEAR(Facing().x, 1.0f, 1e-3f);
  // Moves the stick without releasing it, so the turn comes from the new direction alone and not
  // from a new press.
  world.joystick->FeedAxes({0.0f, -1.0f});
  Frames(60);
  EXPECT_NEAR(Facing().z, -1.0f, 1e-3f);
  world.joystick->FeedPointerUp();
  Frames(30);
  EXPECT_NEAR(Facing().z, -1.0f, 1e-3f) << "a centred stick leaves the facing alone";
}

// Outside the base with a target, the character faces the target and only walks with the stick.
TEST_F(PlayerMovementTest, OutsideWithATargetTheCharacterFacesItWhileWalkingAway) {
  PlaceDummy(engine, "Enemy", {0.0f, 0.0f, 8.0f}, 1000.0f);
  outside.SetValue(true);
  world.joystick->FeedPointerDown({1.0f, 0.0f});
  Frames(60);
  ASSERT_NE(combat::WeaponAttack::CurrentEnemy(), nullptr);
  // From the player to the dummy at (0, 0, 8), worked out after the walk because the player's own
  // position changes the direction.
  const glm::vec3 to_enemy =
      glm::normalize(glm::vec3(-player->Position().x, 0.0f, 8.0f - player->Position().z));
  // 0.99 is the cosine of about 8 degrees, which leaves room for the turn to trail the moving
  // direction. Facing the walk along +x would fall far short of it.
  EXPECT_GT(glm::dot(Facing(), to_enemy), 0.99f) << "faces the target";
  EXPECT_GT(player->Position().x, 3.0f) << "walks with the stick";

  // The stick is still held along +x, so losing the target must turn the character back to that
  // direction.
  outside.SetValue(false);  // back inside: no target, the walk decides again
  Frames(60);
  EXPECT_EQ(combat::WeaponAttack::CurrentEnemy(), nullptr);
  EXPECT_NEAR(Facing().x, 1.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, PressingTheJoystickFiveTimesRaisesTheStartEventOnce) {
  core::GameEvent started;
  int raised = 0;
  started.OnEventRaised.Add([&] { ++raised; });
  Entity& ui = engine.CreateEntity("Joystick Start", nullptr, false);
  // The event is assigned while the entity is inactive, so the handler has it before its first
  // active frame.
  ui.AddComponent<JoystickStartHandler>([&](JoystickStartHandler& h) { h.StartEvent = &started; });
  ui.SetActive(true);
  Frames(1);
  // Each press and each release lasts two frames, so all five are seen as separate presses and the
  // count of 1 cannot come from presses that were missed.
  for (int i = 0; i < 5; ++i) {
    world.joystick->FeedPointerDown({0.0f, 1.0f});
    Frames(2);
    world.joystick->FeedPointerUp();
    Frames(2);
  }
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace garrison::player::testing
