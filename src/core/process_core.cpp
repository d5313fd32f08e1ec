#include "core/process_core.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace garrison::core {

void ProcessCore::StartProcessing() {
  if (_isWorking) return;
  _isWorking = true;
  const std::uint64_t process = ++process_count_;
  // The callback may be kept by the derived kind past this component's life: it holds a handle.
  OnProcessStart([self = Handle<ProcessCore>(this), process] {
    if (ProcessCore* core = self.Get()) core->StartTimedPart(process);
  });
}

void ProcessCore::ForceStopProcessing() {
  if (!_isWorking) return;
  _isWorking = false;
  _processTween.Kill();
  _processTween = Tween{};
  CurrentProcessPercentage = 0.0f;
}

void ProcessCore::StartTimedPart(std::uint64_t process) {
  if (!_isWorking || process != process_count_ || _processTween.IsActive()) return;
  // Tied to this component: destroying it kills the tween before it can call back.
  _processTween = GetEngine()
                      .Get<Tweens>()
                      .Value(0.0f, 1.0f, ProcessingDuration,
                             [this](float progress) {
                               CurrentProcessPercentage = progress;
                               OnProcess();
                             })
                      .SetEase(Ease::Linear)
                      .SetTarget(Id())
                      .OnComplete([this] { CompleteProcess(); });
}

void ProcessCore::CompleteProcess() {
  // Let go of the finished tween first: the end events may already start the next process.
  _processTween = Tween{};
  _isWorking = false;
  CurrentProcessPercentage = 0.0f;
  OnProcessEndAction.Invoke();
  OnProcessEnd();
}

}  // namespace garrison::core
