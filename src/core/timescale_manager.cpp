#include "core/timescale_manager.h"

#include "core/real_time_delay.h"
#include "platform/ease.h"
#include "platform/tween.h"

namespace garrison::core {
namespace {

// Slow motion and freezes return to normal speed at the least, never to a slow scale that happened
// to be running when they began.
float ScaleToReturnTo(const Engine& engine) {
  return engine.TimeScale() >= 1.0f ? engine.TimeScale() : 1.0f;
}

Tween TweenTimescale(Engine& engine, float from, float to, float duration, Ease ease) {
  return engine.Get<Tweens>()
      .Value(from, to, duration, [&engine](float scale) { TimescaleManager::SetTimescale(engine, scale); })
      .SetEase(ease);
}

}  // namespace

void TimescaleManager::SetTimescale(Engine& engine, float newScale) {
  engine.SetTimeScale(newScale);
  engine.SetPhysicsStepLength(newScale * DEFAULT_PHYSICS_STEP);
}

void TimescaleManager::ChangeTimescale(Engine& engine, float targetTimescale,
                                       float transitionDurationInSeconds) {
  TweenTimescale(engine, engine.TimeScale(), targetTimescale, transitionDurationInSeconds, Ease::OutQuad);
}

void TimescaleManager::EnterSlowMotion(Engine& engine, float targetTimescale,
                                       float transitionDurationInSeconds, float slowMotionDurationInSeconds) {
  const float original = ScaleToReturnTo(engine);
  TweenTimescale(engine, original, targetTimescale, transitionDurationInSeconds, Ease::OutQuad)
      .OnComplete(
          [&engine, original, targetTimescale, transitionDurationInSeconds, slowMotionDurationInSeconds] {
            CallAfterRealSeconds(
                engine, slowMotionDurationInSeconds,
                [&engine, original, targetTimescale, transitionDurationInSeconds] {
                  // Sped up by 1 / target so that the way back takes about the
                  // transition's length of real time although it starts slowed down.
                  const float speed_up = targetTimescale > 0.0f ? 1.0f / targetTimescale : 1.0f;
                  TweenTimescale(engine, targetTimescale, original, transitionDurationInSeconds, Ease::InQuad)
                      .SetTimeScale(speed_up);
                });
          });
}

void TimescaleManager::FrameFreeze(Engine& engine, int frameCount) {
  const float original = ScaleToReturnTo(engine);
  const float frame_length = engine.UnscaledDeltaTime();
  SetTimescale(engine, 0.0f);
  CallAfterRealSeconds(engine, frame_length * static_cast<float>(frameCount),
                       [&engine, original] { SetTimescale(engine, original); });
}

}  // namespace garrison::core
