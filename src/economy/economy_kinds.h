#pragma once
// The economy's kinds: resources and the inventory, upgradables and their rows.

#include "core/kind_registry.h"

namespace garrison::economy {

void RegisterEconomyKinds(core::KindRegistry& kinds);

}  // namespace garrison::economy
