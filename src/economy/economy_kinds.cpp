#include "economy/economy_kinds.h"

#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/inventory_ui_element.h"
#include "economy/resource_so.h"

namespace garrison::economy {

void RegisterEconomyKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<ResourceSo>("resource");

  kinds.AddComponent<InventoryOwner>("InventoryOwner");
  kinds.AddComponent<PlayerInventory>("PlayerInventory");
  kinds.AddComponent<InventoryElement>("InventoryElement");
  kinds.AddComponent<InventoryUiElement>("InventoryUiElement");

  using core::SaveValueType;
  kinds.AddSaveKey(INVENTORY_SAVE_KEY_START, SaveValueType::Int,
                   "a banked amount: the owner entity's name, \"_\", the resource's SaveKey",
                   /*prefix=*/true);
}

}  // namespace garrison::economy
