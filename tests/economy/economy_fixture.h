#pragma once
// A small economy: money and gems, the player's inventory with one element for each, and the
// recorders of the save store and analytics. Frames are 1/64 s, so sums of frame times are exact.

#include <gtest/gtest.h>

#include <string>

#include "core/asset_registry.h"
#include "core/remote_manager.h"
#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/resource_so.h"
#include "platform/analytics_log.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/save_store.h"

namespace garrison::economy::testing {

inline constexpr float kFrame = 1.0f / 64.0f;

class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::RemoteManager::ResetToInitialValues();
    auto& assets = engine.Get<core::AssetRegistry>();
    money = assets.Create<ResourceSo>("money");
    money->SaveKey = "Money";
    money->TextSpriteIndex = 0;
    gem = assets.Create<ResourceSo>("gem");
    gem->SaveKey = "Gem";
    gem->TextSpriteIndex = 3;
  }
  void TearDown() override { core::RemoteManager::ResetToInitialValues(); }

  // The player's inventory with an element per resource given; built (and loaded) at once.
  Entity& BuildInventory(std::initializer_list<ResourceSo*> resources,
                         const std::string& name = PLAYER_INVENTORY_ENTITY_NAME) {
    Entity& owner = engine.CreateEntity(name, nullptr, /*active=*/false);
    owner.AddComponent<PlayerInventory>();
    for (ResourceSo* resource : resources) {
      Entity& child = engine.CreateEntity(resource->SaveKey, &owner);
      child.AddComponent<InventoryElement>().Data = resource;
    }
    owner.SetActive(true);
    return owner;
  }
  InventoryElement& Element(ResourceSo* resource) {
    InventoryElement* element = InventoryOwner::GetInventoryElement(resource);
    EXPECT_NE(element, nullptr);
    return *element;
  }
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
  }

  SaveStore& Store() { return engine.Get<SaveStore>(); }
  AnalyticsLog& Log() { return engine.Get<AnalyticsLog>(); }

  Engine engine;
  ResourceSo* money = nullptr;
  ResourceSo* gem = nullptr;
};

}  // namespace garrison::economy::testing
