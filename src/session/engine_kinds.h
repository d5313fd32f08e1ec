#pragma once
// The host engine's own components that content places: rigid bodies and volumes.

#include "core/kind_registry.h"

namespace garrison::session {

void RegisterEngineKinds(core::KindRegistry& kinds);

}  // namespace garrison::session
