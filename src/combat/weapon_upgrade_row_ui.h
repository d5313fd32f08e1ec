#pragma once
// What a weapon row of the upgrade panel shows: the damage upgrade it sells, the weapon's icon,
// name and damage per second. The row only holds them; the panel's upgrade row and the DPS label
// do the work.

#include "economy/upgradable_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"

namespace garrison::combat {

class WeaponUpgradeRowUi : public Component {
 public:
  economy::UpgradableSo* UpgradeData = nullptr;
  Handle<Image> Icon;
  Handle<garrison::Text> NameText;
  Handle<garrison::Text> DpsText;

  void Describe(FieldVisitor& v) override {
    v.Field("UpgradeData", UpgradeData);
    v.Field("Icon", Icon);
    v.Field("NameText", NameText);
    v.Field("DpsText", DpsText);
  }
};

}  // namespace garrison::combat
