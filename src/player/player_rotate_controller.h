#pragma once
// Turns the character: towards the weapon's target while it has one outside the base, otherwise
// into the joystick's direction.

#include <string>

#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/input.h"

namespace garrison::player {

class PlayerRotateController : public Component {
 public:
  // Turning rate towards a target, whatever RotateSpeed says.
  static constexpr float TARGET_ROTATE_SPEED = 12.0f;

  float RotateSpeed = 12.0f;
  std::string JoystickName = "Joystick";
  core::BoolRef* IsPlayerAlive = nullptr;
  core::BoolRef* IsPlayerOutsideTheBase = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("RotateSpeed", RotateSpeed, Range::AtLeast(0));
    v.Field("JoystickName", JoystickName);
    v.Field("IsPlayerAlive", IsPlayerAlive);
    v.Field("IsPlayerOutsideTheBase", IsPlayerOutsideTheBase);
    v.Operation("SetRotationActive", &PlayerRotateController::SetRotationActive);
  }

  void SetRotationActive(bool flag) { _isActive = flag; }

  void OnFirstTick() override;
  void OnPhysicsStep() override;

 private:
  Joystick* _joystick = nullptr;
  bool _isActive = false;
};

}  // namespace garrison::player
