/*
 * Registers the economy's two asset kinds and its inventory and upgradable components, then
 * declares the save keys they write. Inventory keys are declared by their start and level keys by
 * their ending.
 */
#include "economy/economy_kinds.h"

#include "economy/data_load_manager.h"
#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/inventory_ui_element.h"
#include "economy/resource_so.h"
#include "economy/upgradable_so.h"
#include "economy/upgradeable_row_ui.h"

namespace garrison::economy {

void RegisterEconomyKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<ResourceSo>("resource");
  kinds.AddAsset<UpgradableSo>("upgradable");

  kinds.AddComponent<InventoryOwner>("InventoryOwner");
  kinds.AddComponent<PlayerInventory>("PlayerInventory");
  kinds.AddComponent<InventoryElement>("InventoryElement");
  kinds.AddComponent<InventoryUiElement>("InventoryUiElement");
  kinds.AddComponent<UpgradeableRowUI>("UpgradeableRowUI");
  kinds.AddComponent<PlayerUpgradables>("PlayerUpgradables");
  kinds.AddComponent<WorkerUpgradables>("WorkerUpgradables");
  kinds.AddComponent<DataLoadManager>("DataLoadManager");

  using core::SaveValueType;
  // Covers the keys built by InventoryElement::SaveKey for an owner named PlayerInventory: a
  // resource whose SaveKey is "cash" is stored as "PlayerInventory_cash". An owner with another
  // name would write keys this prefix does not match.
  kinds.AddSaveKey(INVENTORY_SAVE_KEY_START, SaveValueType::Int,
                   "a banked amount: the owner entity's name, \"_\", the resource's SaveKey",
                   /*prefix=*/true);
  kinds.AddSaveKeySuffix(UpgradableSo::LEVEL_SAVE_KEY_END, SaveValueType::Int,
                         "an upgradable's level: its UniqueSaveKey, then \"_Level\"");
}

}  // namespace garrison::economy
