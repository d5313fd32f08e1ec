#pragma once
// A small world for the economy's items: a floor, pooled banknote and gem templates (a body, a
// box volume, the item and its collectible state; one physics layer per resource), the ground
// count of money, and a player with a money stack of ten slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ref_value.h"
#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "economy/stack_area_kinds.h"
#include "economy/stack_capacity_provider.h"
#include "economy_fixture.h"
#include "platform/physics.h"
#include "platform/pool.h"

namespace garrison::economy::testing {

inline constexpr int kMoneyLayer = 9;
inline constexpr int kGemLayer = 10;

class ItemsFixture : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    auto& assets = engine.Get<core::AssetRegistry>();
    ground = assets.Create<core::IntRef>("dropped_money_count");
    player_alive = assets.Create<core::BoolRef>("player_is_alive");
    player_alive->SetValue(true);
    gem->Value = 7;
    RegisterItem("banknote", money, kMoneyLayer, /*counted=*/true);
    RegisterItem("gem_item", gem, kGemLayer, /*counted=*/false);
    Entity& floor = engine.CreateEntity("Floor");
    floor.SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    player = &engine.CreateEntity("Player");
    player->SetPosition({0.0f, 0.0f, -20.0f});
    money_stack = &MakeStack<PlayerStackArea>(*player, "Money Stack", 10, 10);
  }

  void RegisterItem(const std::string& id, ResourceSo* resource, int layer, bool counted) {
    engine.RegisterTemplate(id, [this, resource, layer, counted](Entity& root) {
      root.SetLayer(layer);
      root.AddComponent<RigidBody>();
      root.AddComponent<BoxCollider>().size = {0.3f, 0.1f, 0.15f};
      auto& item = root.AddComponent<ResourceObject>();
      item.ResourceData = resource;
      item.CheckTotalSpawnCount = counted;
      item.TotalSpawnedCount = counted ? ground : nullptr;
      root.AddComponent<CollectibleResource>();
    });
  }

  // A stack of `slots` slot entities 0.2 m apart under a new child of `parent`; `capacity` < 0
  // leaves it without a capacity provider.
  template <class Kind>
  Kind& MakeStack(Entity& parent, const std::string& name, int slots, int capacity) {
    Entity& holder = engine.CreateEntity(name, &parent, /*active=*/false);
    auto& stack = holder.AddComponent<Kind>();
    for (int i = 0; i < slots; ++i) {
      Entity& slot = engine.CreateEntity("Slot " + std::to_string(i), &holder);
      slot.SetLocalPosition({0.0f, 0.2f * static_cast<float>(i), 0.0f});
      stack.Points.push_back(slot.GetHandle());
    }
    if (capacity >= 0) {
      auto& provider = holder.AddComponent<CapacityProviderManual>();
      provider.Capacity = capacity;
      stack.CapacityProvider = &provider;
    }
    holder.SetActive(true);
    return stack;
  }

  ResourceObject& Spawn(const std::string& id, glm::vec3 position = {0.0f, 0.2f, 0.0f}) {
    Entity* copy = engine.Get<Pool>().Spawn(id, position);
    EXPECT_NE(copy, nullptr);
    return *copy->GetComponent<ResourceObject>();
  }
  // A banknote already resting in the next slot of `stack`.
  ResourceObject& Stacked(StackArea& stack, const std::string& id = "banknote") {
    ResourceObject& item = Spawn(id, stack.GetEntity().Position());
    EXPECT_TRUE(stack.AddToStack(item));
    item.HoldStill();
    return item;
  }
  std::vector<ResourceObject*> ActiveItems(const std::string& id) {
    std::vector<ResourceObject*> out;
    for (ResourceObject* item : engine.FindAll<ResourceObject>()) {
      if (item->GetEntity().Name().find(id) != std::string::npos || id.empty()) out.push_back(item);
    }
    return out;
  }
  void Frames(int count) { engine.StepFrames(count, kFrame); }

  core::IntRef* ground = nullptr;
  core::BoolRef* player_alive = nullptr;
  Entity* player = nullptr;
  PlayerStackArea* money_stack = nullptr;
};

}  // namespace garrison::economy::testing
