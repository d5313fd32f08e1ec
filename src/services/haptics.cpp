/*
 * Passes vibration requests and the on flag through to the haptics service, keeping no state here.
 */
#include "services/haptics.h"

#include "platform/haptics_service.h"

namespace garrison::services {

void Haptics::Trigger(Engine& engine, core::HapticTypes type) {
  const int value = static_cast<int>(type);
  // Checked before the cast, so no number outside the list reaches the service; this relies on
  // Selection being the lowest value and HeavyImpact the highest.
  if (value < static_cast<int>(core::HapticTypes::Selection) || value > static_cast<int>(core::HapticTypes::HeavyImpact))
    return;
  // Both lists keep the same numbers for the same names.
  engine.Get<HapticsService>().Play(static_cast<HapticPattern>(value));
}

bool Haptics::IsEnabled(Engine& engine) {
  return engine.Get<HapticsService>().IsEnabled();
}

void Haptics::ToggleHaptics(Engine& engine) {
  HapticsService& service = engine.Get<HapticsService>();
  service.SetEnabled(!service.IsEnabled());
}

}  // namespace garrison::services
