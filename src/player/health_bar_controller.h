#pragma once
// The health bar over the player's head: the bar shows the share of health left and the label the
// number itself, refreshed every frame; the bar is hidden again once the player is back at full
// health inside the walls.

#include <string>

#include "core/ref_value.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"
#include "presentation/progress_bar.h"

namespace garrison::player {

class PlayerHealth;

// A health the way the label shows it: the shortest decimal that reads back as the same number
// ("100", "87.5").
std::string HealthLabel(float health);

class HealthBarController : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<presentation::ProgressBar> HealthBar;
  core::TransformRef* Player = nullptr;
  Handle<Text> HealthText;

  void Describe(FieldVisitor& v) override {
    v.Field("HealthBar", HealthBar);
    v.Field("Player", Player);
    v.Field("HealthText", HealthText);
    v.Operation("ChangeHealthBar", &HealthBarController::ChangeHealthBar);
  }

  void ChangeHealthBar();

  void OnFirstTick() override;
  void OnTick() override { ChangeHealthBar(); }

 private:
  PlayerHealth* FindHealth();

  Handle<PlayerHealth> _playerHealth;
};

// Keeps the bar over the player's head: every frame its rectangle goes to the screen point of the
// spot two units above the player, as the interface camera sees it.
class PlayerHealthBarFollower : public Component {
 public:
  static constexpr float HEIGHT_ABOVE_PLAYER = 2.0f;

  core::TransformRef* Player = nullptr;
  Handle<Camera> UiCamera;
  Handle<RectTransform> HealthBar;

  void Describe(FieldVisitor& v) override {
    v.Field("Player", Player);
    v.Field("UiCamera", UiCamera);
    v.Field("HealthBar", HealthBar);
  }

  void OnTick() override;
};

// Hides the bar (wired to the "full health inside" event).
class PlayerHealthBarDisable : public Component {
 public:
  Handle<HealthBarController> HealthBar;

  void Describe(FieldVisitor& v) override {
    v.Field("HealthBar", HealthBar);
    v.Operation("DisableHealthBar", &PlayerHealthBarDisable::DisableHealthBar);
  }

  void DisableHealthBar();
};

}  // namespace garrison::player
