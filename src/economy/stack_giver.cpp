/*
 * Moves items from its own stack into the delivery area being touched, by chaining timed process
 * cycles. Entering an area starts a cycle, its end moves one item and starts the next, and a cycle
 * that cannot start leaves one pending retry instead. The current area handle drives it all: once
 * it is empty, no new cycle or retry is started.
 */
#include "economy/stack_giver.h"

#include "economy/resource_object.h"
#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "services/game_sounds.h"

namespace garrison::economy {

DeliveryArea* StackGiver::AreaOn(const Entity& entity) const {
  return entity.GetComponent<DeliveryArea>();
}

DeliveryArea* BulletStackGiver::AreaOn(const Entity& entity) const {
  return entity.GetComponent<BulletDeliveryArea>();
}

void PlayerBulletStackGiver::AfterCycle() {
  GetEngine().Get<AudioManager>().PlaySound(services::Sounds::BulletDrop);
}

void StackGiver::OnTriggerEnter(Collider& other) {
  DeliveryArea* area = AreaOn(other.GetEntity());
  if (area == nullptr) return;
  _currentArea = area;
  StartGiving();
}

void StackGiver::OnTriggerExit(Collider& other) {
  DeliveryArea* area = AreaOn(other.GetEntity());
  // Entering area B while still in A makes B current, so the later exit from A must not stop the
  // giving to B.
  if (area == nullptr || area != _currentArea.Get()) return;
  StopGiving();
}

void StackGiver::OnDisabled() {
  StopGiving();
}

void StackGiver::StartGiving() {
  DeliveryArea* area = _currentArea.Get();
  if (area == nullptr) return;
  const StackArea* own = StackController.Get();
  if (area->HasRoom() && own != nullptr && own->CanInteract()) {
    StartProcessing();
  } else if (_retry == 0) {
    _retry = StartSequence(RetryLater());
  }
}

Sequence StackGiver::RetryLater() {
  co_await WaitSeconds(RETRY_INTERVAL);
  // Cleared before StartGiving, which schedules a new retry only when none is pending; otherwise
  // the retries would end after one.
  _retry = 0;
  if (_currentArea) StartGiving();
}

void StackGiver::StopGiving() {
  _currentArea.Reset();
  ForceStopProcessing();
  if (_retry != 0) {
    StopSequence(_retry);
    _retry = 0;
  }
}

void StackGiver::OnProcessEnd() {
  DeliveryArea* area = _currentArea.Get();
  StackArea* own = StackController.Get();
  if (area == nullptr || own == nullptr) {
    AfterCycle();
    return;
  }
  // The area may have filled up during the cycle: then the item stays on the giver's stack
  // instead of being taken off and refused.
  if (!area->HasRoom()) {
    AfterCycle();
    StartGiving();
    return;
  }
  ResourceObject* item = own->GetFromStack();
  AfterCycle();
  if (item == nullptr) return;  // nothing left to give: idle until it enters an area again
  // A refused item goes back to the stack it came from; if that refuses too it is despawned, so it
  // does not linger outside both stacks.
  if (!area->AddResource(*item) && !own->AddResource(*item)) item->Despawn();
  StartGiving();
}

}  // namespace garrison::economy
