/*
 * Picks a boss's melee damage from a list by base level, stores it in the asset for its readers,
 * and declares the limits of the tuning values.
 */
#include "ai/boss/boss_data.h"

#include "core/level_list.h"

namespace garrison::ai {

float BossData::DamageForLevel(int base_level) const {
  if (AttackDamages.empty()) return 0.0f;
  // With three entries, level 2 reads index 1, level 7 index 2 and level 0 index 0.
  return AttackDamages[core::LevelListIndex(base_level, AttackDamages.size())];
}

void BossData::RefreshCurrentAttackDamage() {
  // Without a BaseLevel reference the boss hits as at level 1.
  CurrentAttackDamage = DamageForLevel(BaseLevel ? BaseLevel->Value() : 1);
}

void BossData::Describe(FieldVisitor& v) {
  v.Field("BaseLevel", BaseLevel);
  v.Field("AttackDamages", AttackDamages, Range::AtLeast(0));
  v.Require(!AttackDamages.empty(), "AttackDamages",
            "a boss needs a melee damage for at least one base level");
  v.Field("DetectRadius", DetectRadius, Range::AtLeast(0));
  v.Field("MeleeRange", MeleeRange, Range::AtLeast(0));
  v.Field("AttackDuration", AttackDuration, Range::AtLeast(0));
  v.Field("AttackCooldown", AttackCooldown, Range::AtLeast(0));
  v.Field("HitAnimationCount", HitAnimationCount, Range::AtLeast(1));
  v.Field("DeathAnimationCount", DeathAnimationCount, Range::AtLeast(1));
  v.Field("MeleeImpactTimeout", MeleeImpactTimeout, Range::Above(0));
}

}  // namespace garrison::ai
