#pragma once
// The player's footsteps: one step every Interval seconds while the player moves, outdoor or
// indoor by where the player is. The first step comes Interval - TimerBeginValue after the start.

#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::services {

class FootstepSoundController : public Component {
 public:
  // Below this normalised speed the player stands still.
  static constexpr float MOVING_SPEED = 0.1f;

  // Configuration -------------------------------------------------------------------------------
  core::FloatRef* PlayerNorSpeed = nullptr;  // the player's normalised speed
  float Interval = 0.4f;                     // seconds between two steps
  float TimerBeginValue = 0.1f;              // where the timer starts when the player sets off
  core::BoolRef* IsPlayerOutside = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("PlayerNorSpeed", PlayerNorSpeed);
    v.Field("Interval", Interval, Range::AtLeast(0));
    v.Field("TimerBeginValue", TimerBeginValue, Range::AtLeast(0));
    v.Field("IsPlayerOutside", IsPlayerOutside);
  }

  void OnFirstTick() override { timer = TimerBeginValue; }
  void OnTick() override;

 private:
  float timer = 0.0f;
};

}  // namespace garrison::services
