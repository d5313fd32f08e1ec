#pragma once
// The pooled item template the economy's tests and its benchmark share: a body, a box volume, the
// item and its collectible state, on the resource's own physics layer. With a ground count given,
// the item takes part in it.

#include <string>

#include "core/ref_value.h"
#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison::economy::testing {

inline void RegisterItemTemplate(Engine& engine, const std::string& id, ResourceSo* resource, int layer,
                                 core::IntRef* ground_count) {
  engine.RegisterTemplate(id, [resource, layer, ground_count](Entity& root) {
    root.SetLayer(layer);
    root.AddComponent<RigidBody>();
    root.AddComponent<BoxCollider>().size = {0.3f, 0.1f, 0.15f};
    auto& item = root.AddComponent<ResourceObject>();
    item.ResourceData = resource;
    item.CheckTotalSpawnCount = ground_count != nullptr;
    item.TotalSpawnedCount = ground_count;
    root.AddComponent<CollectibleResource>();
  });
}

}  // namespace garrison::economy::testing
