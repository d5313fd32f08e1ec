#pragma once
// The combat subsystem's kinds: weapons, projectiles and their data.

#include "core/kind_registry.h"

namespace garrison::combat {

void RegisterCombatKinds(core::KindRegistry& kinds);

}  // namespace garrison::combat
