/*
 * Ties name strings to the C++ types of the enemy side of the AI, so that the kind registry can
 * refer to them by name.
 */
#include "ai/ai_kinds.h"

#include "ai/enemy/base_enemy_point.h"
#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_data.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/enemy_spawn_point.h"
#include "ai/enemy/enemy_spawner.h"
#include "ai/enemy/exit_door.h"

namespace garrison::ai {

// EnemyData goes in as an asset, the others as components. The strings are separate from the class
// names, so renaming a class does not rename its kind.
void RegisterAiKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<EnemyData>("enemy_data");
  kinds.AddComponent<EnemyAIController>("EnemyAIController");
  kinds.AddComponent<EnemyHealth>("EnemyHealth");
  kinds.AddComponent<EnemyAnimator>("EnemyAnimator");
  kinds.AddComponent<EnemySpawner>("EnemySpawner");
  kinds.AddComponent<EnemySpawnerActivator>("EnemySpawnerActivator");
  kinds.AddComponent<EnemySpawnPoint>("EnemySpawnPoint");
  kinds.AddComponent<BaseEnemyPoint>("BaseEnemyPoint");
  kinds.AddComponent<StartEnemyEnabler>("StartEnemyEnabler");
  kinds.AddComponent<ExitDoor>("ExitDoor");
}

}  // namespace garrison::ai
