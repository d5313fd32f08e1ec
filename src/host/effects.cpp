/*
 * Models the timing of particle effects without any particles: an effect plays, lingers while its
 * last particles age, and then stops and tells its listeners. Play adds an effect to
 * ParticleSimulation's list, Advance steps the listed effects, and finished ones drop off. Handles
 * are used for the walks because OnStopped callbacks may destroy effects.
 */
#include "platform/effects.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/entity.h"

namespace garrison {

void ParticleEffect::Describe(FieldVisitor& v) {
  v.Field("Duration", duration, Range::AtLeast(0));
  v.Field("Looping", looping);
  v.Field("StartDelay", start_delay, Range::AtLeast(0));
  v.Field("StartLifetime", start_lifetime, Range::AtLeast(0));
  v.Field("PlayOnAwake", play_on_awake);
}

namespace {

// This entity's effect first, then the active effects below it, as handles: a stopped callback
// run by one effect may destroy another.
std::vector<Handle<ParticleEffect>> Targets(ParticleEffect& self, bool with_children) {
  std::vector<Handle<ParticleEffect>> targets{Handle<ParticleEffect>(self)};
  if (!with_children) return targets;
  for (ParticleEffect* effect : self.GetEntity().GetComponentsInChildren<ParticleEffect>()) {
    // Self is already first in the list, so it is skipped here rather than acted on twice.
    if (effect != &self) targets.emplace_back(*effect);
  }
  return targets;
}

}  // namespace

void ParticleEffect::Play(bool with_children) {
  for (const Handle<ParticleEffect>& target : Targets(*this, with_children)) {
    if (ParticleEffect* effect = target.Get()) effect->PlaySelf();
  }
}

void ParticleEffect::Stop(bool with_children, ParticleStopBehavior behavior) {
  for (const Handle<ParticleEffect>& target : Targets(*this, with_children)) {
    if (ParticleEffect* effect = target.Get()) effect->StopSelf(behavior);
  }
}

void ParticleEffect::Clear(bool with_children) {
  for (const Handle<ParticleEffect>& target : Targets(*this, with_children)) {
    if (ParticleEffect* effect = target.Get()) effect->ClearSelf();
  }
}

void ParticleEffect::PlaySelf() {
  // Playing an effect that already plays does not restart it. A lingering effect does go back to
  // time zero.
  if (!IsActiveAndEnabled() || state_ == State::Playing) return;
  state_ = State::Playing;
  time_ = 0.0f;
  Track();
}

void ParticleEffect::StopSelf(ParticleStopBehavior behavior) {
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
    emitted_ = false;
    linger_ = 0.0f;
  }
  if (state_ != State::Playing) {
    // Asking a lingering effect to clear ends it now, because it has no particles left to wait
    // for.
    if (state_ == State::Lingering && !emitted_) BecomeStopped();
    return;
  }
  state_ = State::Lingering;
  if (!emitted_) BecomeStopped();  // stopped before anything came out
}

// Clearing a playing effect does not stop it: once past its delay, the next simulated step marks
// it as emitted again.
void ParticleEffect::ClearSelf() {
  emitted_ = false;
  linger_ = 0.0f;
  if (state_ == State::Lingering) BecomeStopped();
}

void ParticleEffect::Simulate(float delta) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(delta > 0.0f)) return;
  if (state_ == State::Playing) {
    time_ += delta;
    if (time_ < start_delay) return;
    emitted_ = true;
    // Refilled on each emitting step, so a stop leaves one full lifetime for the last particles.
    linger_ = start_lifetime;
    const float end = start_delay + duration;
    if (looping || time_ < end) return;
    // The emission ended inside this step: the last particles have already aged by the overshoot.
    state_ = State::Lingering;
    // With no delay, duration 1 and lifetime 0.5, a step that reaches time 1.2 leaves 0.5 - 0.2 =
    // 0.3 to linger.
    linger_ = start_lifetime - (time_ - end);
    if (linger_ <= 0.0f) BecomeStopped();
    return;
  }
  if (state_ == State::Lingering) {
    linger_ -= delta;
    if (linger_ <= 0.0f || !emitted_) BecomeStopped();
  }
}

void ParticleEffect::BecomeStopped() {
  // All fields are reset before the callback, so a listener can call Play and the new run is not
  // wiped afterwards.
  state_ = State::Stopped;
  time_ = 0.0f;
  linger_ = 0.0f;
  emitted_ = false;
  OnStopped.Invoke(*this);
}

void ParticleEffect::Track() {
  // Keeps an effect on the list once; a second entry would make it run at double speed.
  if (tracked_) return;
  tracked_ = true;
  GetEngine().Get<ParticleSimulation>().effects_.emplace_back(this);
}

void ParticleEffect::OnEnabled() {
  if (play_on_awake) PlaySelf();
}

void ParticleEffect::OnDisabled() {
  // Leaving the scene takes the particles with it; nobody is told the effect "finished".
  state_ = State::Stopped;
  time_ = linger_ = 0.0f;
  emitted_ = false;
}

void ParticleSimulation::Advance(float scaled_delta, float unscaled_delta) {
  // Walks a copy, since callbacks can start effects and grow the list. Effects added now are first
  // simulated in the next call.
  const std::vector<Handle<ParticleEffect>> effects = effects_;
  for (const Handle<ParticleEffect>& handle : effects) {
    ParticleEffect* effect = handle.Get();
    if (effect == nullptr || !effect->IsAlive() || !effect->IsActiveAndEnabled()) continue;
    const float delta = effect->use_unscaled_time ? unscaled_delta : scaled_delta;
    effect->Simulate(delta * effect->simulation_speed);
  }
  std::erase_if(effects_, [](const Handle<ParticleEffect>& handle) {
    ParticleEffect* effect = handle.Get();
    if (effect == nullptr) return true;
    if (effect->IsAlive()) return false;
    // The flag must be cleared along with the entry, or a later Play would not put the effect back
    // on the list.
    effect->tracked_ = false;
    return true;
  });
}

}  // namespace garrison
