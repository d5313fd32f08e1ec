#pragma once
// The states of a boss, by their fixed numbers.

#include <span>
#include <string_view>

#include "platform/describe.h"

namespace garrison::ai {

enum class BossStates { Idle = 0, MeleeAttack = 1, RangeAttack = 2 };

std::string_view StateName(BossStates state);
std::span<const EnumEntry> EnumEntries(BossStates);

}  // namespace garrison::ai
