/*
 * Turns the first press of the named joystick into a single StartEvent; the flag makes later
 * presses, and further direct calls, do nothing.
 */
#include "player/joystick_start_handler.h"

#include "platform/engine.h"

namespace garrison::player {

void JoystickStartHandler::OnFirstTick() {
  _joystick = GetEngine().Get<Input>().GetJoystick(JoystickName);
  if (_joystick != nullptr) _joystick->OnPointerDown.Add(*this, [this] { RaiseStartEvent(); });
}

void JoystickStartHandler::RaiseStartEvent() {
  if (_isStartEventRaised) return;
  if (StartEvent != nullptr) StartEvent->Raise();
  _isStartEventRaised = true;
}

}  // namespace garrison::player
