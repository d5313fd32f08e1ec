#pragma once
// The economy's item kinds: resource objects and collectibles, spawners, magnets, pickup areas,
// stacks with their givers, takers and transfers.

#include "core/kind_registry.h"

namespace garrison::economy {

void RegisterEconomyItemKinds(core::KindRegistry& kinds);

}  // namespace garrison::economy
