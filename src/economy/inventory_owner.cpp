/*
 * Collects the inventory elements of the owner's child entities into one shared list and finds
 * them there by resource, comparing asset pointers.
 */
#include "economy/inventory_owner.h"

#include "platform/entity.h"

namespace garrison::economy {

InventoryElement* InventoryOwner::GetInventoryElement(const ResourceSo* type) {
  if (type == nullptr) return nullptr;
  for (const Handle<InventoryElement>& handle : _inventoryElements) {
    InventoryElement* element = handle.Get();
    if (element != nullptr && element->Data == type) return element;
  }
  return nullptr;
}

void InventoryOwner::OnCreated() {
  std::vector<Handle<InventoryElement>> elements;
  for (const Entity* child : GetEntity().Children()) {
    // A child inactive at this moment is left out, and activating it later does not add its
    // elements.
    if (!child->ActiveSelf()) continue;
    for (InventoryElement* element : child->GetComponents<InventoryElement>()) elements.emplace_back(element);
  }
  _inventoryElements = std::move(elements);
}

}  // namespace garrison::economy
