#include "player/player_kinds.h"

#include "player/camera_rig.h"
#include "player/camera_shake.h"
#include "player/ik_management.h"
#include "player/joystick_start_handler.h"
#include "player/player_animation_controller.h"
#include "player/player_animator_current_weapon_setter.h"
#include "player/player_collider.h"
#include "player/player_movement.h"
#include "player/player_rotate_controller.h"

namespace garrison::player {

void RegisterPlayerKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<CameraShakeSource>("camera_shake");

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
}

}  // namespace garrison::player
