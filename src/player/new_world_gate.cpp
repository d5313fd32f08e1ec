/*
 * Runs a timed process while the player stands in the trigger. Entering starts it, leaving early
 * stops it and hides the bar, and completion switches on the effects and raises LevelCompleted.
 */
#include "player/new_world_gate.h"

#include "platform/physics.h"
#include "player/player_collider.h"

namespace garrison::player {

namespace {
bool IsPlayer(const Collider& other) {
  return other.GetEntity().GetComponent<PlayerCollider>() != nullptr;
}
}  // namespace

void NewWorldGate::OnTriggerEnter(Collider& other) {
  // The flag outlasts completion, because leaving clears it only while the process is working;
  // that is what keeps a finished gate from starting again.
  if (!IsPlayer(other) || _isTriggered || IsWorking()) return;
  _isTriggered = true;
  StartProcessing();
}

void NewWorldGate::OnTriggerExit(Collider& other) {
  // Out after completion: the gate has done its work for this scene.
  if (!IsPlayer(other) || !IsWorking()) return;
  _isTriggered = false;
  ForceStopProcessing();
  ShowBar(false, 0.0f);
}

void NewWorldGate::OnProcessStart(std::function<void()> onPreparationCompleted) {
  // There is nothing to prepare, so completion of the preparation is reported at once.
  onPreparationCompleted();
  ShowBar(true, 0.0f);
}

void NewWorldGate::OnProcess() {
  if (presentation::ProgressBar* bar = ProcessProgress.Get()) bar->SetProgress(CurrentProcessPercentage);
}

void NewWorldGate::OnProcessEnd() {
  if (presentation::ProgressBar* bar = ProcessProgress.Get()) bar->SetProgress(0.0f);
  if (Entity* effects = FXs.Get()) {
    for (Entity* confetti : effects->Children()) confetti->SetActive(true);
  }
  if (LevelCompleted != nullptr) LevelCompleted->Raise();
}

void NewWorldGate::ShowBar(bool shown, float progress) {
  presentation::ProgressBar* bar = ProcessProgress.Get();
  if (bar == nullptr) return;
  // The progress is set before the bar is activated, so it does not appear with an old fill.
  bar->SetProgress(progress);
  bar->GetEntity().SetActive(shown);
}

}  // namespace garrison::player
