#pragma once
// A stand-in that keeps a headless run moving until the real system arrives: a player that walks
// around the active base (the autopilot will steer the real one). It belongs to the session, not
// to a subsystem, and goes away when the autopilot exists.

#include <string>

#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::session {

// Walks to random points around the active base's way point, at a fixed speed, until someone
// takes the joystick: from the first press on, the player steers.
class WalkerStandIn : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::TransformRef* ActiveBaseWayPoint = nullptr;
  float WalkSpeed = 5.0f;      // metres per second
  float WanderRadius = 12.0f;  // metres around the way point
  std::string JoystickName = "Joystick";

  void Describe(FieldVisitor& v) override {
    v.Field("ActiveBaseWayPoint", ActiveBaseWayPoint);
    v.Field("JoystickName", JoystickName);
    v.Field("WalkSpeed", WalkSpeed, Range::AtLeast(0));
    v.Field("WanderRadius", WanderRadius, Range::AtLeast(0));
  }

  void OnTick() override;

 private:
  glm::vec3 _target{0.0f};
  bool _hasTarget = false;
  bool _steeredByPlayer = false;
};

}  // namespace garrison::session
