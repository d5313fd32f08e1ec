#pragma once
// The kinds of the unlock areas, popups, unlock rows and cooldown objects.

#include "core/kind_registry.h"

namespace garrison::economy {

void RegisterUnlockKinds(core::KindRegistry& kinds);

}  // namespace garrison::economy
