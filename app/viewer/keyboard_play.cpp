/*
 * Turns elapsed real time into a count of fixed game frames, and key events into key state on the
 * game's input and pushes on a joystick. A direction key sets or clears one of four held flags,
 * and the stick's direction is then worked out afresh from the flags, so opposite directions
 * cancel out. Whether the stick was pushed from here is remembered, so that it is let go only
 * after such a push.
 */
#include "viewer/keyboard_play.h"

#include <algorithm>
#include <cmath>

namespace garrison::viewer {

int PlaySpeed::FramesFor(double real_seconds, double frame_time, int max_frames) {
  // The negated comparisons also catch NaN, which would otherwise stay in the owed time for good.
  if (Multiplier() == 0 || !(frame_time > 0.0) || !(real_seconds >= 0.0)) {
    owed_ = 0.0;
    return 0;
  }
  owed_ += real_seconds * Multiplier();
  // The tiny addition keeps rounding from costing a frame: 4.9999999999 frames owed must count as
  // 5. The remainder may then end up a hair below zero.
  const int frames = static_cast<int>(std::floor(owed_ / frame_time + 1e-9));
  owed_ -= frames * frame_time;
  // With a cap of 10, 25 due frames give 10, and the other 15 are dropped.
  if (frames > max_frames) {
    owed_ = 0.0;
    return max_frames;
  }
  return frames;
}

Joystick* KeyboardPlay::TargetJoystick(Engine& engine) {
  for (OnScreenJoystick* stick : engine.FindAll<OnScreenJoystick>()) {
    if (stick->GetJoystick() != nullptr) return stick->GetJoystick();
  }
  return engine.Get<Input>().GetJoystick(OnScreenJoystick().joystick_name);
}

bool KeyboardPlay::KeyDown(Engine& engine, KeyCode key, PlaySpeed& speed) {
  switch (key) {
    case KeyCode::P:
      speed.TogglePause();
      return true;
    case KeyCode::Alpha1:
      speed.SetMultiplier(PlaySpeed::SPEEDS[0]);
      return true;
    case KeyCode::Alpha2:
      speed.SetMultiplier(PlaySpeed::SPEEDS[1]);
      return true;
    case KeyCode::Alpha3:
      speed.SetMultiplier(PlaySpeed::SPEEDS[2]);
      return true;
    default:
      break;
  }
  engine.Get<Input>().FeedKeyDown(key);
  SetDirection(engine, key, true);
  return false;
}

void KeyboardPlay::KeyUp(Engine& engine, KeyCode key) {
  engine.Get<Input>().FeedKeyUp(key);
  SetDirection(engine, key, false);
}

void KeyboardPlay::ReleaseAll(Engine& engine) {
  for (const KeyCode key : {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S, KeyCode::LeftArrow,
                            KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}) {
    KeyUp(engine, key);
  }
}

void KeyboardPlay::SetDirection(Engine& engine, KeyCode key, bool held) {
  if (key == KeyCode::A || key == KeyCode::LeftArrow) left_ = held;
  if (key == KeyCode::D || key == KeyCode::RightArrow) right_ = held;
  if (key == KeyCode::W || key == KeyCode::UpArrow) up_ = held;
  if (key == KeyCode::S || key == KeyCode::DownArrow) down_ = held;
  UpdateStick(engine);
}

void KeyboardPlay::UpdateStick(Engine& engine) {
  Joystick* stick = TargetJoystick(engine);
  if (stick == nullptr) return;
  const glm::vec2 axes{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
                       (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
  if (axes != glm::vec2(0.0f)) {
    // A diagonal is a full push too, not a longer one.
    stick->FeedPointerDown(glm::normalize(axes));
    stick_pushed_ = true;
  } else if (stick_pushed_) {
    stick->FeedPointerUp();
    stick_pushed_ = false;
  }
}

}  // namespace garrison::viewer
