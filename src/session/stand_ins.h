#pragma once
// Stand-ins that keep a headless run playing until the real systems arrive: a player that walks
// around the active base (the autopilot will steer the real one), and a timer that advances the
// base level the way a beaten boss will. Both belong to the session, not to a subsystem, and go
// away when the systems they stand in for exist.

#include <string>

#include "core/ref_value.h"
#include "platform/describe.h"
#include "platform/component.h"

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

// Writes the next base level after SecondsPerBase seconds of game time in a base, but never past
// the last base of the world it is in.
class BaseProgressStandIn : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::IntRef* CurrentBaseLevel = nullptr;
  float SecondsPerBase = 120.0f;  // 0 turns it off

  void Describe(FieldVisitor& v) override {
    v.Field("CurrentBaseLevel", CurrentBaseLevel);
    v.Field("SecondsPerBase", SecondsPerBase, Range::AtLeast(0));
  }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;
  void OnBaseLevelChanged() { _timer = 0.0f; }

 private:
  float _timer = 0.0f;
};

}  // namespace garrison::session
