#include "autopilot/player_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "ai/boss/boss_grenade_system.h"
#include "ai/boss/boss_health.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/exit_door.h"
#include "combat/health_base.h"
#include "combat/turret.h"
#include "combat/weapon.h"
#include "combat/weapon_selector.h"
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
#include "platform/input.h"
#include "platform/ui_events.h"
#include "player/player_turret_controller.h"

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

// Whether `text` holds `word` (lower case), whatever the case of the text. Compared in place, and
// names are plain ASCII: the signs are read every frame, and a lowered copy of each name cost an
// allocation and a library call per letter.
bool Mentions(std::string_view text, std::string_view word) {
  const auto same = [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// What the sign of an area says it opens, from its name or its record's.
bool SignMentions(const economy::UnlockArea& area, std::string_view word) {
  return Mentions(area.GetEntity().Name(), word) ||
         (area.Data != nullptr && Mentions(area.Data->AssetId(), word));
}

// The way a direction points on the floor, in degrees about the vertical (0 along +z, 90 along +x).
float YawOf(glm::vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

Entity* FindPlayer(const Engine& engine) {
  for (Entity* root : engine.RootEntities()) {
    if (root->ActiveInHierarchy() && root->Tag() == "Player") return root;
  }
  // Seated at a turret, the character sits on the turret's seat, below the turret.
  for (auto* seat : engine.FindAll<player::PlayerTurretController>()) {
    if (seat->CurrentTurret() != nullptr && seat->GetEntity().Tag() == "Player") return &seat->GetEntity();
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
  // The weapon in hand, and so how far it reaches.
  if (auto* selector = player->GetComponentInChildren<combat::WeaponSelector>()) {
    const combat::Weapon* weapon = selector->ActiveWeapon();
    if (weapon != nullptr && weapon->GetWeaponData() != nullptr)
      view.weapon_range = weapon->GetWeaponData()->Range;
  }
  // Sitting at a turret, and how the turret answers a drag.
  if (auto* seat = player->GetComponent<player::PlayerTurretController>()) {
    view.seat.at_turret = seat->CurrentTurret() != nullptr;
    view.seat.in_control = seat->IsSeated();
    view.seat.degrees_per_pixel = seat->SwerveSpeed;
    view.seat.exit_drag_pixels =
        seat->SwerveSpeed != 0.0f ? seat->DistanceForExit / std::abs(seat->SwerveSpeed) : 0.0f;
  }
  // The boxes on the character's back.
  for (auto* stack : player->GetComponentsInChildren<economy::PlayerStackArea>()) {
    if (stack->GetEntity().Name().find("Ammunition") == std::string::npos) continue;
    view.carried_ammunition = stack->CountInStack();
    view.ammunition_capacity = stack->Capacity();
  }
}

void LookAtFloor(const Engine& engine, PlayerView& view) {
  // The lists are walked in place, without a copy each: the look runs every frame.
  engine.ForEachFound<economy::UnlockArea>([&](economy::UnlockArea& found) {
    const economy::UnlockArea* area = &found;
    if (area->IsUnlock() || !area->IsInteractable()) return;
    AreaSight sight;
    sight.position = area->GetEntity().Position();
    sight.remaining_cost = area->RemainingCost();
    sight.priced_in_gems = area->Data != nullptr && area->Data->ResourceType != nullptr &&
                           area->Data->ResourceType == area->GemResource;
    sight.rewarded_only = area->PayType == economy::UnlockAreaPayType::Rewarded;
    sight.opens_turret = SignMentions(*area, "turret");
    sight.opens_next_part = SignMentions(*area, "next part") || SignMentions(*area, "next_part");
    view.areas.push_back(sight);
  });
  engine.ForEachFound<economy::CollectibleResource>([&](const economy::CollectibleResource& note) {
    // A note still in the air is not worth running after: it lands somewhere else.
    const glm::vec3 at = note.GetEntity().Position();
    if (note.IsCollectible && at.y < LANDED_HEIGHT) view.banknotes.push_back(at);
  });
  engine.ForEachFound<economy::PickupArea>([&](const economy::PickupArea& supply) {
    view.ammunition_supplies.push_back(supply.GetEntity().Position());
  });
  engine.ForEachFound<combat::Turret>([&](combat::Turret& found) {
    const combat::Turret* turret = &found;
    TurretSight sight;
    sight.position = turret->GetEntity().Position();
    const economy::StackArea* rack = turret->BulletArea.Get();
    sight.ammunition_rack = rack ? rack->GetEntity().Position() : sight.position;
    sight.bullets = turret->BulletCount();
    sight.rack_boxes = rack ? rack->CountInStack() : 0;
    sight.rack_capacity = rack ? rack->Capacity() : 0;
    sight.automatic = turret->IsTurretAutomatic;
    sight.manned_by_player = turret->IsPlayerControllingTurret;
    const Entity& root = turret->GetEntity();
    sight.rest_yaw = YawOf(root.Forward());
    sight.pivot = sight.position;
    if (const Entity* model = turret->Model.Get()) {
      sight.pivot = model->Position();
      // The barrel's turn is read in the turret's own frame: the model turns under its root.
      sight.aim_yaw = YawOf(glm::inverse(root.Rotation()) * model->Forward());
    }
    sight.yaw_limits = {std::min(turret->RotationClampValue.x, turret->RotationClampValue.y),
                        std::max(turret->RotationClampValue.x, turret->RotationClampValue.y)};
    const Entity* muzzle = turret->BulletSpawnPoint.Get();
    sight.muzzle = muzzle ? muzzle->Position() : sight.position;
    sight.range = turret->TurretData ? turret->TurretData->Range : 0.0f;
    view.turrets.push_back(sight);
  });
  engine.ForEachFound<combat::HealthBase>([&](combat::HealthBase& found) {
    const combat::HealthBase* enemy = &found;
    if (enemy->Role() != combat::HealthRole::Enemy) return;
    const ObjectId id = enemy->GetEntity().Id();
    const std::uint64_t key = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    if (enemy->IsAlive())
      view.enemies.push_back({key, enemy->GetEntity().Position()});
    else
      view.fallen.push_back(key);
  });
  engine.ForEachFound<ai::ExitDoor>([&](const ai::ExitDoor& gate) {
    const Entity* inside = gate.InsidePos.Get();
    const Entity* outside = gate.OutsidePos.Get();
    if (inside != nullptr && outside != nullptr)
      view.gates.push_back({inside->Position(), outside->Position()});
  });
}

// Where a finger may drag: the middle of the screen, or the first of a few other spots that has no
// button or panel over it (a press there would press the button instead).
void LookAtScreen(const Engine& engine, PlayerView& view) {
  const Input* input = engine.Find<Input>();
  if (input == nullptr) return;
  view.screen.size = {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
  constexpr std::array<glm::vec2, 5> shares{
      {{0.5f, 0.6f}, {0.5f, 0.75f}, {0.3f, 0.6f}, {0.7f, 0.6f}, {0.5f, 0.45f}}};
  const UiEvents* ui = engine.Find<UiEvents>();
  view.screen.drag_spot = shares[0] * view.screen.size;
  for (glm::vec2 share : shares) {
    const glm::vec2 spot = share * view.screen.size;
    if (ui == nullptr || ui->HitTest(spot) == nullptr) {
      view.screen.drag_spot = spot;
      return;
    }
  }
}

void LookAtBosses(const Engine& engine, PlayerView& view) {
  engine.ForEachFound<ai::BossHealth>([&](const ai::BossHealth& boss) {
    // Only the current base's boss stands in the way; the others wait behind their bases.
    if (boss.BaseLevel != view.base_level || !boss.IsAlive()) return;
    const float max = boss.GetMaxHealth();
    view.boss = {true, boss.GetEntity().Position(), max > 0.0f ? boss.CurrentHealth() / max : 1.0f};
  });
  engine.ForEachFound<ai::BossGrenadeSystem>([&](const ai::BossGrenadeSystem& grenade) {
    if (grenade.IsPreviewShown())
      view.grenade_zones.push_back({grenade.PreviewPosition(), grenade.ExplodeRadius});
  });
}

}  // namespace

PlayerView LookAtGame(const Engine& engine) {
  PlayerView view;
  const auto* assets = engine.Find<core::AssetRegistry>();
  if (assets != nullptr) {
    if (const auto* level = assets->Find<core::IntRef>("current_base_level"))
      view.base_level = level->Value();
    if (const auto* outside = assets->Find<core::BoolRef>("is_player_outside_the_base"))
      view.outside = outside->Value();
    if (const auto* way_point = assets->Find<core::TransformRef>("active_base_way_point")) {
      if (const Entity* centre = way_point->Value().Get()) view.base_centre = centre->Position();
    }
  }
  view.money = InventoryCount(assets, "money");
  view.gems = InventoryCount(assets, "gem");
  LookAtPlayer(engine, view);
  LookAtFloor(engine, view);
  LookAtBosses(engine, view);
  // The finger is only needed on the screen at a turret; looking for a free spot costs a hit test.
  if (view.seat.at_turret) LookAtScreen(engine, view);
  return view;
}

}  // namespace garrison::autopilot
