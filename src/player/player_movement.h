#pragma once
// Runs the character with the on-screen joystick: pushed past the dead zone it moves at its full
// (upgraded) speed in the stick's direction, otherwise it stands. The speed is published every
// frame, plain and as a share of the full speed, for the pay areas and the footsteps.

#include <glm/glm.hpp>
#include <string>

#include "core/ref_value.h"
#include "economy/upgradable_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace garrison::player {

class PlayerMovement : public Component {
 public:
  // Pushes shorter than this move nothing (the character may still turn).
  static constexpr float MOVE_DEAD_ZONE = 0.1f;
  // From this push on the character counts as moving (for the animation).
  static constexpr float MOVING_THRESHOLD = 0.05f;

  // Configuration -------------------------------------------------------------------------------
  economy::UpgradableSo* MoveSpeedUpg = nullptr;  // its value is the base speed in units per second
  core::FloatRef* CurrentMoveSpeed = nullptr;
  core::Float01Ref* NormalizedMoveSpeed = nullptr;
  std::string JoystickName = "Joystick";
  core::BoolRef* IsPlayerAlive = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("MoveSpeedUpg", MoveSpeedUpg);
    v.Require(MoveSpeedUpg != nullptr, "MoveSpeedUpg", "the player's movement needs its speed upgrade");
    v.Field("CurrentMoveSpeed", CurrentMoveSpeed);
    v.Field("NormalizedMoveSpeed", NormalizedMoveSpeed);
    v.Field("JoystickName", JoystickName);
    v.Field("IsPlayerAlive", IsPlayerAlive);
    v.Operation("SetMovementActive", &PlayerMovement::SetMovementActive);
  }

  // Queries ---------------------------------------------------------------------------------
  float JoystickDistance() const;
  bool IsMoving() const { return JoystickDistance() >= MOVING_THRESHOLD; }
  // The tuned multiplier times the speed upgrade's value; 0 without an upgrade.
  float MaxSpeed() const;
  glm::vec3 MoveDirection() const;
  Joystick* GetJoystick() const { return _joystick; }
  // The character may walk: switched on (not seated, not in a scripted walk) and alive.
  bool Running() const;

  void SetMovementActive(bool flag);

  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnPhysicsStep() override;

 private:
  Joystick* _joystick = nullptr;
  RigidBody* _rigidbody = nullptr;
  bool _isActive = false;
  float _currentSpeed = 0.0f;  // the speed published last, for a movement without a published value
};

// The joystick's two axes as the (horizontal, 0, vertical) walking vector.
glm::vec3 JoystickVector(const Joystick* joystick);

}  // namespace garrison::player
