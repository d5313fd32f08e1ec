// What the player template's animation components write into its animator: walk and strafe blend
// values, the attack pose, the weapon number, shots, the blend to idle at a turret, and the hands'
// IK goals.

#include <gtest/gtest.h>

#include "combat/game_content_world.h"
#include "combat/target_dummy.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_selector.h"
#include "platform/animator.h"
#include "player/ik_management.h"
#include "player/player_animation_controller.h"
#include "player/player_animator_current_weapon_setter.h"
#include "player/player_movement.h"

namespace garrison::player::testing {
namespace {

using combat::testing::GameContentWorld;
using combat::testing::kFrame;
using combat::testing::PlaceDummy;
using Controller = PlayerAnimationController;

// Runs the real player template in a content world and reads the animator's parameters back. The
// set-up sits in the constructor so that a derived fixture can use the finished player in its own
// constructor.
class PlayerAnimationTest : public ::testing::Test {
 protected:
  PlayerAnimationTest() {
    // Both flags are set before the player is created, so its components start with a living
    // player inside the base.
    world.Asset<core::BoolRef>("is_player_alive").SetValue(true);
    outside.SetValue(false);
    player = engine.Instantiate("player", {0.0f, 0.0f, 0.0f});
    animator = player->GetComponent<Animator>();
    controller = player->GetComponent<Controller>();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  float X() const { return animator->GetFloat(Controller::VECTOR_X); }
  float Z() const { return animator->GetFloat(Controller::VECTOR_Z); }

  GameContentWorld world;
  // Members are initialised in the order of their declaration, so `world` has to stay above the
  // references taken from it.
  Engine& engine = world.engine;
  core::BoolRef& outside = world.Asset<core::BoolRef>("is_player_outside_the_base");
  Entity* player = nullptr;
  Animator* animator = nullptr;
  Controller* controller = nullptr;
};

TEST_F(PlayerAnimationTest, RunningPlaysTheRunAndStandingTheIdle) {
  // The stick points sideways on purpose: without a target the blend still has to be the forward
  // run, X = 0 and Z = 1.
  world.joystick->FeedPointerDown({1.0f, 0.0f});
  Frames(5);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(Z(), 1.0f) << "plain running, whatever the direction";
  world.joystick->FeedPointerUp();
  Frames(2);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(Z(), 0.0f);
}

// While aiming the character faces its target and strafes: the blend values are the walk in its
// own frame. Standing still at a target is the attack pose (IdleHit).
TEST_F(PlayerAnimationTest, AtATargetTheCharacterStrafesOrStandsInItsAttackPose) {
  // The huge health keeps the target standing while the player's weapon fires at it, so the aim is
  // not lost in the middle of the test.
  PlaceDummy(engine, "Enemy", {0.0f, 0.0f, 8.0f}, 1e6f);
  outside.SetValue(true);
  Frames(30);
  ASSERT_NE(combat::WeaponAttack::CurrentEnemy(), nullptr);
  EXPECT_TRUE(animator->GetBool(Controller::IDLE_HIT));

  world.joystick->FeedPointerDown({1.0f, 0.0f});  // sideways, with the target ahead
  Frames(2);
  EXPECT_FALSE(animator->GetBool(Controller::IDLE_HIT)) << "false on the next notification";
  // The target lies along +z and the walk along +x, so in the character's own frame the walk is
  // almost purely X. Z gets a wide tolerance because the direction to the target shifts as the
  // character moves sideways.
  EXPECT_GT(X(), 0.95f);
  EXPECT_NEAR(Z(), 0.0f, 0.3f);
  world.joystick->FeedPointerUp();
  Frames(2);
  EXPECT_TRUE(animator->GetBool(Controller::IDLE_HIT));
}

TEST_F(PlayerAnimationTest, SeatedAtATurretTheWalkBlendsToIdleInAThirdOfASecond) {
  world.joystick->FeedPointerDown({0.0f, 1.0f});
  Frames(5);
  ASSERT_EQ(Z(), 1.0f);
  // Seated as the turret seats the player: the body stopped, the stick let go.
  player->GetComponent<PlayerMovement>()->SetMovementActive(false);
  world.joystick->FeedPointerUp();
  // The blend starts from the running value of 1 asserted above; without that check a Z of 0 at
  // the end would prove nothing.
  controller->ForceIdle(true);
  Frames(9);  // 0.15 s
  // Half-way through the 0.3 s the value must have left 1 and not yet reached 0. The wide bounds
  // leave the exact curve of the blend open.
  EXPECT_GT(Z(), 0.1f);
  EXPECT_LT(Z(), 0.9f);
  // 9 and 10 frames make 19, about 0.317 s.
  Frames(10);  // past 0.3 s
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(Z(), 0.0f);
  // A request to run must not override the forced idle; only `ForceIdle(false)` below lifts it.
  controller->SetNormalRunning();
  EXPECT_EQ(Z(), 0.0f) << "no running while seated";
  controller->ForceIdle(false);
  player->GetComponent<PlayerMovement>()->SetMovementActive(true);
  world.joystick->FeedPointerDown({0.0f, 1.0f});
  Frames(3);
  EXPECT_EQ(Z(), 1.0f);
}

TEST_F(PlayerAnimationTest, TheArmsHoldTheWeaponInHandOutsideAndNoneInside) {
  auto& setter = *player->GetComponent<PlayerAnimatorCurrentWeaponSetter>();
  auto& selector = *player->GetComponent<combat::WeaponSelector>();
  const char* weapon = PlayerAnimatorCurrentWeaponSetter::WEAPON_PARAMETER;
  // The selector is changed before the setter is called, because the number written is that of the
  // weapon the selector holds at that moment.
  selector.UpdateWeapon(1);
  setter.UpdateWeaponOnAnimator(true);
  EXPECT_EQ(animator->GetInteger(weapon), 1);
  // With false the setter writes `NO_WEAPON` even though the selector still holds weapon 1.
  setter.UpdateWeaponOnAnimator(false);
  EXPECT_EQ(animator->GetInteger(weapon), PlayerAnimatorCurrentWeaponSetter::NO_WEAPON);
  selector.UpdateWeapon(42);  // no such weapon: empty hands
  setter.UpdateWeaponOnAnimator(true);
  EXPECT_EQ(animator->GetInteger(weapon), PlayerAnimatorCurrentWeaponSetter::NO_WEAPON);
  controller->TriggerHit();  // no weapon to ask about: a plain shot, no crash
  controller->StopHit();
  EXPECT_FALSE(animator->GetBool(Controller::IS_MINIGUN_SHOOTING));
}

TEST_F(PlayerAnimationTest, TheMinigunShootsWithItsFlagAndOtherWeaponsWithTheHitTrigger) {
  auto& selector = *player->GetComponent<combat::WeaponSelector>();
  // The grenade launcher's asset is given the minigun's ID, so the selector finds a weapon under
  // that number. The controller has to choose its animation by the ID, not by the asset.
  world.Asset<combat::WeaponSo>("weapon_grenade_launcher").ID = combat::WeaponSo::MINIGUN_ID;
  selector.UpdateWeapon(combat::WeaponSo::MINIGUN_ID);
  controller->TriggerHit();
  EXPECT_TRUE(animator->GetBool(Controller::IS_MINIGUN_SHOOTING));
  controller->StopHit();
  EXPECT_FALSE(animator->GetBool(Controller::IS_MINIGUN_SHOOTING));

  selector.UpdateWeapon(0);
  // No frame runs between this call and the checks, so the trigger is read before the animator has
  // had an update to act on it.
  controller->TriggerHit();
  EXPECT_FALSE(animator->GetBool(Controller::IS_MINIGUN_SHOOTING));
  EXPECT_TRUE(animator->IsTriggerSet(Controller::HIT));
}

// Adds two handle entities for the hands. Only the left one is assigned here; each test decides
// whether the right hand gets its own.
class HandIKTest : public PlayerAnimationTest {
 protected:
  HandIKTest() {
    ik = player->GetComponent<IKManagement>();
    ik->HandIK = true;
    ik->LeftHand = true;
    ik->RightHand = true;
    left.SetPosition({-0.3f, 1.2f, 0.5f});
    right.SetPosition({0.3f, 1.2f, 0.5f});
    ik->LeftHandIKPosition = Handle<Entity>(&left);
  }
  const IKGoalState& Goal(AvatarIKGoal goal) const { return animator->GetIKGoal(goal); }

