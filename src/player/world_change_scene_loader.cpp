/*
 * Reads the saved base level on the first tick, then runs a coroutine that loads the matching
 * scene in the background with activation held back. OnTick advances the timer that the coroutine
 * polls, so both must keep running for the minimum wait to end.
 */
#include "player/world_change_scene_loader.h"

#include <string>

#include "platform/dev_log.h"
#include "platform/save_store.h"
#include "progression/base_progression.h"

namespace garrison::player {

void WorldChangeSceneLoader::OnFirstTick() {
  _currentBaseIndex = progression::SavedBaseLevel(GetEngine().Get<SaveStore>());
  Activate();
}

void WorldChangeSceneLoader::Activate() {
  // Two loads of one scene would race for the activation.
  if (_isRunning) return;
  _isRunning = true;
  StartSequence(LoadingCo());
}

void WorldChangeSceneLoader::OnTick() {
  if (_isRunning) _waitTimer += GetEngine().DeltaTime();
}

Sequence WorldChangeSceneLoader::LoadingCo() {
  co_await WaitNextFrame();
  Engine& engine = GetEngine();
  const int scene = progression::SceneIndexOfBaseLevel(_currentBaseIndex);
  if (!engine.HasScene(scene)) {
    DevLog::Error("No world scene " + std::to_string(scene) + " for base level " +
                  std::to_string(_currentBaseIndex) + ": the transition screen stays");
    co_return;
  }
  _load = engine.LoadSceneAsync(scene);
  // Held back before the first wait, so the world cannot appear while the loop below still counts.
  _load->may_activate = false;
  // Progress and time must both suffice: at 0.95 after 2 of 3 seconds it keeps waiting.
  while (!_load->IsDone() && !(_load->Progress() >= 0.9f && _waitTimer >= MinWaitTime))
    co_await WaitNextFrame();
  co_await WaitRealSeconds(BEFORE_ACTIVATION);
  _load->may_activate = true;
}

}  // namespace garrison::player
