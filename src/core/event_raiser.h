#pragma once
// Raises a game event and/or invokes an action list at a fixed moment of its entity's life, or on
// a key or pointer press. The game event is always raised before the action list runs.

#include "platform/describe.h"
#include "platform/action_list.h"
#include "core/game_event.h"
#include "platform/component.h"
#include "platform/input.h"

namespace garrison::core {

class EventRaiser : public Component {
 public:
  enum class EventType : int {
    Enabled = 0,
    Disabled = 1,
    Destroyed = 2,
    Created = 3,
    FirstTick = 4,
    KeyDown = 5,
    MouseDown = 6,
  };
  friend std::span<const EnumEntry> EnumEntries(EventType) {
    static constexpr EnumEntry names[] = {{"Enabled", 0},   {"Disabled", 1}, {"Destroyed", 2}, {"Created", 3},
                                          {"FirstTick", 4}, {"KeyDown", 5},  {"MouseDown", 6}};
    return names;
  }

  // Configuration -------------------------------------------------------------------------------
  bool InvokeActions = false;  // invoke Actions when raising
  ActionList Actions;
  bool KorvaneEvent = true;  // raise EventToRaise when raising
  GameEvent* EventToRaise = nullptr;
  EventType Type = EventType::Enabled;
  KeyCode Key = KeyCode::None;  // the key watched when Type is KeyDown
  float Delay = 0.0f;           // seconds of real time to wait first, when above 0

  // Raises now, or after Delay (also callable from action lists).
  void RaiseEvent();

  void Describe(FieldVisitor& v) override {
    v.Field("InvokeActions", InvokeActions);
    v.Field("Actions", Actions);
    v.Field("KorvaneEvent", KorvaneEvent);
    v.Field("EventToRaise", EventToRaise);
    v.Field("Type", Type);
    v.Field("Key", Key);
    v.Field("Delay", Delay, Range::AtLeast(0));
    v.Operation("RaiseEvent", &EventRaiser::RaiseEvent);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
  // Watches the key or the pointer (KeyDown and MouseDown types).
  void OnTick() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  static void Raise(bool korvane_event, GameEvent* event, bool invoke_actions, const ActionList& actions);
};

}  // namespace garrison::core
