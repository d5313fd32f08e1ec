#pragma once
// Particle effects. Headless no particles exist; what the game relies on is the effect's life:
//
//   Play: emits for `duration` seconds (for ever when looping), then stops emitting by itself.
//   Stop: stops emitting; the particles already out live on for `start_lifetime` seconds.
//   Clear: removes the particles that are out.
//   Once it has stopped emitting and no particle is left, the effect has stopped: OnStopped is
//   called (a pooled effect returns itself to its pool then).
//
// Effect time is game time (scaled) times `simulation_speed`, or real time when
// `use_unscaled_time`. An entity leaving the active hierarchy clears its effect without calling
// OnStopped; with `play_on_awake` the effect plays each time it is enabled (a pooled effect plays
// when spawned).

#include <vector>

#include "platform/callback_list.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace garrison {

enum class ParticleStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleEffect : public Component {
 public:
  // Configuration (authored) ------------------------------------------------------------------
  float duration = 1.0f;  // seconds of emission per play
  bool looping = false;
  float start_delay = 0.0f;     // seconds between Play and the first emission
  float start_lifetime = 1.0f;  // seconds a particle lives
  float simulation_speed = 1.0f;
  bool use_unscaled_time = false;
  bool play_on_awake = true;
  Color start_color = Color::White();

  // Called once each time the effect has stopped (see above).
  CallbackList<ParticleEffect&> OnStopped;

  void Describe(FieldVisitor& v) override;

  // Operations --------------------------------------------------------------------------------
  // With children: also every effect below this entity (active ones), each with its own timing.
  // Playing an effect that is emitting changes nothing; one stopped emitting starts again.
  void Play(bool with_children = true);
  void Stop(bool with_children = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool with_children = true);

  // State -------------------------------------------------------------------------------------
  // Played and not stopped: emitting, waiting for its start delay, or (looping) between loops.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsEmitting() const { return state_ == State::Playing && time_ >= start_delay; }
  // Playing, or particles are still out.
  bool IsAlive() const { return state_ != State::Stopped; }
  // Seconds of effect time since Play (past the delay included).
  float Time() const { return time_; }

  // Engine side: advances the effect by `delta` seconds of its time.
  void Simulate(float delta);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  enum class State { Stopped, Playing, Lingering };
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf();
  void BecomeStopped();
  void Track();

  State state_ = State::Stopped;
  float time_ = 0.0f;
  float linger_ = 0.0f;   // seconds until the last particle is gone
  bool emitted_ = false;  // particles are out (a clear removes them)
  bool tracked_ = false;  // in the simulation's list
  friend class ParticleSimulation;
};

// Advances every living particle effect once per frame (in the services' timer step).
class ParticleSimulation final : public EngineService {
 public:
  explicit ParticleSimulation(Engine&) {}
  void Advance(float scaled_delta, float unscaled_delta) override;
  std::size_t AliveCount() const { return effects_.size(); }

 private:
  friend class ParticleEffect;
  std::vector<Handle<ParticleEffect>> effects_;
};

}  // namespace garrison
