#pragma once
// A stack: an ordered set of slot entities, filled from the bottom up and emptied from the top
// down, each held item a child of its slot. The player's back, a worker's back, floor areas and
// turret racks are stacks; the kinds differ only in whether they may be used right now.

#include <vector>

#include "core/callback_list.h"
#include "economy/stack_capacity_provider.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace garrison::economy {

class ResourceObject;

class StackArea : public Component {
 public:
  // The capacity of a stack without a provider: it never accepts anything.
  static constexpr int NO_CAPACITY = -999;

  // Configuration -------------------------------------------------------------------------------
  std::vector<Handle<Entity>> Points;  // slot positions, bottom first
  Handle<StackCapacityProvider> CapacityProvider;

  // Events --------------------------------------------------------------------------------------
  CallbackList<> OnStackAdded;    // after an item was added
  CallbackList<> OnStackRemoved;  // after an item was removed, once per item

  void Describe(FieldVisitor& v) override {
    v.Field("Points", Points);
    v.Field("CapacityProvider", CapacityProvider);
  }

  // Counts ----------------------------------------------------------------------------------------
  int CountInStack() const { return _countInStack; }
  // Raw: no notification, no items moved (kept within 0 .. the number of slots).
  void SetCountInStack(int count);
  int Capacity() const;
  int EmptySpace() const { return Capacity() - _countInStack; }
  bool IsFull() const { return EmptySpace() <= 0; }
  // Another item fits: there is room and a slot for it, and the stack may be used.
  bool HasRoom() const;

  // Items -----------------------------------------------------------------------------------------
  // Makes the item a child of the next slot (keeping its world pose) and counts it; false when the
  // stack is full, has no slot left or may not be used now, and then the item is left untouched.
  virtual bool AddToStack(ResourceObject& item);
  // AddToStack, then the item flies from where it is into its slot. False when it was refused.
  bool AddResource(ResourceObject& item);
  // The top item, detached from its slot and no longer counted; null when there is none.
  virtual ResourceObject* GetFromStack();
  // Every item, bottom first, each detached and uncounted before its notification.
  std::vector<ResourceObject*> GetAllResourcesInStack();
  ResourceObject* GetLastResourceInStack() const;
  Entity* FirstEmptyPoint() const;
  // The slot at index Capacity − 1 (where the "full" marker sits); null when there is none.
  Entity* GetMaxStackPoint() const;
  ResourceObject* ItemAt(int slot) const;

  virtual bool CanInteract() const = 0;

 private:
  Entity* Slot(int index) const;
  int _countInStack = 0;
};

}  // namespace garrison::economy
