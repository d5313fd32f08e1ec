#pragma once
// The presentation subsystem's kinds: progress bars and colour theming.

#include "core/kind_registry.h"

namespace garrison::presentation {

void RegisterPresentationKinds(core::KindRegistry& kinds);

}  // namespace garrison::presentation
