/*
 * Spawns copies of one item template at the entity's position and throws each straight up with a
 * random rotation. SpawnResource picks the count, and SpawnItems runs the shared loop, calling
 * MaySpawn for the first copy and Prepare for each copy it tosses. The money variant overrides
 * those hooks to cap what lies on the ground and to hand over the boss death event.
 */
#include "economy/collectible_resource_spawner.h"

#include <algorithm>

#include "core/remote_manager.h"
#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace garrison::economy {

void CollectibleResourceSpawner::SpawnResource() {
  SpawnItems(SpawnCount);
}

void CollectibleResourceSpawner::SpawnItems(int count) {
  if (ResourceToSpawn.empty()) return;
  Engine& engine = GetEngine();
  Pool& pool = engine.Get<Pool>();
  Random& random = engine.Get<Random>();
  const glm::vec3 position = GetEntity().Position();
  for (int i = 0; i < count; ++i) {
    Entity* copy = pool.Spawn(ResourceToSpawn, position, random.RandomRotation());
    if (copy == nullptr) return;
    auto* collectible = copy->GetComponent<CollectibleResource>();
    auto* item = copy->GetComponent<ResourceObject>();
    if (collectible == nullptr || item == nullptr) return;
    // Only the first copy is checked, so a call is allowed or refused as a whole. With MaySpawn's
    // counter at 499, a money call for 20 still tosses all 20.
    if (i == 0 && !MaySpawn(*item)) {
      item->Despawn();
      return;
    }
    collectible->BeginLying(SPAWN_GRACE_TIME);
    Prepare(*collectible);
    item->Throw(glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

// A template without a counter has no cap.
bool MoneyCollectibleSpawner::MaySpawn(const ResourceObject& first) {
  const core::IntRef* ground = first.TotalSpawnedCount;
  return ground == nullptr || ground->Value() < MAX_SPAWN_MONEY_COUNT;
}

void MoneyCollectibleSpawner::SpawnResource() {
  int count = SpawnCount;
  // SpawnCount doubles as the fallback passed along with the remote key.
  if (GetCountFromRemote) count = core::RemoteManager::GetIntWithKey(GetEngine(), RemoteKey, SpawnCount);
  // A tuned count beyond the cap (or below 0) must not flood the ground in one call.
  SpawnItems(std::clamp(count, 0, MAX_SPAWN_MONEY_COUNT));
}

void MoneyCollectibleSpawner::Prepare(CollectibleResource& collectible) {
  collectible.AddListenerToBossDeathEvent(OnBossDeathEvent);
}

}  // namespace garrison::economy
