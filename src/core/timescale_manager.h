#pragma once
// Slow motion and frame freezes: the game's time scale (1 = normal speed, 0 = paused) moved at
// once, over a transition, or held for a while. The physics step length moves with the scale, so
// physics keeps the same number of steps per real second and stays smooth in slow motion.
//
// Nothing here keeps state: every operation starts tweens and real-time delays on the engine's
// services, and a second call while one runs simply runs beside it.

#include "platform/engine.h"

namespace garrison::core {

class TimescaleManager {
 public:
  // Physics step length at time scale 1, in seconds.
  static constexpr float DEFAULT_PHYSICS_STEP = 0.02f;

  // Time scale <- newScale; physics step length <- newScale x 0.02 s. A scale of 0 keeps the last
  // step length: the engine refuses a zero step, and a paused game runs no physics step anyway.
  static void SetTimescale(Engine& engine, float newScale);
  // Eases the time scale from its current value to the target (out-quadratic). The transition runs
  // in scaled time, so it stretches while the game slows down.
  static void ChangeTimescale(Engine& engine, float targetTimescale, float transitionDurationInSeconds);
  // Eases down to the target, holds it for a number of real seconds, then eases back up to the
  // scale it started from (at least 1) in about the transition's length of real time.
  static void EnterSlowMotion(Engine& engine, float targetTimescale, float transitionDurationInSeconds,
                              float slowMotionDurationInSeconds);
  // Stops the game for frameCount frames of the current frame's real length, then restores the
  // scale it had (at least 1).
  static void FrameFreeze(Engine& engine, int frameCount);
};

}  // namespace garrison::core
