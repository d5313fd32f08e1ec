#pragma once
// Every kind of the game, one registration unit per subsystem, in the order the subsystems build
// on one another.

#include "core/kind_registry.h"

namespace garrison::session {

// Built once for the process; the same kinds serve every game.
const core::KindRegistry& GameKinds();

}  // namespace garrison::session
