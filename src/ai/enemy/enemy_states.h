#pragma once
// The states of an enemy, by their fixed numbers.

#include <span>
#include <string_view>

#include "platform/describe.h"

namespace garrison::ai {

enum class EnemyStates { Idle = 0, DynamicChasing = 1, BaseAttack = 2, Attack = 3, Lured = 4, Death = 5 };

std::string_view StateName(EnemyStates state);
std::span<const EnumEntry> EnumEntries(EnemyStates);

}  // namespace garrison::ai
