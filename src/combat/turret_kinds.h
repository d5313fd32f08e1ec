#pragma once
// The turrets' kinds, and the seated player's control of them, in one registration unit.

#include "core/kind_registry.h"

namespace garrison::combat {

void RegisterTurretKinds(core::KindRegistry& kinds);

}  // namespace garrison::combat
