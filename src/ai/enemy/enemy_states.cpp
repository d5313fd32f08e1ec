/*
 * Keeps the enemy states' names and numbers in one table, read by both functions here.
 */
#include "ai/enemy/enemy_states.h"

#include <array>

namespace garrison::ai {
namespace {

constexpr std::array<EnumEntry, 6> ENEMY_STATES{{
    {"Idle", 0},
    {"DynamicChasing", 1},
    {"BaseAttack", 2},
    {"Attack", 3},
    {"Lured", 4},
    {"Death", 5},
}};

}  // namespace

std::string_view StateName(EnemyStates state) {
  for (const EnumEntry& entry : ENEMY_STATES) {
    // Matches by number, so each entry's number must equal its enumerator's.
    if (entry.value == static_cast<int>(state)) return entry.name;
  }
  return "Unknown";
}

std::span<const EnumEntry> EnumEntries(EnemyStates) {
  return ENEMY_STATES;
}

}  // namespace garrison::ai
