/*
 * Moves one item per request into a taker's stack, and gives it back to the concrete area if the
 * stack refuses it. The endless kind spawns each item from the pool and despawns refused ones.
 */
#include "economy/pickup_area.h"

#include "economy/resource_object.h"
#include "economy/stack_area.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/pool.h"

namespace garrison::economy {

void PickupArea::RequestToArea(StackArea& stack) {
  // Asked before GetResource, so a full stack does not cause a spawn.
  if (!stack.HasRoom()) return;
  ResourceObject* item = GetResource();
  if (item == nullptr) return;
  OnGiveStack.Invoke();
  if (!stack.AddResource(*item)) TakeBack(*item);
}

ResourceObject* EndlessPickupArea::GetResource() {
  if (ObjectToSpawn.empty()) return nullptr;
  Entity* copy = GetEngine().Get<Pool>().Spawn(ObjectToSpawn, GetEntity().Position());
  if (copy == nullptr) return nullptr;
  if (auto* item = copy->GetComponent<ResourceObject>()) return item;
  GetEngine().Get<Pool>().Despawn(*copy);  // a template without an item cannot be stacked
  return nullptr;
}

void EndlessPickupArea::TakeBack(ResourceObject& item) {
  item.Despawn();
}

}  // namespace garrison::economy
