#pragma once
// The entity that holds the inventory: its direct child entities carry one element per resource.
// The element list is global, so components anywhere reach an element by resource type; it is
// replaced whenever an owner is created, and lookups skip elements that no longer exist (those of
// a scene already unloaded).

#include <vector>

#include "economy/inventory_element.h"
#include "economy/resource_so.h"
#include "platform/component.h"
#include "platform/object.h"

namespace garrison::economy {

// The name of the player's inventory entity in the content. Banked amounts are saved under the
// owner's name, so it must never change once players have saves.
inline constexpr const char* PLAYER_INVENTORY_ENTITY_NAME = "PlayerInventory";
inline constexpr const char* INVENTORY_SAVE_KEY_START = "PlayerInventory_";

class InventoryOwner : public Component {
 public:
  // The first living element counting `type`, or none.
  static InventoryElement* GetInventoryElement(const ResourceSo* type);
  static const std::vector<Handle<InventoryElement>>& InventoryElements() { return _inventoryElements; }

  void OnCreated() override;

 private:
  static inline std::vector<Handle<InventoryElement>> _inventoryElements;
};

// Marks the player's inventory.
class PlayerInventory : public InventoryOwner {};

}  // namespace garrison::economy
