/*
 * Raises a configured event and runs a list of actions at the one moment that Type selects: a
 * lifecycle step, a key press or a pointer press. Each hook compares Type with its own moment and
 * otherwise does nothing. A match leads through RaiseEvent to Raise, either directly or after a
 * real-time delay.
 */
#include "core/event_raiser.h"

#include "core/real_time_delay.h"
#include "platform/engine.h"

namespace garrison::core {

// Works on its arguments alone, so the delayed call can use it without the component. The event
// comes before the actions, and either part can be switched off separately.
void EventRaiser::Raise(bool korvane_event, GameEvent* event, bool invoke_actions,
                        const ActionList& actions) {
  if (korvane_event && event) event->Raise();
  if (invoke_actions) actions.Invoke();
}

void EventRaiser::RaiseEvent() {
  if (Delay > 0.0f) {
    // Captured now so that the raise still happens when this raiser is gone by then (a raiser on
    // Destroyed with a delay relies on it).
    CallAfterRealSeconds(GetEngine(), Delay,
                         [korvane = KorvaneEvent, event = EventToRaise, invoke = InvokeActions,
                          actions = Actions] { Raise(korvane, event, invoke, actions); });
    return;
  }
  Raise(KorvaneEvent, EventToRaise, InvokeActions, Actions);
}

void EventRaiser::OnCreated() {
  if (Type == EventType::Created) RaiseEvent();
}

void EventRaiser::OnEnabled() {
  if (Type == EventType::Enabled) RaiseEvent();
}

void EventRaiser::OnFirstTick() {
  if (Type == EventType::FirstTick) RaiseEvent();
}

void EventRaiser::OnTick() {
  if (Type == EventType::KeyDown) {
    if (GetEngine().Get<Input>().GetKeyDown(Key)) RaiseEvent();
  } else if (Type == EventType::MouseDown) {
    if (GetEngine().Get<Input>().PointerPressedThisFrame()) RaiseEvent();
  }
}

void EventRaiser::OnDisabled() {
  if (Type == EventType::Disabled) RaiseEvent();
}

void EventRaiser::OnDestroyed() {
  if (Type == EventType::Destroyed) RaiseEvent();
}

}  // namespace garrison::core
