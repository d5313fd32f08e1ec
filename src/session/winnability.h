#pragma once
// Whether each base of the authored worlds can be won from a fresh save of its level, checked
// when the content loads; each problem names the base that fails and why:
// - a base has an enemy spawner, with enemies to spawn and points to spawn them at, and a boss
//   (a BossHealth of the base's level) that guards the way on;
// - its money-priced areas cost together no more than its waves yield in WIN_TIME_BUDGET_SECONDS:
//   enemies spawned in that time (the spawner's action and rest phases) × the banknotes each drops
//   (ENEMY_BANKNOTE_DROP_COUNT) × a banknote's value (BANKNOTE_VALUE), both at their defaults;
// - no area is a dead end: each unlocks real content (its unlocked objects hold a component), no
//   two share one unlock record, and an area priced in gems — no base yields gems of its own yet —
//   does not guard further areas.

#include "game_content.h"
#include "json_reader.h"

namespace garrison::session {

// The game time in which a player should have bought every area of a base.
inline constexpr double WIN_TIME_BUDGET_SECONDS = 15.0 * 60.0;

void CheckWinnability(const content::GameContent& content, content::ContentErrors& errors);

}  // namespace garrison::session
