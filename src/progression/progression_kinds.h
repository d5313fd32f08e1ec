#pragma once
// The progression subsystem's kinds: the chain of bases, the loading screen, the level sequencer.

#include "core/kind_registry.h"

namespace garrison::progression {

void RegisterProgressionKinds(core::KindRegistry& kinds);

}  // namespace garrison::progression
