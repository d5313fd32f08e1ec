#pragma once
// The host engine's own component and asset kinds that content places directly: bodies,
// colliders, animators, virtual cameras, particle effects, trails and the interface.

#include "core/kind_registry.h"

namespace garrison::session {

void RegisterEngineKinds(core::KindRegistry& kinds);

}  // namespace garrison::session
