#pragma once
// A process that takes a fixed time while something stands in it: a giver handing over one item
// per cycle, a work spot training a civilian, a gate counting down. The derived kind prepares
// (OnProcessStart) and says when the timed part may begin; the timed part then runs for
// ProcessingDuration seconds of game time with a progress update every frame. A forced stop ends
// it without the end events. Starting the next process from OnProcessEnd gives repeating cycles.

#include <cstdint>
#include <functional>

#include "core/callback_list.h"
#include "platform/component.h"
#include "platform/tween.h"

namespace garrison::core {

class ProcessCore : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  float ProcessingDuration = 3.0f;  // seconds of game time the timed part takes

  // Outputs -------------------------------------------------------------------------------------
  CallbackList<> OnProcessEndAction;      // raised when a process completes, never when it is stopped
  float CurrentProcessPercentage = 0.0f;  // progress 0..1 of the running process

  // A process is running (preparing or timed).
  bool IsWorking() const { return _isWorking; }

  // Starts a process unless one is running (which keeps its clock).
  void StartProcessing();
  // Ends the running process at once: progress back to 0, no end events.
  void ForceStopProcessing();

 protected:
  // Prepares; runs `onPreparationCompleted` when the timed part may begin (at once, later, or
  // never, in which case the process stays working at 0 until it is stopped).
  virtual void OnProcessStart(std::function<void()> onPreparationCompleted) = 0;
  // Every progress update of the timed part, after CurrentProcessPercentage was set.
  virtual void OnProcess() = 0;
  // On completion, after OnProcessEndAction.
  virtual void OnProcessEnd() = 0;

 private:
  void StartTimedPart(std::uint64_t process);
  void CompleteProcess();

  bool _isWorking = false;
  Tween _processTween;
  // Counts started processes, so that a preparation calling back after its process was stopped
  // (or calling back twice) cannot start a timed part for a process that no longer runs.
  std::uint64_t process_count_ = 0;
};

}  // namespace garrison::core
