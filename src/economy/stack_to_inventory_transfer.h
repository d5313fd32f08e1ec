#pragma once
// Banks a whole stack into the inventory: the amount is banked at once, then the items fly off
// one after another, ever faster, and go back to their pools.

#include <vector>

#include "economy/inventory_element.h"
#include "economy/resource_object.h"
#include "economy/resource_so.h"
#include "economy/stack_area.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace garrison::economy {

class StackToInventoryTransfer : public Component {
 public:
  // The pause after the first item leaves, how much shorter each next pause gets, and how that
  // step grows: about 0.6 seconds for the first nine items, then the rest leave together.
  static constexpr float FIRST_WAIT = 0.1f;
  static constexpr float FIRST_WAIT_STEP = 0.005f;
  static constexpr float WAIT_STEP_GROWTH = 1.2f;

  Handle<StackArea> StackController;
  ResourceSo* ResourceData = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("StackController", StackController);
    v.Field("ResourceData", ResourceData);
    v.Operation("TransferStacks", &StackToInventoryTransfer::TransferStacks);
  }

  void OnFirstTick() override;
  void OnDisabled() override;

  virtual void TransferStacks();
  virtual int GetResourceValue(const ResourceObject& item) const;

  bool IsTransferring() const { return _isTransferring; }

 protected:
  void BeginTransfer();

 private:
  Sequence Transfer();
  void FinishTransfer();

  bool _isTransferring = false;
  Handle<InventoryElement> _inventoryController;
  std::vector<Handle<ResourceObject>> _inFlight;  // taken and banked, not yet sent off
  std::uint64_t _sequence = 0;
};

// The player's money stack: a banknote is worth the tuned banknote value, and banking buzzes.
class PlayerMoneyStackToInventory : public StackToInventoryTransfer {
 public:
  void TransferStacks() override;
  int GetResourceValue(const ResourceObject& item) const override;
};

// A collector worker's money stack: a banknote is worth the tuned banknote value.
class CollectorWorkerMoneyStackToInventory : public StackToInventoryTransfer {
 public:
  int GetResourceValue(const ResourceObject& item) const override;
};

}  // namespace garrison::economy
