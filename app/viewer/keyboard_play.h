#pragma once
// The keyboard as a player's hands: WASD or the arrows push the on-screen joystick (diagonals
// included), every key also reaches the game's keyboard input, and the speed keys belong to the
// viewer: P pauses and resumes, 1, 2 and 3 play at 1x, 4x and 16x.

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/input.h"

namespace garrison::viewer {

// How many fixed game frames the viewer plays per frame of real time.
class PlaySpeed {
 public:
  static constexpr int SPEEDS[] = {1, 4, 16};
  int Multiplier() const { return paused_ ? 0 : multiplier_; }
  bool Paused() const { return paused_; }
  void SetMultiplier(int multiplier) {
    multiplier_ = multiplier;
    paused_ = false;
  }
  void TogglePause() { paused_ = !paused_; }
  // Game frames to play for `real_seconds` of wall time at a fixed game frame time; the rest
  // carries over to the next call, so the pace is exact over time. Never more than `max_frames`
  // (a slow machine drops time rather than falling ever further behind).
  int FramesFor(double real_seconds, double frame_time, int max_frames);

 private:
  int multiplier_ = 1;
  bool paused_ = false;
  double owed_ = 0.0;  // game seconds not yet played
};

class KeyboardPlay {
 public:
  // Returns true when the key was a speed key, which the game does not see.
  bool KeyDown(Engine& engine, KeyCode key, PlaySpeed& speed);
  void KeyUp(Engine& engine, KeyCode key);
  // Lets go of every key (the window lost focus).
  void ReleaseAll(Engine& engine);
  // The joystick the keys push: the first on-screen joystick in the scene, else the one
  // registered under the default name, if any.
  static Joystick* TargetJoystick(Engine& engine);

 private:
  void SetDirection(Engine& engine, KeyCode key, bool held);
  void UpdateStick(Engine& engine);
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  bool stick_pushed_ = false;
};

}  // namespace garrison::viewer
