/*
 * Empties a stack into the inventory in two phases: one pass without pauses takes the items and
 * banks their total, then a timed sequence sends them off. _inFlight holds what is taken but not
 * yet sent, and disabling uses it to clean up. The derived classes change only the value per item
 * and, for the player, add a haptic cue.
 */
#include "economy/stack_to_inventory_transfer.h"

#include "core/remote_manager.h"
#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/resource_object.h"
#include "economy/saturating.h"
#include "economy/stack_area.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/haptics_service.h"

namespace garrison::economy {

void StackToInventoryTransfer::OnFirstTick() {
  _inventoryController = InventoryOwner::GetInventoryElement(ResourceData);
}

void StackToInventoryTransfer::TransferStacks() {
  BeginTransfer();
}

void StackToInventoryTransfer::BeginTransfer() {
  if (_isTransferring) return;
  _isTransferring = true;
  _sequence = StartSequence(Transfer());
  // Nothing runs on an inactive entity: then there is no transfer to wait for.
  if (_sequence == 0) _isTransferring = false;
}

int StackToInventoryTransfer::GetResourceValue(const ResourceObject& item) const {
  return item.ResourceData ? item.ResourceData->Value : 0;
}

Sequence StackToInventoryTransfer::Transfer() {
  StackArea* stack = StackController.Get();
  // Looked up again here in case the first tick found no element or has not run yet.
  if (!_inventoryController) _inventoryController = InventoryOwner::GetInventoryElement(ResourceData);
  const int count = stack ? stack->CountInStack() : 0;
  int total = 0;
  _inFlight.clear();
  for (int i = 0; i < count && stack != nullptr; ++i) {
    ResourceObject* item = stack->GetFromStack();
    if (item == nullptr) continue;
    _inFlight.emplace_back(item);
    total = SaturatingAdd(total, GetResourceValue(*item));
  }
  // Banked before any item flies: a quit during the animation loses nothing.
  if (InventoryElement* element = _inventoryController.Get(); element != nullptr && !_inFlight.empty()) {
    element->AddResource(total);
  }
  float wait = FIRST_WAIT;
  float step = FIRST_WAIT_STEP;
  for (std::size_t i = 0; i < _inFlight.size(); ++i) {
    if (ResourceObject* item = _inFlight[i].Get()) item->MoveToAndDespawn(GetEntity());
    // Released once sent, so switching off during a pause despawns only the items still waiting
    // and not those already flying.
    _inFlight[i].Reset();
    // The pauses run 0.1, 0.095, 0.089, 0.0818 and so on; after the ninth, of about 0.0175, wait
    // falls to about -0.004, so the tenth item and the rest leave without a pause.
    if (wait >= 0.0f) {
      co_await WaitSeconds(wait);
      wait -= step;
      step *= WAIT_STEP_GROWTH;
    }
  }
  FinishTransfer();
}

void StackToInventoryTransfer::FinishTransfer() {
  _inFlight.clear();
  _sequence = 0;
  _isTransferring = false;
}

void StackToInventoryTransfer::OnDisabled() {
  if (!_isTransferring) return;
  // Switched off mid-transfer: the items not yet sent are already banked, so they just go back to
  // their pools, and the next transfer is not blocked for good.
  if (_sequence != 0) StopSequence(_sequence);
  for (const Handle<ResourceObject>& held : _inFlight) {
    if (ResourceObject* item = held.Get()) item->Despawn();
  }
  FinishTransfer();
}

void PlayerMoneyStackToInventory::TransferStacks() {
  // Checked here as well as in BeginTransfer, since a call during a running transfer would
  // otherwise buzz if new notes had been stacked.
  if (IsTransferring()) return;
  const StackArea* stack = StackController.Get();
  if (stack != nullptr && stack->CountInStack() >= 1)
    GetEngine().Get<HapticsService>().Play(HapticPattern::Success);
  BeginTransfer();
}

int PlayerMoneyStackToInventory::GetResourceValue(const ResourceObject&) const {
  return core::RemoteManager::BanknoteValue();
}

int CollectorWorkerMoneyStackToInventory::GetResourceValue(const ResourceObject&) const {
  return core::RemoteManager::BanknoteValue();
}

}  // namespace garrison::economy
