#pragma once
// Brings the saved state of the weapons' damage upgrades and unlock records in on its first tick,
// before the weapon panel reads them.

#include <vector>

#include "economy/unlockable_so.h"
#include "economy/upgradable_so.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::combat {

class WeaponDataLoader : public Component {
 public:
  std::vector<economy::UpgradableSo*> WeaponUpgrades;
  std::vector<economy::UnlockableSo*> WeaponUnlocks;

  void Describe(FieldVisitor& v) override {
    v.Field("WeaponUpgrades", WeaponUpgrades);
    v.Field("WeaponUnlocks", WeaponUnlocks);
  }

  void OnFirstTick() override;
};

}  // namespace garrison::combat
