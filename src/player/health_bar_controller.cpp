/*
 * Shows the player's health as a number and a filled share, places the bar above the player, and
 * hides it on request. The controller polls the health every frame, while the follower only moves
 * the rectangle.
 */
#include "player/health_bar_controller.h"

#include <charconv>

#include "platform/entity.h"
#include "player/player_health.h"

namespace garrison::player {

std::string HealthLabel(float health) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the returned end.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, health);
  if (error != std::errc{}) return "0";
  return std::string(buffer, end);
}

// The component is cached once found; while the handle is empty, each call searches again through
// the shared player reference.
PlayerHealth* HealthBarController::FindHealth() {
  if (_playerHealth.Get() == nullptr && Player != nullptr) {
    if (Entity* player = Player->Value().Get())
      _playerHealth = Handle<PlayerHealth>(player->GetComponent<PlayerHealth>());
  }
  return _playerHealth.Get();
}

void HealthBarController::OnFirstTick() {
  FindHealth();
  ChangeHealthBar();
}

void HealthBarController::ChangeHealthBar() {
  // The player of a scene being built may not be there yet: it is looked for again next frame.
  const PlayerHealth* health = FindHealth();
  if (health == nullptr) return;
  if (Text* text = HealthText.Get()) text->text = HealthLabel(health->CurrentHealth());
  const float max = health->GetMaxHealth();
  // 50 of 80 gives 0.625; a maximum of zero shows an empty bar instead of dividing by zero.
  if (presentation::ProgressBar* bar = HealthBar.Get())
    bar->SetProgress(max > 0.0f ? health->CurrentHealth() / max : 0.0f);
}

void PlayerHealthBarFollower::OnTick() {
  const Entity* player = Player != nullptr ? Player->Value().Get() : nullptr;
  const Camera* camera = UiCamera.Get();
  RectTransform* bar = HealthBar.Get();
  if (player == nullptr || camera == nullptr || bar == nullptr) return;
  const glm::vec3 screen =
      camera->WorldToScreenPoint(player->Position() + glm::vec3(0.0f, HEIGHT_ABOVE_PLAYER, 0.0f));
  bar->anchored_position = {screen.x, screen.y};
}

void PlayerHealthBarDisable::DisableHealthBar() {
  HealthBarController* bar = HealthBar.Get();
  if (bar != nullptr && bar->GetEntity().ActiveSelf()) bar->GetEntity().SetActive(false);
}

}  // namespace garrison::player
