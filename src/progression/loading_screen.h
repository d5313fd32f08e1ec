#pragma once
// The start-up scene's loading screen: opens the world scene of the saved base level and keeps
// itself on screen for at least MinWaitTime seconds of game time. Its timer follows the time
// scale, so at time scale 0 it waits for as long as the scale stays 0.

#include <memory>

#include "platform/describe.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/sequence.h"

namespace garrison::progression {

class LoadingScreen : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  float MinWaitTime = 2.0f;  // seconds of game time the screen shows at the least

  void Describe(FieldVisitor& v) override {
    v.Field("MinWaitTime", MinWaitTime, Range::AtLeast(0));
    v.Operation("Activate", &LoadingScreen::Activate);
  }

  void OnFirstTick() override;
  void OnTick() override;
  // Starts loading again with the base index read before (called from authored action lists).
  void Activate();

  // Outputs (for the progress bar) ---------------------------------------------------------------
  bool IsRunning() const { return _isRunning; }
  float WaitTimer() const { return _waitTimer; }
  int CurrentBaseIndex() const { return _currentBaseIndex; }
  // Progress of the scene load, 0..1; 0 before it began.
  float LoadProgress() const { return _load ? _load->Progress() : 0.0f; }

 private:
  Sequence LoadingCo();

  bool _isRunning = false;
  float _waitTimer = 0.0f;
  int _currentBaseIndex = 1;
  std::shared_ptr<AsyncSceneLoad> _load;
};

}  // namespace garrison::progression
