#pragma once
// Collects the gems of a gem area the player stands in, straight into the gem inventory: one gem
// per cycle, each cycle 10 % shorter than the last while the player stays, polling an empty area.

#include "core/process_core.h"
#include "core/ref_value.h"
#include "economy/inventory_element.h"
#include "economy/stack_area_kinds.h"
#include "platform/describe.h"
#include "platform/object.h"

namespace garrison::economy {

class PlayerGemStackTaker : public core::ProcessCore {
 public:
  static constexpr float CYCLE_SHORTENING = 0.9f;
  static constexpr const char* COLLECT_GEM_EVENT = "player_collect_gem";

  Handle<InventoryElement> InventoryController;  // the gem element
  core::IntRef* CurrentBaseIndex = nullptr;      // the current base level

  void Describe(FieldVisitor& v) override {
    v.Field("ProcessingDuration", ProcessingDuration, Range::AtLeast(0.001));
    v.Field("InventoryController", InventoryController);
    v.Field("CurrentBaseIndex", CurrentBaseIndex);
    v.Operation("StopTaking", &PlayerGemStackTaker::StopTaking);
  }

  void OnCreated() override;
  void OnDisabled() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void StopTaking();
  GemDeliveryArea* CurrentArea() const { return _currentArea.Get(); }

 protected:
  void OnProcessStart(std::function<void()> onPreparationCompleted) override { onPreparationCompleted(); }
  void OnProcess() override {}
  void OnProcessEnd() override;

 private:
  Handle<GemDeliveryArea> _currentArea;
  float _defaultProcessingDuration = 3.0f;
};

}  // namespace garrison::economy
