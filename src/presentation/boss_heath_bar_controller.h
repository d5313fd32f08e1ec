#pragma once
// The bar over a boss: its remaining health as a fill and a whole number, gone once it is beaten.

#include "ai/boss/boss_health.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"
#include "presentation/progress_bar.h"

namespace garrison::presentation {

class BossHeathBarController : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<ai::BossHealth> BossHealth;
  Handle<presentation::ProgressBar> ProgressBar;
  Handle<Text> HealthText;

  void Describe(FieldVisitor& v) override {
    v.Field("BossHealth", BossHealth);
    v.Field("ProgressBar", ProgressBar);
    v.Field("HealthText", HealthText);
  }

  void Refresh();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstTick() override { Refresh(); }

 private:
  bool _listening = false;
};

}  // namespace garrison::presentation
