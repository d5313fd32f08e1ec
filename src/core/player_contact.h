#pragma once
// The mark of the player's body on a physical volume. Floor areas (unlock areas, popups, cooldown
// objects, stack areas) react to volumes carrying it and ignore every other one; the player's own
// collider kind derives from it, so areas below the player's code can tell it apart.

#include "platform/component.h"

namespace garrison::core {

class PlayerContact : public Component {};

}  // namespace garrison::core
