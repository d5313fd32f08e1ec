#pragma once
// The tuning of one boss kind: its melee damage by base level, how far it senses and swings, and
// the rhythm of its attacks.

#include <cstddef>
#include <vector>

#include "core/ref_value.h"
#include "platform/asset.h"
#include "platform/describe.h"

namespace garrison::ai {

class BossData final : public Asset {
 public:
  core::IntRef* BaseLevel = nullptr;  // the current base level, from 1
  // Melee damage by base level: entry level - 1, the last entry for every higher level.
  std::vector<float> AttackDamages;
  float DetectRadius = 5.0f;
  float MeleeRange = 1.0f;       // this close or closer: a swing; farther: a grenade
  float AttackDuration = 0.45f;  // seconds after the impact before the boss stands idle again
  float AttackCooldown = 2.0f;   // seconds after an attack before the next grenade
  int HitAnimationCount = 1;
  int DeathAnimationCount = 1;
  // Seconds after a swing starts by which the clip's impact event must have come; a missing or
  // renamed event then lands the swing anyway instead of freezing the boss in its melee state.
  float MeleeImpactTimeout = 1.5f;

  // The entry of AttackDamages for the current base level, kept fresh by every enabled boss.
  float CurrentAttackDamage = 0.0f;

  // The entry serving `base_level`: the last past the list's end, the first below level 1 (a
  // corrupt save must not index before the list). Zero damage for an empty list.
  float DamageForLevel(int base_level) const;
  void RefreshCurrentAttackDamage();

  void Describe(FieldVisitor& v) override;
};

}  // namespace garrison::ai
