#pragma once
// Tweens and delayed calls: values that move over time toward a goal, and work that runs later.
//
//   auto& tweens = engine.Get<Tweens>();
//   tweens.Scale(sign, 1.3f, 0.25f).SetEase(Ease::OutBack, 3.0f);
//   tweens.Jump(body, landing, 2.0f, 1, 0.7f).OnComplete([this] { Land(); });
//   tweens.Sequence().Append(tweens.MoveLocalAxis(cart, Axis::Z, 2.0f, 2.0f))
//                    .AppendCallback([this] { cart_active_ = true; });
//   tweens.DelayedCall(2.0f, [this] { Hide(); }, /*real_time=*/true);
//
// Design notes:
// - The Tweens service advances every running tween once per frame (frame step 6): scaled tweens
//   by the scaled delta, real-time tweens by the unscaled delta, each times
//   its own time scale.
// - A tween's start value is read when it starts, that is at its first update after its delay;
//   relative tweens add their goal to that start value, speed-based tweens take the goal as a
//   speed (units, degrees or value per second) and work out their duration then.
// - Loops: `loops` plays (-1 = endless); a delay is waited only once. Yoyo plays every second
//   loop backward, ease included, so a counted yoyo with an even count ends where it started.
// - Targets: tweens of an entity have it as target; value tweens, sequences and delayed calls get
//   one with SetTarget (give them the component whose fields the setter or the callbacks use).
//   The target's handle is checked before every write and every step of a sequence: a tween whose target was
//   destroyed is killed silently (no completion callback) and never touches the freed object. A value tween
//   without a target cannot know what its setter captured: it runs until it ends or is killed.
// - Handles (Tween, TweenSequence) name a slot and its generation: once the tween completes or is
//   killed they read inactive, and every call on them does nothing. They must not outlive the
//   Tweens service (the engine).
// - Storage: pooled slots in fixed-size blocks, reused after a tween ends; steady-state frames
//   allocate nothing. Creating a tween may allocate (callbacks, first use of a slot).
// - Callbacks may create, kill or complete any tween, including the one that is calling. Tweens
//   created during an update first advance in the next frame.
// - Sequences own the tweens put into them: those are no longer advanced on their own, and are
//   placed on the sequence's timeline by Append (after everything so far), Join (with the last
//   one placed), Insert (at a time). Configure a tween fully before putting it into a sequence;
//   endless loops inside a sequence play once, speed-based timing does not apply there.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/color.h"
#include "platform/curve.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace garrison {

class Tweens;
class Entity;

enum class LoopType : std::uint8_t {
  Restart,  // every loop plays from the start to the goal
  Yoyo,     // every second loop plays back from the goal to the start
};

enum class RotateMode : std::uint8_t {
  Fast,       // along the shortest arc to the goal rotation
  Beyond360,  // the Euler angles themselves move, so a goal of 350 or 720 degrees turns that far
};

enum class Axis : std::uint8_t { X, Y, Z };

struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a tween
  friend bool operator==(TweenId, TweenId) = default;
};

// Shared fluent options of tweens and sequences. Every setter returns the handle so calls chain;
// on an inactive handle they do nothing.
template <class Self>
class BasicTween {
 public:
  BasicTween() = default;

  // The tween still exists (waiting, playing or paused).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  TweenId Id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

  Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // Progress follows the curve, read over its keyed time range (usually 0..1 to 0..1).
  Self& SetEase(const AnimationCurve& curve);
  Self& SetDelay(float seconds);
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetRelative(bool relative = true);
  Self& SetSpeedBased(bool speed_based = true);
  // Advance by real (unscaled) time, so a time scale of 0 does not stop it.
  Self& SetRealTime(bool real_time = true);
  // Multiplies this tween's delta time (2 = twice as fast).
  Self& SetTimeScale(float scale);
  // Ties the tween to an object: killed with it, found by Kill(target).
  Self& SetTarget(ObjectId target);
  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);

  void Pause();
  void Play();
  // Stops the tween; with `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween: to the end of its current loop) and completes.
  void Complete();

 protected:
  BasicTween(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}
  Self& self() { return static_cast<Self&>(*this); }
  Tweens* owner_ = nullptr;
  TweenId id_;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;

 private:
  friend class Tweens;
  template <class>
  friend class BasicTween;
  friend class TweenSequence;
  Tween(Tweens* owner, TweenId id) : BasicTween(owner, id) {}
};

