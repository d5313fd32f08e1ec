#pragma once
// Collects the items of one resource around it: the player's money magnet, a worker's pull. Each
// frame it looks at the collectible items in a vertical capsule, nearest first, and takes them
// until the first one it may not take; or, with ControlWithCollider, it takes what touches its
// trigger volume.

#include <array>
#include <vector>

#include "core/ref_value.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_element.h"
#include "economy/resource_so.h"
#include "economy/stack_area.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace garrison::economy {

class ResourceMagnet : public Component {
 public:
  static constexpr int MAX_TARGETS = 30;
  static constexpr float CAPSULE_HEIGHT = 3.0f;  // the query reaches this far above the magnet

  // Configuration -------------------------------------------------------------------------------
  ResourceSo* ResourceData = nullptr;         // the only resource it collects
  std::vector<int> CollectibleResourceLayer;  // physics layers of collectible items
  float Radius = 1.0f;
  bool CheckValue = true;  // gate collection on PlayerIsAlive
  core::BoolRef* PlayerIsAlive = nullptr;
  bool CanInteract = true;           // the gate when CheckValue is off
  bool ControlWithCollider = false;  // collect by trigger contact instead of the query

  void Describe(FieldVisitor& v) override;

  void OnTick() override;
  void OnTriggerEnter(Collider& other) override;

  virtual void CollectResource(CollectibleResource& collectible) = 0;
  virtual bool CanCollect(const ResourceSo* resource) const = 0;
  virtual int GetResourceValue(const ResourceSo* resource) const = 0;

 protected:
  // Every test an item must pass before the magnet takes it.
  bool MayCollect(const CollectibleResource* collectible) const;
  bool GatePasses() const;

 private:
  std::array<Collider*, MAX_TARGETS> _targets{};
};

// Banks what it collects straight into an inventory element; the item flies to the magnet.
class MagnetToInventory : public ResourceMagnet {
 public:
  Handle<InventoryElement> InventoryElementController;
  ActionList OnCollectResource;

  void Describe(FieldVisitor& v) override;

  void CollectResource(CollectibleResource& collectible) override;
  bool CanCollect(const ResourceSo*) const override { return true; }
  int GetResourceValue(const ResourceSo* resource) const override;
};

// The player's money magnet: a banknote is worth the tuned banknote value.
class PlayerMoneyMagnetToInventory : public MagnetToInventory {
 public:
  int GetResourceValue(const ResourceSo* resource) const override;
};

// Puts what it collects onto a stack, while the stack has room.
class MagnetToStackArea : public ResourceMagnet {
 public:
  Handle<StackArea> TargetArea;

  void Describe(FieldVisitor& v) override;

  void CollectResource(CollectibleResource& collectible) override;
  bool CanCollect(const ResourceSo* resource) const override;
  int GetResourceValue(const ResourceSo*) const override { return 1; }
};

// The player's magnet onto the money stack.
class MoneyMagnetToStackArea : public MagnetToStackArea {};

}  // namespace garrison::economy
