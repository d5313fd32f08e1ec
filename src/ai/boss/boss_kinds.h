#pragma once
// The bosses' kinds: the boss unit with its brain, health and animation, its grenade and the
// celebration of its fall.

#include "core/kind_registry.h"

namespace garrison::ai {

// The start of every boss's save key in the game's content ("Boss_1"): the saved health fraction.
inline constexpr const char* BOSS_SAVE_KEY_START = "Boss_";

void RegisterBossKinds(core::KindRegistry& kinds);

}  // namespace garrison::ai
