/*
 * Registers the component classes for resource objects, collectibles, spawners, magnets and
 * stacks, each under a text name. It is one flat list of independent calls, each pairing a class
 * with a string equal to its class name. The component headers are included here alone, so whoever
 * calls the function needs only the registry's header.
 */
#include "economy/economy_items_kinds.h"

#include "economy/collectible_resource.h"
#include "economy/collectible_resource_spawner.h"
#include "economy/money_max_text_controller.h"
#include "economy/pickup_area.h"
#include "economy/player_all_money_collector.h"
#include "economy/player_gem_stack_taker.h"
#include "economy/player_stack_dropper.h"
#include "economy/resource_magnet.h"
#include "economy/resource_object.h"
#include "economy/stack_area_info_text.h"
#include "economy/stack_area_kinds.h"
#include "economy/stack_capacity_provider.h"
#include "economy/stack_giver.h"
#include "economy/stack_taker.h"
#include "economy/stack_to_inventory_transfer.h"

namespace garrison::economy {

// A new component of this group needs two edits: its header above, since the class is passed as a
// template argument, and a line here. The string is written out by hand, so renaming a class
// leaves the registered name as it was, and changing the string changes that name even if the
// class stays the same.
void RegisterEconomyItemKinds(core::KindRegistry& kinds) {
  // Resource objects and collectibles.
  kinds.AddComponent<ResourceObject>("ResourceObject");
  kinds.AddComponent<CollectibleResource>("CollectibleResource");
  kinds.AddComponent<CollectibleResourceSpawner>("CollectibleResourceSpawner");
  // Registered apart from its base class because it describes more fields: its Describe runs the
  // base version first, then adds the boss event and the remote count settings.
  kinds.AddComponent<MoneyCollectibleSpawner>("MoneyCollectibleSpawner");
  kinds.AddComponent<EndlessPickupArea>("EndlessPickupArea");
  kinds.AddComponent<MagnetToInventory>("MagnetToInventory");
  kinds.AddComponent<PlayerMoneyMagnetToInventory>("PlayerMoneyMagnetToInventory");
  kinds.AddComponent<MagnetToStackArea>("MagnetToStackArea");
  kinds.AddComponent<MoneyMagnetToStackArea>("MoneyMagnetToStackArea");
  kinds.AddComponent<PlayerAllMoneyCollector>("PlayerAllMoneyCollector");
  kinds.AddComponent<MoneyMaxTextController>("MoneyMaxTextController");

  // Stacks.
  kinds.AddComponent<DeliveryArea>("DeliveryArea");
  kinds.AddComponent<BulletDeliveryArea>("BulletDeliveryArea");
  kinds.AddComponent<GemDeliveryArea>("GemDeliveryArea");
  kinds.AddComponent<PlayerStackArea>("PlayerStackArea");
  kinds.AddComponent<CivilianGemStackArea>("CivilianGemStackArea");
  kinds.AddComponent<CarryWorkerStackArea>("CarryWorkerStackArea");
  kinds.AddComponent<CapacityProviderManual>("CapacityProviderManual");
  kinds.AddComponent<CapacityProviderUpgradeData>("CapacityProviderUpgradeData");
  kinds.AddComponent<CapacityProviderMoneyStack>("CapacityProviderMoneyStack");
  kinds.AddComponent<StackGiver>("StackGiver");
  kinds.AddComponent<BulletStackGiver>("BulletStackGiver");
  kinds.AddComponent<PlayerBulletStackGiver>("PlayerBulletStackGiver");
  kinds.AddComponent<CarryWorkerStackGiver>("CarryWorkerStackGiver");
  kinds.AddComponent<StackTaker>("StackTaker");
  kinds.AddComponent<PlayerStackTaker>("PlayerStackTaker");
  kinds.AddComponent<CarryWorkerStackTaker>("CarryWorkerStackTaker");
  kinds.AddComponent<PlayerGemStackTaker>("PlayerGemStackTaker");
  kinds.AddComponent<StackToInventoryTransfer>("StackToInventoryTransfer");
  kinds.AddComponent<PlayerMoneyStackToInventory>("PlayerMoneyStackToInventory");
  kinds.AddComponent<CollectorWorkerMoneyStackToInventory>("CollectorWorkerMoneyStackToInventory");
  kinds.AddComponent<PlayerStackDropper>("PlayerStackDropper");
  kinds.AddComponent<DeSpawnStackAfterCollide>("DeSpawnStackAfterCollide");
  kinds.AddComponent<StackAreaInfoText>("StackAreaInfoText");
}

}  // namespace garrison::economy
