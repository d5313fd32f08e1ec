/*
 * Registers the player subsystem with the registry passed in: one asset kind, the component kinds
 * that make up the character and its camera, and one save key. Each entry ties a C++ type to the
 * string it is registered under, and nothing is kept here afterwards. The includes bring in the
 * headers that declare these types.
 */
#include "player/player_kinds.h"

#include "player/camera_rig.h"
#include "player/camera_shake.h"
#include "player/health_bar_controller.h"
#include "player/ik_management.h"
#include "player/joystick_start_handler.h"
#include "player/new_world_gate.h"
#include "player/player_animation_controller.h"
#include "player/player_animator_current_weapon_setter.h"
#include "player/player_collider.h"
#include "player/player_health.h"
#include "player/player_movement.h"
#include "player/player_rotate_controller.h"
#include "player/player_shield.h"
#include "player/player_world_changer.h"
#include "player/ragdoll_controller.h"
#include "player/return_to_base_on_death.h"
#include "player/world_change_scene_loader.h"

namespace garrison::player {

void RegisterPlayerKinds(core::KindRegistry& kinds) {
  // The shake source is registered as an asset, while CameraShakeListener, its counterpart on an
  // entity, is a component below.
  kinds.AddAsset<CameraShakeSource>("camera_shake");

  // The name is a literal of its own, so renaming a class leaves the registered string as it was;
  // change the string only together with whatever refers to it.
  kinds.AddComponent<PlayerMovement>("PlayerMovement");
  kinds.AddComponent<PlayerRotateController>("PlayerRotateController");
  kinds.AddComponent<JoystickStartHandler>("JoystickStartHandler");
  kinds.AddComponent<PlayerCollider>("PlayerCollider");
  kinds.AddComponent<PlayerColliderTrigger>("PlayerColliderTrigger");
  kinds.AddComponent<PlayerAnimationController>("PlayerAnimationController");
  kinds.AddComponent<PlayerAnimatorCurrentWeaponSetter>("PlayerAnimatorCurrentWeaponSetter");
  kinds.AddComponent<IKManagement>("IKManagement");
  kinds.AddComponent<CameraFollowEnabler>("CameraFollowEnabler");
  kinds.AddComponent<CameraDistanceSetter>("CameraDistanceSetter");
  kinds.AddComponent<CameraZoomController>("CameraZoomController");
  kinds.AddComponent<CameraRotator>("CameraRotator");
  kinds.AddComponent<CameraShakeListener>("CameraShakeListener");
  kinds.AddComponent<PlayerHealth>("PlayerHealth");
  kinds.AddComponent<RagdollController>("RagdollController");
  kinds.AddComponent<ReturnToBaseOnDeath>("ReturnToBaseOnDeath");
  kinds.AddComponent<PlayerShield>("PlayerShield");
  kinds.AddComponent<HealthBarController>("HealthBarController");
  kinds.AddComponent<PlayerHealthBarFollower>("PlayerHealthBarFollower");
  kinds.AddComponent<PlayerHealthBarDisable>("PlayerHealthBarDisable");
  kinds.AddComponent<PlayerWorldChanger>("PlayerWorldChanger");
  kinds.AddComponent<WorldChangeSceneLoader>("WorldChangeSceneLoader");
  kinds.AddComponent<NewWorldGate>("NewWorldGate");

  // The key comes from PlayerWorldChanger's own constant, so the registered key follows if that
  // constant changes. The value is declared as a Bool.
  kinds.AddSaveKey(PlayerWorldChanger::KEY_IS_WORLD_CHANGED, core::SaveValueType::Bool,
                   "the player has left a world and not yet walked into the next one");
}

}  // namespace garrison::player
