#pragma once
// The services subsystem's kinds: ads and analytics hooks, the settings switches, and the game's
// sounds, music and haptics.

#include "core/kind_registry.h"

namespace garrison::services {

void RegisterServicesKinds(core::KindRegistry& kinds);

}  // namespace garrison::services
