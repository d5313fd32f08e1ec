#pragma once
// Authored key-to-event pairs kept by older content. It does nothing itself: raising on a key press
// is EventRaiser's, with Type KeyDown.

#include "platform/describe.h"
#include "core/game_event.h"
#include "platform/component.h"
#include "platform/input.h"

namespace garrison::core {

class KeyboardEventRaiser : public Component {
 public:
  KeyCode Key = KeyCode::None;
  GameEvent* Event = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("Key", Key);
    v.Field("Event", Event);
  }
};

}  // namespace garrison::core
