#pragma once
// Tuning given base level by base level (an enemy's health, a boss's melee damage): entry i serves
// base level i + 1, the last entry every later level, and levels below 1 take the first.

#include <algorithm>
#include <cstddef>

namespace garrison::core {

// The entry of a non-empty list of `list_size` entries that serves `base_level`.
inline std::size_t LevelListIndex(int base_level, std::size_t list_size) {
  const std::size_t wanted = base_level <= 1 ? 0 : static_cast<std::size_t>(base_level - 1);
  return std::min(wanted, list_size - 1);
}

}  // namespace garrison::core
