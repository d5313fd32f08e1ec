#include "combat/dps_text.h"

#include <cmath>
#include <string>

namespace garrison::combat {

void DPSText::UpdateText() {
  garrison::Text* label = Text.Get();
  if (WeaponSo == nullptr || label == nullptr) return;
  WeaponSo->UpdateWeapon();
  const float dps = WeaponSo->DamagePerSecond();
  // Content keeps the rate above 0, so the figure is finite; a bad one still shows as 0.
  const long long whole = std::isfinite(dps) ? static_cast<long long>(std::floor(dps)) : 0;
  label->text = suffix + std::to_string(whole) + prefix;
}

}  // namespace garrison::combat
