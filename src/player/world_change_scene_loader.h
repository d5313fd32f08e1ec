#pragma once
// The transition scene between two worlds: loads the world of the saved base level behind the
// black screen, shows itself for at least MinWaitTime seconds (game time), then lets the new world
// in a second later.

#include <memory>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/engine.h"
#include "platform/sequence.h"

namespace garrison::player {

class WorldChangeSceneLoader : public Component {
 public:
  static constexpr float BEFORE_ACTIVATION = 1.0f;  // seconds between "ready" and the new world

  // Configuration -------------------------------------------------------------------------------
  float MinWaitTime = 3.0f;

  void Describe(FieldVisitor& v) override {
    v.Field("MinWaitTime", MinWaitTime, Range::AtLeast(0));
    v.Operation("Activate", &WorldChangeSceneLoader::Activate);
  }

  // Starts loading again; a load already under way goes on alone.
  void Activate();

  bool IsRunning() const { return _isRunning; }
  int CurrentBaseIndex() const { return _currentBaseIndex; }
  float WaitTimer() const { return _waitTimer; }

  void OnFirstTick() override;
  void OnTick() override;

 private:
  Sequence LoadingCo();

  bool _isRunning = false;
  float _waitTimer = 0.0f;
  int _currentBaseIndex = 1;
  std::shared_ptr<AsyncSceneLoad> _load;
};

}  // namespace garrison::player
