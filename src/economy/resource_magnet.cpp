/*
 * Pulls nearby collectibles of one resource type to its owner. Items are found either by a capsule
 * query each tick or by trigger entry, and both paths go through MayCollect before the subclass's
 * CollectResource. One kind of subclass adds the item's value to an inventory and sends the item
 * off to despawn; the other puts the item itself on a stack.
 */
#include "economy/resource_magnet.h"

#include <span>

#include "core/remote_manager.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_element.h"
#include "economy/resource_object.h"
#include "economy/stack_area.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::economy {
namespace {

LayerMask MaskOf(const std::vector<int>& layers) {
  LayerMask mask;
  for (int layer : layers) mask = mask | LayerMask::Layer(layer);
  return mask;
}

}  // namespace

void ResourceMagnet::Describe(FieldVisitor& v) {
  v.Field("ResourceData", ResourceData);
  v.Field("CollectibleResourceLayer", CollectibleResourceLayer, Range::Between(0, 31));
  v.Field("Radius", Radius, Range::AtLeast(0));
  v.Field("CheckValue", CheckValue);
  v.Field("PlayerIsAlive", PlayerIsAlive);
  v.Field("CanInteract", CanInteract);
  v.Field("ControlWithCollider", ControlWithCollider);
  v.Require(!CheckValue || PlayerIsAlive != nullptr, "PlayerIsAlive", "is needed when CheckValue is on");
}

// Only one of the two switches counts at a time. With CheckValue on, PlayerIsAlive decides and
// CanInteract is ignored, and a missing PlayerIsAlive keeps the gate shut; with it off,
// CanInteract alone decides.
bool ResourceMagnet::GatePasses() const {
  if (CheckValue) return PlayerIsAlive != nullptr && PlayerIsAlive->Value();
  return CanInteract;
}

bool ResourceMagnet::MayCollect(const CollectibleResource* collectible) const {
  if (collectible == nullptr || !collectible->IsActiveAndEnabled() || !collectible->IsCollectible)
    return false;
  const ResourceObject* item = collectible->MyObject.Get();
  // Compares the resource record by pointer, so an item must refer to the very same record, not
  // one with equal values.
  if (item == nullptr || item->ResourceData != ResourceData) return false;
  // CanCollect is the subclass's say, such as whether the target stack has room.
  return CanCollect(item->ResourceData) && GatePasses();
}

void ResourceMagnet::OnTick() {
  if (ControlWithCollider) return;
  const glm::vec3 bottom = GetEntity().Position();
  const glm::vec3 top = bottom + glm::vec3(0.0f, CAPSULE_HEIGHT, 0.0f);
  Physics& physics = GetEngine().Get<Physics>();
  // The capsule starts at the owner's position and reaches upward, and the result array caps how
  // many colliders one tick can handle.
  const int found = physics.OverlapCapsule(bottom, top, Radius, std::span<Collider*>(_targets),
                                           MaskOf(CollectibleResourceLayer));
  // Handles: collecting one item may switch others off (a full stack, a callback).
  std::array<Handle<Collider>, MAX_TARGETS> targets;
  for (int i = 0; i < found; ++i)
    targets[static_cast<std::size_t>(i)] = _targets[static_cast<std::size_t>(i)];
  // MayCollect runs again for each item, after the earlier ones were taken. If five items are in
  // reach and the stack fills up after two, the third fails the check and the rest stay where they
  // are.
  for (int i = 0; i < found; ++i) {
    Collider* target = targets[static_cast<std::size_t>(i)].Get();
    CollectibleResource* collectible =
        target ? target->GetEntity().GetComponent<CollectibleResource>() : nullptr;
    // The first item it may not take ends this frame's walk.
    if (!MayCollect(collectible)) return;
    CollectResource(*collectible);
  }
}

void ResourceMagnet::OnTriggerEnter(Collider& other) {
  // The two modes exclude each other: with the flag on, OnTick returns at once, so an item is not
  // handled by both paths.
  if (!ControlWithCollider) return;
  // Also here only what may be taken: an item already collected or in flight must not be banked
  // twice, and a full stack must not strand an item beside it.
  CollectibleResource* collectible = other.GetEntity().GetComponent<CollectibleResource>();
  if (MayCollect(collectible)) CollectResource(*collectible);
}

void MagnetToInventory::Describe(FieldVisitor& v) {
  ResourceMagnet::Describe(v);
  v.Field("InventoryElementController", InventoryElementController);
  v.Field("OnCollectResource", OnCollectResource);
}

int MagnetToInventory::GetResourceValue(const ResourceSo* resource) const {
  return resource ? resource->Value : 0;
}

void MagnetToInventory::CollectResource(CollectibleResource& collectible) {
  collectible.Collect();
  ResourceObject* item = collectible.MyObject.Get();
  if (item == nullptr) return;
  // The value is read before the item starts its flight to despawn, and the callback fires last,
  // once the amount has been added.
  const int value = GetResourceValue(item->ResourceData);
  item->MoveToAndDespawn(GetEntity());
  if (InventoryElement* element = InventoryElementController.Get()) element->AddResource(value);
  OnCollectResource.Invoke();
}

// Ignores the record's own value and uses the remote banknote value, the same one the collect-all
// payout multiplies by, so a note is worth the same either way.
int PlayerMoneyMagnetToInventory::GetResourceValue(const ResourceSo*) const {
  return core::RemoteManager::BanknoteValue();
}

void MagnetToStackArea::Describe(FieldVisitor& v) {
  ResourceMagnet::Describe(v);
  v.Field("TargetArea", TargetArea);
}

bool MagnetToStackArea::CanCollect(const ResourceSo*) const {
  const StackArea* area = TargetArea.Get();
  return area != nullptr && area->HasRoom();
}

void MagnetToStackArea::CollectResource(CollectibleResource& collectible) {
  StackArea* area = TargetArea.Get();
  ResourceObject* item = collectible.MyObject.Get();
  // Both are checked before Collect, so a missing area or item leaves the collectible untouched.
  if (area == nullptr || item == nullptr) return;
  collectible.Collect();
  // Refused after all (the stack was switched off): the item stays on the ground, as it was.
  if (!area->AddResource(*item) && item->IsActiveAndEnabled()) collectible.BeginLying(0.0f);
}

}  // namespace garrison::economy
