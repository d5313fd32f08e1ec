/*
 * Tracks a component's life from creation through enabling and disabling, and passes sequence
 * requests on to the engine. Hooks run only while the entity is active in its hierarchy, and
 * created_ and running_ keep them from being repeated.
 */
#include "platform/component.h"

#include <atomic>

#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {

std::uint32_t NextComponentKind() {
  static std::atomic<std::uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Component::~Component() = default;

Engine& Component::GetEngine() const {
  GARRISON_ASSERT(entity_, "a component asked for its engine before it was added to an entity");
  return entity_->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && entity_ && entity_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even when no hook may run yet; the engine reads it when it activates the
  // entity.
  if (!entity_ || !entity_->ActiveInHierarchy() || !created_ || destroy_pending_) return;
  if (enabled && !running_) {
    RunEnabled();
  } else if (!enabled && running_) {
    RunDisabled();
  }
}

void Component::RunCreated() {
  if (created_) return;
  created_ = true;
  OnCreated();
}

void Component::RunEnabled() {
  // The state changes before the hook, so a SetEnabled(false) made inside OnEnabled finds the
  // component running and stops it properly.
  running_ = true;
  GetEngine().OnComponentRunning(*this);
  OnEnabled();
}

void Component::RunDisabled() {
  running_ = false;
  GetEngine().OnComponentStopped(*this);
  OnDisabled();
}

std::uint64_t Component::StartSequence(Sequence sequence) {
  return GetEngine().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(std::uint64_t id) {
  GetEngine().StopSequence(id);
}

void Component::StopAllSequences() {
  if (sequence_count_ > 0) GetEngine().StopSequencesOf(*this);
}

}  // namespace garrison
