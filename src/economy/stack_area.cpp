/*
 * The count doubles as the index of the next free slot: adding parents an item there and raises
 * it, removing takes from the slot below. Items are not stored but looked up among the slots'
 * children. Parent and count change before listeners run, and handles cover items a listener
 * destroys.
 */
#include "economy/stack_area.h"

#include <algorithm>

#include "economy/resource_object.h"
#include "economy/stack_capacity_provider.h"
#include "platform/entity.h"

namespace garrison::economy {

void StackArea::SetCountInStack(int count) {
  _countInStack = std::clamp(count, 0, static_cast<int>(Points.size()));
}

int StackArea::Capacity() const {
  const StackCapacityProvider* provider = CapacityProvider.Get();
  return provider ? provider->GetStackCapacity() : NO_CAPACITY;
}

// Capacity and slots limit separately: with capacity 10 and 8 points, a count of 8 leaves 2 empty
// spaces, but Slot(8) is null, so there is no room. Without a provider, -999 minus the count is
// never positive.
bool StackArea::HasRoom() const {
  return CanInteract() && EmptySpace() > 0 && Slot(_countInStack) != nullptr;
}

Entity* StackArea::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(Points.size())) return nullptr;
  return Points[static_cast<std::size_t>(index)].Get();
}

ResourceObject* StackArea::ItemAt(int slot) const {
  const Entity* point = Slot(slot);
  if (point == nullptr) return nullptr;
  for (const Entity* child : point->Children()) {
    // A child awaiting destruction is still listed under its slot, so it must not pass for the
    // held item.
    if (child->IsDestroyPending()) continue;
    if (auto* item = child->GetComponent<ResourceObject>()) return item;
  }
  return nullptr;
}

bool StackArea::AddToStack(ResourceObject& item) {
  if (!HasRoom()) return false;
  item.GetEntity().SetParent(Slot(_countInStack), /*keep_world=*/true);
  ++_countInStack;
  OnStackAdded.Invoke();
  return true;
}

bool StackArea::AddResource(ResourceObject& item) {
  // Fetched before AddToStack, which raises the count and would make this the slot above.
  Entity* slot = Slot(_countInStack);
  if (slot == nullptr || !AddToStack(item)) return false;
  item.MoveTo(*slot);
  return true;
}

ResourceObject* StackArea::GetFromStack() {
  if (!CanInteract() || _countInStack <= 0) return nullptr;
  ResourceObject* item = ItemAt(_countInStack - 1);
  // Lowered even when the slot holds no item, so an empty slot cannot block the ones below it.
  --_countInStack;
  // Detached here, so a new item in this slot never shares it with one still flying away.
  if (item != nullptr) item->GetEntity().SetParent(nullptr, /*keep_world=*/true);
  Handle<ResourceObject> held(item);
  OnStackRemoved.Invoke();
  return held.Get();
}

std::vector<ResourceObject*> StackArea::GetAllResourcesInStack() {
  std::vector<ResourceObject*> items;
  if (!CanInteract()) return items;
  const int count = _countInStack;
  std::vector<Handle<ResourceObject>> held;
  held.reserve(static_cast<std::size_t>(count));
  // All items are looked up before the first notification, as listeners may change the stack.
  for (int slot = 0; slot < count; ++slot) held.emplace_back(ItemAt(slot));
  for (const Handle<ResourceObject>& handle : held) {
    if (ResourceObject* item = handle.Get()) item->GetEntity().SetParent(nullptr, /*keep_world=*/true);
    // Listeners see the count that is true at each notification.
    _countInStack = std::max(0, _countInStack - 1);
    OnStackRemoved.Invoke();
  }
  _countInStack = 0;
  for (const Handle<ResourceObject>& handle : held) {
    if (ResourceObject* item = handle.Get()) items.push_back(item);
  }
  return items;
}

ResourceObject* StackArea::GetLastResourceInStack() const {
  return _countInStack > 0 ? ItemAt(_countInStack - 1) : nullptr;
}

Entity* StackArea::FirstEmptyPoint() const {
  return Slot(_countInStack);
}

Entity* StackArea::GetMaxStackPoint() const {
  return Slot(Capacity() - 1);
}

}  // namespace garrison::economy
