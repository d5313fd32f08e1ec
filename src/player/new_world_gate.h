#pragma once
// The gate a player stands in to complete a level: a few seconds inside it fill its bar, then
// confetti and the level-completed event. Stepping out half-way empties the bar; it completes
// once per scene.

#include <functional>

#include "core/game_event.h"
#include "core/process_core.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "presentation/progress_bar.h"

namespace garrison::player {

class NewWorldGate : public core::ProcessCore {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<presentation::ProgressBar> ProcessProgress;
  core::GameEvent* LevelCompleted = nullptr;
  Handle<Entity> FXs;  // its children are the confetti effects

  void Describe(FieldVisitor& v) override {
    v.Field("ProcessingDuration", ProcessingDuration, Range::AtLeast(0.001));
    v.Field("ProcessProgress", ProcessProgress);
    v.Field("LevelCompleted", LevelCompleted);
    v.Field("FXs", FXs);
  }

  bool IsTriggered() const { return _isTriggered; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnProcessStart(std::function<void()> onPreparationCompleted) override;
  void OnProcess() override;
  void OnProcessEnd() override;

 private:
  void ShowBar(bool shown, float progress);

  bool _isTriggered = false;
};

}  // namespace garrison::player
