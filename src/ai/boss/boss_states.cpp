/*
 * Keeps the boss states' names and numbers in one table that serves both lookups.
 */
#include "ai/boss/boss_states.h"

#include <array>

namespace garrison::ai {
namespace {

constexpr std::array<EnumEntry, 3> BOSS_STATES{{
    {"Idle", 0},
    {"MeleeAttack", 1},
    {"RangeAttack", 2},
}};

}  // namespace

std::string_view StateName(BossStates state) {
  for (const EnumEntry& entry : BOSS_STATES) {
    if (entry.value == static_cast<int>(state)) return entry.name;
  }
  // Reached only by a number outside the table, such as 3.
  return "Unknown";
}

std::span<const EnumEntry> EnumEntries(BossStates) {
  return BOSS_STATES;
}

}  // namespace garrison::ai
