/*
 * Takes gems one by one from the area the player is in and adds their value to the inventory.
 * Entering an area starts a process cycle, and the end of each cycle takes at most one gem and
 * starts the next. The loop lasts until the current area is cleared or gone.
 */
#include "economy/player_gem_stack_taker.h"

#include "economy/inventory_element.h"
#include "economy/resource_object.h"
#include "platform/analytics.h"
#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/haptics_service.h"
#include "platform/physics.h"
#include "services/game_sounds.h"

namespace garrison::economy {

void PlayerGemStackTaker::OnCreated() {
  _defaultProcessingDuration = ProcessingDuration;
}

void PlayerGemStackTaker::OnDisabled() {
  StopTaking();
}

void PlayerGemStackTaker::OnTriggerEnter(Collider& other) {
  GemDeliveryArea* area = other.GetEntity().GetComponent<GemDeliveryArea>();
  if (area == nullptr) return;
  // Undoes the shortening left by the previous visit, so each entry starts at the full duration.
  ProcessingDuration = _defaultProcessingDuration;
  _currentArea = area;
  StartProcessing();
  if (area->CountInStack() >= 1) {
    GetEngine().Get<HapticsService>().Play(HapticPattern::Success);
    GetEngine().Get<Analytics>().CustomEvent(COLLECT_GEM_EVENT,
                                             CurrentBaseIndex ? CurrentBaseIndex->Value() : 0);
  }
}

void PlayerGemStackTaker::OnTriggerExit(Collider& other) {
  GemDeliveryArea* area = other.GetEntity().GetComponent<GemDeliveryArea>();
  // With overlapping areas, leaving one that is no longer current must not stop the taking in the
  // other.
  if (area == nullptr || area != _currentArea.Get()) return;
  StopTaking();
}

void PlayerGemStackTaker::StopTaking() {
  _currentArea.Reset();
  ForceStopProcessing();
}

void PlayerGemStackTaker::OnProcessEnd() {
  GemDeliveryArea* area = _currentArea.Get();
  if (area == nullptr) return;
  if (ResourceObject* gem = area->GetFromStack()) {
    GetEngine().Get<AudioManager>().PlaySound(services::Sounds::GemCollect);
    // Read before the gem is sent off to despawn, while its data is still sure to belong to this
    // pickup.
    const int value = gem->ResourceData ? gem->ResourceData->Value : 0;
    gem->MoveToAndDespawn(GetEntity());
    if (InventoryElement* element = InventoryController.Get()) element->AddResource(value);
    // Shortens only after a gem was taken: a 3 second cycle becomes 2.7, then 2.43, while empty
    // polls leave it unchanged.
    ProcessingDuration *= CYCLE_SHORTENING;
  }
  // Gem or not: the collector keeps polling while the player stays inside.
  StartProcessing();
}

}  // namespace garrison::economy
