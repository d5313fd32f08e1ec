#pragma once
// Hands the items of its own stack, one per cycle, into the delivery area it stands in. A full
// area is retried every 0.25 seconds; leaving the area stops it.

#include <cstdint>

#include "core/process_core.h"
#include "economy/stack_area.h"
#include "economy/stack_area_kinds.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace garrison::economy {

class StackGiver : public core::ProcessCore {
 public:
  // Seconds (game time) between two looks at a full area.
  static constexpr float RETRY_INTERVAL = 0.25f;

  Handle<StackArea> StackController;  // its own stack

  void Describe(FieldVisitor& v) override {
    v.Field("ProcessingDuration", ProcessingDuration, Range::AtLeast(0.001));
    v.Field("StackController", StackController);
    v.Operation("StartGiving", &StackGiver::StartGiving);
    v.Operation("StopGiving", &StackGiver::StopGiving);
  }

  void StartGiving();
  void StopGiving();
  DeliveryArea* CurrentArea() const { return _currentArea.Get(); }
  bool IsWaitingToRetry() const { return _retry != 0; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisabled() override;

 protected:
  // The area of the kind this giver serves carried by `entity`, or null.
  virtual DeliveryArea* AreaOn(const Entity& entity) const;
  // After every cycle, whether or not an item moved.
  virtual void AfterCycle() {}

  void OnProcessStart(std::function<void()> onPreparationCompleted) override { onPreparationCompleted(); }
  void OnProcess() override {}
  void OnProcessEnd() override;

 private:
  Sequence RetryLater();

  Handle<DeliveryArea> _currentArea;
  std::uint64_t _retry = 0;  // the pending retry's sequence; 0 when none
};

// Serves ammunition areas (turret racks) instead of general delivery areas.
class BulletStackGiver : public StackGiver {
 protected:
  DeliveryArea* AreaOn(const Entity& entity) const override;
};

// The player's ammunition giver: a drop sound after every cycle, also when nothing moved.
class PlayerBulletStackGiver : public BulletStackGiver {
 protected:
  void AfterCycle() override;
};

// A carry worker's giver: the same as the general one.
class CarryWorkerStackGiver : public StackGiver {};

}  // namespace garrison::economy
