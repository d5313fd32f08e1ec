#pragma once
// The services' kinds: the settings switches, and the game's sounds, music and haptics.

#include "core/kind_registry.h"

namespace garrison::services {

void RegisterServicesKinds(core::KindRegistry& kinds);

}  // namespace garrison::services
