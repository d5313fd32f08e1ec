#pragma once
// The player subsystem's kinds: movement, animation, hand IK and the camera rig.

#include "core/kind_registry.h"

namespace garrison::player {

void RegisterPlayerKinds(core::KindRegistry& kinds);

}  // namespace garrison::player
