#include "autopilot/player_view.h"

#include <string_view>

#include "ai/enemy/enemy_health.h"
#include "combat/health_base.h"
#include "combat/turret.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/pickup_area.h"
#include "economy/resource_so.h"
#include "economy/stack_area.h"
#include "economy/stack_area_kinds.h"
#include "economy/unlock_area.h"
#include "platform/entity.h"

namespace garrison::autopilot {
namespace {

// Above this a banknote is still flying (metres over the floor).
constexpr float LANDED_HEIGHT = 1.0f;

// The counters at the top of the screen.
int InventoryCount(const core::AssetRegistry* assets, std::string_view resource_id) {
  if (assets == nullptr) return 0;
  const auto* resource = assets->Find<economy::ResourceSo>(resource_id);
  const economy::InventoryElement* element = economy::InventoryOwner::GetInventoryElement(resource);
  return element ? element->CountInInventory() : 0;
}

Entity* FindPlayer(const Engine& engine) {
  for (Entity* root : engine.RootEntities()) {
    if (root->ActiveInHierarchy() && root->Tag() == "Player") return root;
  }
  return nullptr;
}

void LookAtPlayer(const Engine& engine, PlayerView& view) {
  Entity* player = FindPlayer(engine);
  if (player == nullptr) return;
  view.has_player = true;
  view.player_position = player->Position();
  // The health bar over the character, when it has one.
  if (auto* health = player->GetComponent<combat::HealthBase>()) {
    const float max = health->GetMaxHealth();
    view.health = max > 0.0f ? health->CurrentHealth() / max : 1.0f;
    view.alive = health->IsAlive();
  }
  // The boxes on the character's back.
  for (auto* stack : player->GetComponentsInChildren<economy::PlayerStackArea>()) {
    if (stack->GetEntity().Name().find("Ammunition") == std::string::npos) continue;
    view.carried_ammunition = stack->CountInStack();
    view.ammunition_capacity = stack->Capacity();
  }
}

void LookAtFloor(const Engine& engine, PlayerView& view) {
  for (auto* area : engine.FindAll<economy::UnlockArea>()) {
    if (area->IsUnlock() || !area->IsInteractable()) continue;
    AreaSight sight;
    sight.position = area->GetEntity().Position();
    sight.remaining_cost = area->RemainingCost();
    sight.priced_in_gems = area->Data != nullptr && area->Data->ResourceType != nullptr &&
                           area->Data->ResourceType == area->GemResource;
    sight.rewarded_only = area->PayType == economy::UnlockAreaPayType::Rewarded;
    view.areas.push_back(sight);
  }
  for (auto* note : engine.FindAll<economy::CollectibleResource>()) {
    // A note still in the air is not worth running after: it lands somewhere else.
    const glm::vec3 at = note->GetEntity().Position();
    if (note->IsCollectible && at.y < LANDED_HEIGHT) view.banknotes.push_back(at);
  }
  for (auto* supply : engine.FindAll<economy::PickupArea>())
    view.ammunition_supplies.push_back(supply->GetEntity().Position());
  for (auto* turret : engine.FindAll<combat::Turret>()) {
    TurretSight sight;
    sight.position = turret->GetEntity().Position();
    const economy::StackArea* rack = turret->BulletArea.Get();
    sight.ammunition_rack = rack ? rack->GetEntity().Position() : sight.position;
    sight.bullets = turret->BulletCount() + (rack ? rack->CountInStack() : 0);
    sight.manned_by_player = turret->IsPlayerControllingTurret;
    view.turrets.push_back(sight);
  }
  for (auto* enemy : engine.FindAll<combat::HealthBase>()) {
    const combat::HealthRole role = enemy->Role();
    if (role == combat::HealthRole::Other || !enemy->IsAlive()) continue;
    const ObjectId id = enemy->GetEntity().Id();
    const std::uint64_t key = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    view.enemies.push_back({key, enemy->GetEntity().Position(), role == combat::HealthRole::Boss});
  }
}

}  // namespace

PlayerView LookAtGame(const Engine& engine) {
  PlayerView view;
  const auto* assets = engine.Find<core::AssetRegistry>();
  if (assets != nullptr) {
    if (const auto* level = assets->Find<core::IntRef>("current_base_level"))
      view.base_level = level->Value();
    if (const auto* way_point = assets->Find<core::TransformRef>("active_base_way_point")) {
      if (const Entity* centre = way_point->Value().Get()) view.base_centre = centre->Position();
    }
  }
  view.money = InventoryCount(assets, "money");
  view.gems = InventoryCount(assets, "gem");
  LookAtPlayer(engine, view);
  LookAtFloor(engine, view);
  return view;
}

}  // namespace garrison::autopilot
