#pragma once
// The weapon's damage row of the upgrade panel: an upgrade row that prices with the weapon
// multiplier, shows the weapon's damage per second, and swaps its buttons for "UPGRADE AT BASE n"
// while a gate blocks the next level.

#include "combat/dps_text.h"
#include "economy/upgradeable_row_ui.h"

namespace garrison::combat {

class WeaponUpgradable : public economy::UpgradeableRowUI {
 public:
  static constexpr const char* UPGRADE_AT_BASE = "UPGRADE AT BASE ";

  // Configuration -------------------------------------------------------------------------------
  Handle<DPSText> DpsText;
  Handle<Entity> UpgradeButtons;
  Handle<garrison::Text> UpgradeLockedText;

  void Describe(FieldVisitor& v) override {
    UpgradeableRowUI::Describe(v);
    v.Field("DpsText", DpsText);
    v.Field("UpgradeButtons", UpgradeButtons);
    v.Field("UpgradeLockedText", UpgradeLockedText);
  }

  int GetCost() override;
  void UpdateUI() override;
};

}  // namespace garrison::combat
