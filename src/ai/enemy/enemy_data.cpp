#include "ai/enemy/enemy_data.h"

#include "core/level_list.h"

namespace garrison::ai {

std::size_t EnemyData::LevelEntry(std::size_t list_size) const {
  return core::LevelListIndex(BaseLevel ? BaseLevel->Value() : 1, list_size);
}

int EnemyData::LevelHealth() const {
  // An empty list cannot come from content (it is refused there) nor from the remote lists; a
  // unit that still meets one lives with 1 rather than being born dead.
  return Healths.empty() ? 1 : Healths[LevelEntry(Healths.size())];
}

int EnemyData::LevelDamage() const {
  return AttackDamages.empty() ? 0 : AttackDamages[LevelEntry(AttackDamages.size())];
}

void EnemyData::Describe(FieldVisitor& v) {
  v.Field("WalkSpeed", WalkSpeed, Range::AtLeast(0));
  v.Field("RunSpeed", RunSpeed, Range::AtLeast(0));
  v.Field("RotationSpeed", RotationSpeed, Range::AtLeast(0));
  v.Field("StopDistance", StopDistance, Range::Above(0));
  v.Field("BaseLevel", BaseLevel);
  // An enemy with no health is born dead and never leaves the alive count.
  v.Field("Healths", Healths, Range::AtLeast(1));
  v.Field("AttackDamages", AttackDamages, Range::AtLeast(0));
  v.Field("DetectRadius", DetectRadius, Range::AtLeast(0));
  v.Field("AttackRadius", AttackRadius, Range::AtLeast(0));
  v.Field("BaseAttackRadius", BaseAttackRadius, Range::AtLeast(0));
  v.Field("AttackDuration", AttackDuration, Range::AtLeast(0));
  v.Field("AttackCooldown", AttackCooldown, Range::AtLeast(0));
  v.Field("WalkAnimationCount", WalkAnimationCount, Range::AtLeast(0));
  v.Field("HitAnimationCount", HitAnimationCount, Range::AtLeast(0));
  v.Field("DeathAnimationCount", DeathAnimationCount, Range::AtLeast(0));
}

}  // namespace garrison::ai
