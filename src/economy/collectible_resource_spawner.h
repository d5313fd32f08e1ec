#pragma once
// Tosses collectible items out of a point: loot of a defeated enemy, a chest bursting open. The
// spawners are called from action lists of authored content (an enemy's death reaction).

#include <string>

#include "core/game_event.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::economy {

class CollectibleResource;
class ResourceObject;

class CollectibleResourceSpawner : public Component {
 public:
  // A freshly tossed item cannot be picked up for this long (real seconds): it is seen flying out.
  static constexpr float SPAWN_GRACE_TIME = 1.0f;

  // Configuration -------------------------------------------------------------------------------
  std::string ResourceToSpawn;  // the item template (with a ResourceObject)
  int SpawnCount = 1;

  void Describe(FieldVisitor& v) override {
    v.TemplateField("ResourceToSpawn", ResourceToSpawn);
    v.Field("SpawnCount", SpawnCount, Range::AtLeast(0));
    v.Operation("SpawnResource", &CollectibleResourceSpawner::SpawnResource);
  }

  virtual void SpawnResource();

 protected:
  // Spawns `count` items; each goes through Prepare before it is tossed. The first copy is asked
  // first whether the call may spawn at all (the copy knows the shared values of its template).
  void SpawnItems(int count);
  virtual bool MaySpawn(const ResourceObject&) { return true; }
  virtual void Prepare(CollectibleResource&) {}
};

// Money loot: capped by the number of banknotes already on the ground, the count optionally tuned
// remotely, and boss money stops expiring once the boss is dead.
class MoneyCollectibleSpawner : public CollectibleResourceSpawner {
 public:
  static constexpr int MAX_SPAWN_MONEY_COUNT = 500;

  core::GameEvent* OnBossDeathEvent = nullptr;
  bool GetCountFromRemote = false;
  std::string RemoteKey;

  void Describe(FieldVisitor& v) override {
    CollectibleResourceSpawner::Describe(v);
    v.Field("OnBossDeathEvent", OnBossDeathEvent);
    v.Field("GetCountFromRemote", GetCountFromRemote);
    v.Field("RemoteKey", RemoteKey);
  }

  void SpawnResource() override;

 protected:
  bool MaySpawn(const ResourceObject& first) override;
  void Prepare(CollectibleResource& collectible) override;
};

}  // namespace garrison::economy
