/*
 * The first tick reads the saved base level and starts a sequence that loads its world scene,
 * while OnTick adds up the waiting time. The sequence checks the load and that timer once a frame
 * and holds the scene back until both are ready.
 */
#include "progression/loading_screen.h"

#include <string>

#include "platform/dev_log.h"
#include "platform/save_store.h"
#include "progression/base_progression.h"

namespace garrison::progression {

void LoadingScreen::OnFirstTick() {
  _currentBaseIndex = SavedBaseLevel(GetEngine().Get<SaveStore>());
  Activate();
}

void LoadingScreen::Activate() {
  _isRunning = true;
  StartSequence(LoadingCo());
}

void LoadingScreen::OnTick() {
  if (_isRunning) _waitTimer += GetEngine().DeltaTime();
}

Sequence LoadingScreen::LoadingCo() {
  co_await WaitNextFrame();
  Engine& engine = GetEngine();
  // Base 7, for example, gives floor(6 / 5) + 3 = scene 4.
  const int scene = SceneIndexOfBaseLevel(_currentBaseIndex);
  if (!engine.HasScene(scene)) {
    // A saved level beyond the authored worlds: stay on the loading screen rather than load
    // nothing, and say why.
    DevLog::Error("No world scene " + std::to_string(scene) + " for base level " +
                  std::to_string(_currentBaseIndex));
    co_return;
  }
  _load = engine.LoadSceneAsync(scene);
  _load->may_activate = false;
  while (!_load->IsDone()) {
    // Both conditions must hold: a load that reaches 0.9 after half a second still waits until the
    // timer reaches MinWaitTime.
    if (_load->Progress() >= 0.9f && _waitTimer >= MinWaitTime) _load->may_activate = true;
    co_await WaitNextFrame();
  }
}

}  // namespace garrison::progression
