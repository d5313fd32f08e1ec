#pragma once
// The core subsystem's kinds: reference values, game events and the components that react to them.

#include "core/kind_registry.h"

namespace garrison::core {

void RegisterCoreKinds(KindRegistry& kinds);

}  // namespace garrison::core
