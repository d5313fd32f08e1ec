/*
 * Turns the character in the physics step, while rotation is active and the alive flag is set and
 * true. An enemy targeted outside the base sets the facing; with no enemy the joystick does.
 */
#include "player/player_rotate_controller.h"

#include "combat/weapon_attack.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "player/player_movement.h"

namespace garrison::player {

namespace {

bool IsSet(const core::BoolRef* flag) {
  return flag != nullptr && flag->Value();
}

}  // namespace

void PlayerRotateController::OnFirstTick() {
  _joystick = GetEngine().Get<Input>().GetJoystick(JoystickName);
  _isActive = true;
}

void PlayerRotateController::OnPhysicsStep() {
  if (!_isActive || !IsSet(IsPlayerAlive)) return;
  Entity& self = GetEntity();
  const float step = GetEngine().DeltaTime();

  if (const combat::HealthBase* enemy = combat::WeaponAttack::CurrentEnemy()) {
    // While aiming, the target decides the facing and the joystick only walks.
    if (!IsSet(IsPlayerOutsideTheBase)) return;
    const glm::vec3 direction = DirectionTo(FlatY(self.Position()), FlatY(enemy->GetEntity().Position()));
    // Turns by a share of what remains, so the motion eases out: a step of 0.02 s gives 0.02 * 12
    // = 0.24.
    self.SetRotation(Slerp(self.Rotation(), LookRotation(direction), step * TARGET_ROTATE_SPEED));
    return;
  }

  const glm::vec3 vector = JoystickVector(_joystick);
  // A centred stick has no direction to look along, so the last facing stays.
  if (glm::dot(vector, vector) < 1e-10f) return;
  self.SetRotation(Nlerp(self.Rotation(), LookRotation(vector), step * RotateSpeed));
}

}  // namespace garrison::player
