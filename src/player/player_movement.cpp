/*
 * Splits walking between two callbacks: the frame tick turns the joystick push into a speed and
 * publishes it, and the physics step reads that speed back and writes the body's horizontal
 * velocity. Both do nothing while Running() is false. The joystick is looked up on the first tick,
 * the body on each enable.
 */
#include "player/player_movement.h"

#include <algorithm>

#include "core/remote_manager.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace garrison::player {

glm::vec3 JoystickVector(const Joystick* joystick) {
  if (joystick == nullptr) return glm::vec3(0.0f);
  return {joystick->Horizontal(), 0.0f, joystick->Vertical()};
}

float PlayerMovement::JoystickDistance() const {
  return glm::length(JoystickVector(_joystick));
}

float PlayerMovement::MaxSpeed() const {
  return core::RemoteManager::PlayerMovementSpeedMultiplier() * BaseMoveSpeed;
}

glm::vec3 PlayerMovement::MoveDirection() const {
  const glm::vec3 vector = JoystickVector(_joystick);
  const float length = glm::length(vector);
  // The length check avoids dividing by zero at rest; a push of (0.3, 0, 0.4) has length 0.5 and
  // gives (0.6, 0, 0.8).
  return length > 0.00001f ? vector / length : glm::vec3(0.0f);
}

bool PlayerMovement::Running() const {
  return _isActive && IsPlayerAlive != nullptr && IsPlayerAlive->Value();
}

void PlayerMovement::SetMovementActive(bool flag) {
  _isActive = flag;
  // OnPhysicsStep writes no velocity once inactive, so without this reset the body would keep its
  // last one.
  if (!flag && _rigidbody != nullptr) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

void PlayerMovement::OnEnabled() {
  _rigidbody = GetEntity().GetComponent<RigidBody>();
}

void PlayerMovement::OnFirstTick() {
  _joystick = GetEngine().Get<Input>().GetJoystick(JoystickName);
  _isActive = true;
}

void PlayerMovement::OnTick() {
  if (!Running()) return;
  const float max_speed = MaxSpeed();
  const float speed = JoystickDistance() >= MOVE_DEAD_ZONE ? max_speed : 0.0f;
  _currentSpeed = speed;
  if (CurrentMoveSpeed != nullptr) CurrentMoveSpeed->SetValue(speed);
  // A full speed of 0 stands still: its share is 0, never the NaN of 0 / 0.
  const float share = max_speed > 0.0f ? std::clamp(speed / max_speed, 0.0f, 1.0f) : 0.0f;
  if (NormalizedMoveSpeed != nullptr) NormalizedMoveSpeed->SetValue(share);
}

void PlayerMovement::OnPhysicsStep() {
  if (!Running() || _rigidbody == nullptr) return;
  const glm::vec3 direction = MoveDirection();
  const float speed = CurrentMoveSpeed != nullptr ? CurrentMoveSpeed->Value() : _currentSpeed;
  const glm::vec3 velocity = _rigidbody->Velocity();
  // The body's own y is kept, so walking does not cancel a fall.
  _rigidbody->SetVelocity({direction.x * speed, velocity.y, direction.z * speed});
}

}  // namespace garrison::player
