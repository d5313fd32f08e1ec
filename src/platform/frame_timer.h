#pragma once
// The per-frame timer every periodic check in the game uses: it adds each frame's delta and fires
// when the sum reaches the interval (greater or equal), then restarts at 0, dropping the overshoot.

namespace garrison {

struct FrameTimer {
  float interval = 1.0f;
  float elapsed = 0.0f;

  // Adds `delta`; true on the frame the timer fires.
  bool Advance(float delta) {
    elapsed += delta;
    if (elapsed < interval) return false;
    elapsed = 0.0f;
    return true;
  }
  void Restart() { elapsed = 0.0f; }
};

}  // namespace garrison