class TweenSequence : public BasicTween<TweenSequence> {
 public:
  TweenSequence() = default;
  operator Tween() const { return Tween(owner_, id_); }

  TweenSequence& Append(const Tween& tween);
  TweenSequence& Join(const Tween& tween);
  TweenSequence& Insert(float at, const Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  TweenSequence& InsertCallback(float at, std::function<void()> callback);
  // Length of one loop of the timeline.
  float Duration() const;

 private:
  friend class Tweens;
  TweenSequence(Tweens* owner, TweenId id) : BasicTween(owner, id) {}
};

class Tweens final : public EngineService {
 public:
  // Without an engine (tools and tests of plain values).
  Tweens();
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Entity tweens (target: the entity) ---------------------------------------------------------
  Tween Move(Entity& entity, glm::vec3 to, float duration);
  Tween MoveAxis(Entity& entity, Axis axis, float to, float duration);
  Tween MoveLocal(Entity& entity, glm::vec3 to, float duration);
  Tween MoveLocalAxis(Entity& entity, Axis axis, float to, float duration);
  Tween Scale(Entity& entity, glm::vec3 to, float duration);
  Tween Scale(Entity& entity, float to, float duration) { return Scale(entity, glm::vec3(to), duration); }
  // To world / local Euler angles in degrees. Relative rotations always turn by the full angles.
  Tween Rotate(Entity& entity, glm::vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween RotateLocal(Entity& entity, glm::vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
  // Turns to face a world point (chosen when the tween starts).
  Tween LookAt(Entity& entity, glm::vec3 point, float duration, glm::vec3 up = {0.0f, 1.0f, 0.0f});
  // World position to `to` in `jumps` hops of height `power` above the straight line.
  Tween Jump(Entity& entity, glm::vec3 to, float power, int jumps, float duration);
  // Local scale kicks by `punch` and springs back: `vibrato` oscillations per second, with
  // `elasticity` (0..1) the share of each swing that goes past the rest scale.
  Tween PunchScale(Entity& entity, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
  // Local rotation shakes by up to `strength` degrees per axis, `vibrato` shakes per second,
  // `randomness` (0..180 degrees) how far each shake strays from the last one's opposite.
  Tween ShakeRotation(Entity& entity, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fade_out = true);

  // Values through a getter and a setter ------------------------------------------------------
  Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  Tween ToVec3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
               float duration);
  Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
  // A number from `from` to `to`, handed to `on_value` on every update.
  Tween Value(float from, float to, float duration, std::function<void(float)> on_value);

  TweenSequence Sequence();
  // Runs `callback` after `seconds` of game time (real time with `real_time`). Kill the returned
  // tween to cancel it; SetTarget ties it to an object: Kill(target) cancels it, and it never runs
  // once the target is destroyed.
  Tween DelayedCall(float seconds, std::function<void()> callback, bool real_time = false);

  // Control by target ---------------------------------------------------------------------------
  // Kills the tweens of `target` (also the ones inside sequences); with `complete` each first
  // jumps to its end and completes. Returns how many were found.
  int Kill(ObjectId target, bool complete = false);
  int Kill(const Object& target, bool complete = false) { return Kill(target.Id(), complete); }
  int Complete(ObjectId target) { return Kill(target, true); }
  void KillAll(bool complete = false);
  bool IsTweening(ObjectId target) const;
  // Tweens that exist outside sequences (sequences count once).
  std::size_t ActiveCount() const;

  // Ease of tweens created from now on (sequences start linear).
  void SetDefaultEase(Ease ease) { default_ease_ = ease; }

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  template <class>
  friend class BasicTween;
  friend class TweenSequence;
  struct Impl;

  // Handle operations.
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  void SetEase(TweenId id, Ease ease, float overshoot);
  void SetEase(TweenId id, const AnimationCurve& curve);
  void SetDelay(TweenId id, float seconds);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetRelative(TweenId id, bool relative);
  void SetSpeedBased(TweenId id, bool speed_based);
  void SetRealTime(TweenId id, bool real_time);
  void SetTimeScale(TweenId id, float scale);
  void SetTarget(TweenId id, ObjectId target);
  void SetOnStart(TweenId id, std::function<void()> callback);
  void SetOnUpdate(TweenId id, std::function<void()> callback);
  void SetOnComplete(TweenId id, std::function<void()> callback);
  void SetPaused(TweenId id, bool paused);
  void Kill(TweenId id, bool complete);
  void Complete(TweenId id);
  void SequenceInsert(TweenId sequence, TweenId child, float at, int placement);
  void SequenceInterval(TweenId sequence, float seconds, bool prepend);
  void SequenceCallback(TweenId sequence, std::function<void()> callback, float at, bool append);
  float SequenceDuration(TweenId sequence) const;

  Ease default_ease_ = Ease::OutQuad;
  std::unique_ptr<Impl> impl_;
};

// ---- BasicTween -------------------------------------------------------------------------------

template <class Self>
bool BasicTween<Self>::IsActive() const {
  return owner_ && owner_->IsActive(id_);
}
template <class Self>
bool BasicTween<Self>::IsPlaying() const {
  return owner_ && owner_->IsPlaying(id_);
}
template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float overshoot) {
  if (owner_) owner_->SetEase(id_, ease, overshoot);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetEase(const AnimationCurve& curve) {
  if (owner_) owner_->SetEase(id_, curve);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
  if (owner_) owner_->SetDelay(id_, seconds);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
  if (owner_) owner_->SetLoops(id_, loops, type);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
  if (owner_) owner_->SetRelative(id_, relative);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetSpeedBased(bool speed_based) {
  if (owner_) owner_->SetSpeedBased(id_, speed_based);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetRealTime(bool real_time) {
  if (owner_) owner_->SetRealTime(id_, real_time);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetTimeScale(float scale) {
  if (owner_) owner_->SetTimeScale(id_, scale);
  return self();
}
template <class Self>
Self& BasicTween<Self>::SetTarget(ObjectId target) {
  if (owner_) owner_->SetTarget(id_, target);
  return self();
}
template <class Self>
Self& BasicTween<Self>::OnStart(std::function<void()> callback) {
  if (owner_) owner_->SetOnStart(id_, std::move(callback));
  return self();
}
template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> callback) {
  if (owner_) owner_->SetOnUpdate(id_, std::move(callback));
  return self();
}
template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> callback) {
  if (owner_) owner_->SetOnComplete(id_, std::move(callback));
  return self();
}
template <class Self>
void BasicTween<Self>::Pause() {
  if (owner_) owner_->SetPaused(id_, true);
}
template <class Self>
void BasicTween<Self>::Play() {
  if (owner_) owner_->SetPaused(id_, false);
}
template <class Self>
void BasicTween<Self>::Kill(bool complete) {
  if (owner_) owner_->Kill(id_, complete);
}
template <class Self>
void BasicTween<Self>::Complete() {
  if (owner_) owner_->Complete(id_);
}

// ---- TweenSequence ----------------------------------------------------------------------------

inline TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (owner_) owner_->SequenceInsert(id_, tween.id_, 0.0f, 0);
  return *this;
}
inline TweenSequence& TweenSequence::Join(const Tween& tween) {
  if (owner_) owner_->SequenceInsert(id_, tween.id_, 0.0f, 1);
  return *this;
}
inline TweenSequence& TweenSequence::Insert(float at, const Tween& tween) {
  if (owner_) owner_->SequenceInsert(id_, tween.id_, at, 2);
  return *this;
}
inline TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (owner_) owner_->SequenceInterval(id_, seconds, false);
  return *this;
}
inline TweenSequence& TweenSequence::PrependInterval(float seconds) {
  if (owner_) owner_->SequenceInterval(id_, seconds, true);
  return *this;
}
inline TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  if (owner_) owner_->SequenceCallback(id_, std::move(callback), 0.0f, true);
  return *this;
}
inline TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
  if (owner_) owner_->SequenceCallback(id_, std::move(callback), at, false);
  return *this;
}
inline float TweenSequence::Duration() const {
  return owner_ ? owner_->SequenceDuration(id_) : 0.0f;
}

}  // namespace garrison
