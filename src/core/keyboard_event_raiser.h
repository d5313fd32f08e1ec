#pragma once
// Authored key-to-event pairs kept by older content. It does nothing itself: raising on a key press
// is EventRaiser's, with Type KeyDown.

#include "core/game_event.h"
#include "platform/component.h"
#include "platform/input.h"

namespace garrison::core {

class KeyboardEventRaiser : public Component {
 public:
  KeyCode Key = KeyCode::None;
  GameEvent* Event = nullptr;
};

}  // namespace garrison::core
