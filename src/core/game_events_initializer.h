#pragma once
// Marker component of the start-up content; it has no fields or behaviour.

#include "platform/component.h"

namespace garrison::core {

class GameEventsInitializer : public Component {};

}  // namespace garrison::core
