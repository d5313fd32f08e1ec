#pragma once
// The fixed numbers of the chain of bases: five bases make a world, each world is its own scene,
// and the first world scene has scene index 3.

namespace garrison {
class SaveStore;
}

namespace garrison::progression {

inline constexpr int BASES_PER_WORLD = 5;
inline constexpr int FIRST_WORLD_SCENE_INDEX = 3;
inline constexpr const char* CURRENT_BASE_LEVEL_SAVE_KEY = "Current_Base_Level";

// (a mod b) in 0..b-1, also for a negative a (a saved level of 0 or less must not index backwards).
inline constexpr int PositiveModulo(int a, int b) {
  return ((a % b) + b) % b;
}
// floor(a / b) for b > 0.
inline constexpr int FloorDivide(int a, int b) {
  return (a - PositiveModulo(a, b)) / b;
}

// World number of a base level, counted from 0.
inline constexpr int WorldOfBaseLevel(int level) {
  return FloorDivide(level - 1, BASES_PER_WORLD);
}
// Scene index of the world that holds a base level: floor((level - 1) / 5) + 3.
inline constexpr int SceneIndexOfBaseLevel(int level) {
  return WorldOfBaseLevel(level) + FIRST_WORLD_SCENE_INDEX;
}
// Position of a base inside its world, counted from 0: (level - 1) mod 5.
inline constexpr int PositionInWorld(int level) {
  return PositiveModulo(level - 1, BASES_PER_WORLD);
}

// The saved "Current_Base_Level" (1 when nothing is saved). Base levels start at 1, so a saved 0
// or a negative number can only come from a damaged save: it reads as 1, with a development-log
// warning, instead of opening the transition scene (level 0 would map to scene 2) forever.
int SavedBaseLevel(const SaveStore& store);

}  // namespace garrison::progression
