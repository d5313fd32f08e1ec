#pragma once
// The per-base-level health and damage lists of one enemy kind. The remote configuration replaces
// them at start-up for the rest of the run; the enemy kind's tuning asset derives from this so that
// the remote configuration can reach the lists without knowing the enemy code.
// Entry i serves base level i + 1; the last entry serves every later level.

#include <vector>

#include "platform/describe.h"
#include "core/asset_registry.h"

namespace garrison::core {

class EnemyStatLists : public Asset {
 public:
  std::vector<int> Healths;        // maximum health by base level
  std::vector<int> AttackDamages;  // melee damage by base level

  void Describe(FieldVisitor& v) override {
    v.Field("Healths", Healths, Range::AtLeast(0));
    v.Field("AttackDamages", AttackDamages, Range::AtLeast(0));
  }
};

}  // namespace garrison::core