  IKManagement* ik = nullptr;
  // These initialisers run after the base fixture's constructor and before this one's body, so the
  // engine is ready for them and the body can already place the handles.
  Entity& left = engine.CreateEntity("Left Handle");
  Entity& right = engine.CreateEntity("Right Handle");
};

TEST_F(HandIKTest, TheHandsBlendOntoTheirHandlesOverTheTransitionTime) {
  ik->RightHandIKPosition = Handle<Entity>(&right);
  ik->SetIkActive(true);
  // About half the transition, cut down to whole frames, so the weight must lie strictly between
  // nothing and its full value.
  Frames(static_cast<int>(ik->TransitionTime / kFrame / 2));
  const float half = Goal(AvatarIKGoal::RightHand).position_weight;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, IKManagement::ACTIVE_WEIGHT);
  // A further whole transition time brings the total to about one and a half, safely past the end
  // of the blend.
  Frames(static_cast<int>(ik->TransitionTime / kFrame));
  for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
    EXPECT_FLOAT_EQ(Goal(hand).position_weight, IKManagement::ACTIVE_WEIGHT);
    EXPECT_FLOAT_EQ(Goal(hand).rotation_weight, IKManagement::ACTIVE_WEIGHT);
  }
  EXPECT_EQ(Goal(AvatarIKGoal::RightHand).position, right.Position());
  EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).position, left.Position());

  ik->SetIkActive(false);
  // The two extra frames make up for the fraction lost in the cast and for the frame in which the
  // change is first seen.
  Frames(static_cast<int>(ik->TransitionTime / kFrame) + 2);
  EXPECT_EQ(Goal(AvatarIKGoal::RightHand).position_weight, 0.0f);
}

TEST_F(HandIKTest, WithoutItsRightHandleNeitherHandIsPlaced) {
  ik->SetIkActive(true);
  Frames(60);
  EXPECT_EQ(Goal(AvatarIKGoal::RightHand).position_weight, 0.0f);
  EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).position_weight, 0.0f) << "the left hand waits for the right";
  // Once the right hand is no longer wanted, its absent handle stops holding the left one back.
  // The 60 frames before have already run the blend through, so one frame is enough for full
  // weight.
  ik->RightHand = false;
  Frames(1);
  EXPECT_FLOAT_EQ(Goal(AvatarIKGoal::LeftHand).position_weight, IKManagement::ACTIVE_WEIGHT);
  // `HandIK` takes effect on the next frame without a fade, unlike `SetIkActive(false)`, which
  // blends out over the transition time.
  ik->HandIK = false;
  Frames(1);
  EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).position_weight, 0.0f) << "no hand IK at all";
}

}  // namespace
}  // namespace garrison::player::testing
