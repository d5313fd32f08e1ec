#include "core/value_observer.h"

#include "platform/sequence.h"

namespace garrison::core {
namespace {

Sequence ActivateAtEndOfFrame(bool& is_active) {
  co_await WaitEndOfFrame();
  is_active = true;
}

}  // namespace

void ValueObserver::OnCreated() {
  if (!WaitUntilStart) _isActive = true;
}

void ValueObserver::OnEnabled() {
  if (Reference) Reference->OnValueChanged.Subscribe(this, &ValueObserver::ResponseToValueChange);
  // Deactivated before the end of its first frame, the wait was stopped with the entity; without
  // this the observer would never answer again.
  if (WaitUntilStart && first_tick_done_ && !_isActive) StartSequence(ActivateAtEndOfFrame(_isActive));
}

void ValueObserver::OnDisabled() {
  if (Reference) Reference->OnValueChanged.Unsubscribe(this, &ValueObserver::ResponseToValueChange);
}

void ValueObserver::OnFirstTick() {
  // Writes made while the scene starts up (other components' first ticks and ticks of this frame)
  // are set-up, not changes worth answering.
  first_tick_done_ = true;
  if (WaitUntilStart) StartSequence(ActivateAtEndOfFrame(_isActive));
}

bool ValueObserver::GetComparisonResult() const {
  return CompareReference(Reference, {ResponseIfNumberComparison, CompareToValueBool, CompareToValueFloat,
                                      CompareToValueFloat01, CompareToValueInt});
}

void ValueObserver::ResponseToValueChange() {
  if (!_isActive) return;
  if (ValidateIfComparable() && HasCondition && !GetComparisonResult()) return;
  OnReferenceChanged.Invoke();
}

}  // namespace garrison::core
