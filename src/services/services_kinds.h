#pragma once
// The services subsystem's kinds: ads and analytics hooks.

#include "core/kind_registry.h"

namespace garrison::services {

void RegisterServicesKinds(core::KindRegistry& kinds);

}  // namespace garrison::services
