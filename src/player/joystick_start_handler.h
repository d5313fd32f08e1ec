#pragma once
// Raises a game event on the very first press of the joystick (the tutorial starts on it).

#include <string>

#include "core/game_event.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/input.h"

namespace garrison::player {

class JoystickStartHandler : public Component {
 public:
  std::string JoystickName = "Joystick";
  core::GameEvent* StartEvent = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("JoystickName", JoystickName);
    v.Field("StartEvent", StartEvent);
    v.Operation("RaiseStartEvent", &JoystickStartHandler::RaiseStartEvent);
  }

  void RaiseStartEvent();
  void OnFirstTick() override;

 private:
  bool _isStartEventRaised = false;
  Joystick* _joystick = nullptr;
};

}  // namespace garrison::player
