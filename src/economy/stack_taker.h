#pragma once
// Pulls items, one per cycle, from the pickup area it stands in into its own stack. A full stack
// stays idle until it enters an area again.

#include "core/process_core.h"
#include "economy/pickup_area.h"
#include "economy/stack_area.h"
#include "platform/describe.h"
#include "platform/object.h"

namespace garrison::economy {

class StackTaker : public core::ProcessCore {
 public:
  Handle<StackArea> StackController;  // its own stack

  void Describe(FieldVisitor& v) override {
    v.Field("ProcessingDuration", ProcessingDuration, Range::AtLeast(0.001));
    v.Field("StackController", StackController);
    v.Operation("StartTaking", &StackTaker::StartTaking);
    v.Operation("StopTaking", &StackTaker::StopTaking);
  }

  void StartTaking();
  void StopTaking();
  PickupArea* CurrentArea() const { return _currentArea.Get(); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisabled() override;

 protected:
  // After every cycle.
  virtual void AfterCycle() {}

  void OnProcessStart(std::function<void()> onPreparationCompleted) override { onPreparationCompleted(); }
  void OnProcess() override {}
  void OnProcessEnd() override;

 private:
  Handle<PickupArea> _currentArea;
};

// The player's taker: a pickup sound after every cycle.
class PlayerStackTaker : public StackTaker {
 protected:
  void AfterCycle() override;
};

// A carry worker's taker: the same as the general one.
class CarryWorkerStackTaker : public StackTaker {};

}  // namespace garrison::economy
