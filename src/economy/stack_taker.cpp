/*
 * Fills its own stack from the pickup area being touched, by chaining timed cycles: each end
 * requests a delivery and tries to start the next cycle. That start needs a current area and room
 * in the stack, and there is no retry, so a full stack ends the chain.
 */
#include "economy/stack_taker.h"

#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "services/game_sounds.h"

namespace garrison::economy {

void PlayerStackTaker::AfterCycle() {
  GetEngine().Get<AudioManager>().PlaySound(services::Sounds::BulletTake);
}

void StackTaker::OnTriggerEnter(Collider& other) {
  PickupArea* area = other.GetEntity().GetComponent<PickupArea>();
  if (area == nullptr) return;
  _currentArea = area;
  StartTaking();
}

void StackTaker::OnTriggerExit(Collider& other) {
  PickupArea* area = other.GetEntity().GetComponent<PickupArea>();
  if (area == nullptr || area != _currentArea.Get()) return;
  StopTaking();
}

void StackTaker::OnDisabled() {
  StopTaking();
}

void StackTaker::StartTaking() {
  const StackArea* own = StackController.Get();
  if (_currentArea && own != nullptr && own->HasRoom()) StartProcessing();
}

void StackTaker::StopTaking() {
  _currentArea.Reset();
  ForceStopProcessing();
}

void StackTaker::OnProcessEnd() {
  PickupArea* area = _currentArea.Get();
  if (StackArea* own = StackController.Get(); area != nullptr && own != nullptr) area->RequestToArea(*own);
  AfterCycle();
  // Only the room in its own stack is checked, so the cycles go on while the pickup area has
  // nothing to give.
  StartTaking();
}

}  // namespace garrison::economy
