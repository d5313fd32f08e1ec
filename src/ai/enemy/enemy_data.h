#pragma once
// The tuning of one enemy kind (basic, tiny, troll), shared by every enemy of that kind. The
// per-level health and damage lists come from the remote configuration at start-up.

#include <vector>

#include "core/enemy_stat_lists.h"
#include "core/ref_value.h"
#include "platform/describe.h"

namespace garrison::ai {

class EnemyData final : public core::EnemyStatLists {
 public:
  float WalkSpeed = 5.0f;             // units per second on a path to the base
  float RunSpeed = 5.0f;              // units per second while chasing; twice that while lured
  float RotationSpeed = 25.0f;        // turning rate factor on a path
  float StopDistance = 0.35f;         // waypoint arrival, against squared horizontal distances
  core::IntRef* BaseLevel = nullptr;  // the current base level, from 1
  float DetectRadius = 5.0f;
  float AttackRadius = 0.2f;      // melee reach beyond the 0.45 probe
  float BaseAttackRadius = 1.5f;  // reach of a hit that lands while walking to the base
  float AttackDuration = 0.45f;   // seconds; the hit is tested halfway
  float AttackCooldown = 2.0f;    // seconds after a strike before the next
  int WalkAnimationCount = 0;
  int HitAnimationCount = 0;
  int DeathAnimationCount = 0;

  // The entry of AttackDamages for the current level; written by every enemy's level refresh.
  float CurrentAttackDamage = 0.0f;

  // Which entry of a level list serves the current base level: the last one past the list's end,
  // the first one for a level below 1 (a corrupt save must not index before the list).
  std::size_t LevelEntry(std::size_t list_size) const;
  int LevelHealth() const;
  int LevelDamage() const;

  void Describe(FieldVisitor& v) override;
};

}  // namespace garrison::ai
