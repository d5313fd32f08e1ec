#pragma once
// The hostile AI's kinds: the enemy unit and its parts, spawning and the base's gates.

#include "core/kind_registry.h"

namespace garrison::ai {

void RegisterAiKinds(core::KindRegistry& kinds);

}  // namespace garrison::ai
