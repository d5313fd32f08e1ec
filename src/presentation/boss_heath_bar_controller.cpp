/*
 * Mirrors a boss's health into a bar and a text, by having the health's change event call Refresh
 * while this component is enabled. The _listening flag pairs each subscription with one removal.
 */
#include "presentation/boss_heath_bar_controller.h"

#include <cmath>
#include <string>

namespace garrison::presentation {

void BossHeathBarController::OnEnabled() {
  ai::BossHealth* health = BossHealth.Get();
  if (health == nullptr || _listening) return;
  health->OnHealthChanged.Subscribe(this, &BossHeathBarController::Refresh);
  _listening = true;
}

void BossHeathBarController::OnDisabled() {
  if (!_listening) return;
  // Cleared before the lookup, so a boss that is already gone does not block a later subscription.
  _listening = false;
  if (ai::BossHealth* health = BossHealth.Get())
    health->OnHealthChanged.Unsubscribe(this, &BossHeathBarController::Refresh);
}

void BossHeathBarController::Refresh() {
  const ai::BossHealth* health = BossHealth.Get();
  presentation::ProgressBar* bar = ProgressBar.Get();
  if (health == nullptr || bar == nullptr) return;
  const float current = health->CurrentHealth();
  bar->GetEntity().SetActive(current > 0.0f);
  const float maximum = health->GetMaxHealth();
  // 30 of 120 gives 0.25; a maximum of zero shows empty.
  bar->SetProgress(maximum > 0.0f ? current / maximum : 0.0f);
  // Truncated, so 0.6 health reads 0 while the bar is still visible.
  if (Text* text = HealthText.Get()) text->text = std::to_string(static_cast<long long>(std::trunc(current)));
}

}  // namespace garrison::presentation
