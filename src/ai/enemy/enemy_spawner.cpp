/*
 * Turns elapsed time into enemies: each tick moves a clock, a full interval spawns one enemy, and
 * a full phase count switches between action and rest. Content is checked at creation, while the
 * intervals and the parent for spawned enemies are made on the first tick. The shared alive count
 * is raised here before each spawn and lowered by the enemy's health once the enemy is marked as
 * counted, so each step of a spawn has to keep that pairing. The entities under the enemy parent
 * are the ones DespawnEnemies sends back.
 */
#include "ai/enemy/enemy_spawner.h"

#include <algorithm>
#include <numeric>

#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/enemy_point_check.h"
#include "ai/enemy/enemy_spawn_point.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/pathfinding.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace garrison::ai {

void EnemySpawner::Describe(FieldVisitor& v) {
  v.Field("EnemyTemplates", EnemyTemplates);
  v.Field("EnemyWeights", EnemyWeights, Range::AtLeast(0));
  v.Field("AliveEnemyCount", AliveEnemyCount);
  v.Field("BaseTurretHolder", BaseTurretHolder);
  v.Field("SpawnPointsParent", SpawnPointsParent);
  v.Field("SpawnPoints", SpawnPoints);
  // A phase needs at least one enemy: its interval is its length divided by its count.
  v.Field("TotalSpawnDurationOnAction", TotalSpawnDurationOnAction, Range::AtLeast(0));
  v.Field("TotalSpawnCountOnAction", TotalSpawnCountOnAction, Range::AtLeast(1));
  v.Field("TotalSpawnDurationOnRest", TotalSpawnDurationOnRest, Range::AtLeast(0));
  v.Field("TotalSpawnCountOnRest", TotalSpawnCountOnRest, Range::AtLeast(1));
  v.Field("MaxAliveEnemyCount", MaxAliveEnemyCount, Range::AtLeast(0));
  v.Field("DefaultAliveEnemyCount", DefaultAliveEnemyCount, Range::AtLeast(0));
  v.Operation("SetActive", &EnemySpawner::SetActive);
  v.Operation("DespawnEnemies", &EnemySpawner::DespawnEnemies);
  v.Operation("FillSpawnPoints", &EnemySpawner::FillSpawnPoints);
  v.Operation("FindTurretHolder", &EnemySpawner::FindTurretHolder);
}

// Returns the first problem found. The weights must match the templates one to one because the
// index ChooseKind draws from the weights is used on EnemyTemplates.
std::string EnemySpawner::CheckContent() const {
  if (EnemyTemplates.empty()) return "EnemyTemplates: no enemy template to spawn";
  if (EnemyWeights.size() != EnemyTemplates.size()) {
    return "EnemyWeights: " + std::to_string(EnemyWeights.size()) + " weights for " +
           std::to_string(EnemyTemplates.size()) + " templates";
  }
  for (const std::string& id : EnemyTemplates) {
    if (!GetEngine().HasTemplate(id)) return "EnemyTemplates: no template has the id \"" + id + "\"";
  }
  if (SpawnPoints.empty()) return "SpawnPoints: no spawn point";
  if (TotalSpawnCountOnAction < 1 || TotalSpawnCountOnRest < 1)
    return "TotalSpawnCountOnAction/TotalSpawnCountOnRest: a phase spawns at least one enemy";
  if (!AliveEnemyCount) return "AliveEnemyCount: no shared alive count";
  return {};
}

void EnemySpawner::OnCreated() {
  // Summed once, and ChooseKind counts down from it, so the weights must not change after
  // creation.
  _totalWeight = std::accumulate(EnemyWeights.begin(), EnemyWeights.end(), 0.0f);
  _contentError = CheckContent();
  _cannotSpawn = !_contentError.empty();
  if (_cannotSpawn)
    DevLog::Error("EnemySpawner on \"" + GetEntity().Name() + "\": " + _contentError + "; it will not spawn");
}

void EnemySpawner::CheckEnemyPoints() {
  // Checked once, when the base comes into play and its navigation mesh stands. The spawner goes
  // on spawning: enemies sent to the points that can be reached still play the base.
  for (const EnemyPointFault& fault : FindEnemyPointFaults(GetEngine().Get<Pathfinding>(), *this)) {
    const std::string message = fault.Message();
    DevLog::Error("EnemySpawner on \"" + GetEntity().Name() + "\": " + message);
    // The text may already hold a content problem, hence the line break. Faults added here do not
    // stop the spawner, because _cannotSpawn was settled in OnCreated.
    if (!_contentError.empty()) _contentError += "\n";
    _contentError += message;
  }
}

void EnemySpawner::OnFirstTick() {
  CheckEnemyPoints();
  _enemyParent = GetEngine().CreateEntity("EnemyParent").GetHandle();
  // With the defaults this gives 10 / 5 = 2 seconds between enemies in action and 20 / 2 = 10 at
  // rest. A spawner whose counts were refused still gets here, so the lower limit of 1 prevents a
  // division by zero.
  _spawnRateTimeOnAction =
      TotalSpawnDurationOnAction / static_cast<float>(std::max(TotalSpawnCountOnAction, 1));
  _spawnRateTimeOnRest = TotalSpawnDurationOnRest / static_cast<float>(std::max(TotalSpawnCountOnRest, 1));
}

int EnemySpawner::AliveCap() const {
  int extra = 0;
  if (const combat::BaseTurretHolder* holder = BaseTurretHolder.Get()) {
    const auto [active, turrets] = holder->ActiveTurretCountWithTotalTurretCount();
    // Whole-number division comes first: with a maximum of 10, a default of 5 and 4 turrets, each
    // active turret is worth 1, so two of them give a cap of 7. With no turrets the cap is the
    // default.
    if (turrets > 0) extra = ((MaxAliveEnemyCount - DefaultAliveEnemyCount) / turrets) * active;
  }
  return DefaultAliveEnemyCount + extra;
}

void EnemySpawner::OnTick() {
  // Also guards the next line: a spawner without an alive count was refused in OnCreated, so the
  // pointer is set from here on.
  if (!_isActive || _cannotSpawn) return;
  if (AliveEnemyCount->Value() >= AliveCap()) return;  // the clock stands still at the cap
  _elapsedSpawnTime += GetEngine().DeltaTime();
  const float interval = _canSpawnBurst ? _spawnRateTimeOnAction : _spawnRateTimeOnRest;
  if (_elapsedSpawnTime < interval) return;
  SpawnEnemy();
  // Time beyond the interval is dropped, so a long frame gives one enemy and not several at once.
  _elapsedSpawnTime = 0.0f;
  // Counts attempts: SpawnEnemy reports no result, so a spawn that failed still moves the phase
  // on.
  ++_spawnedEnemyCountOnCurrentPhase;
  const int phase_count = _canSpawnBurst ? TotalSpawnCountOnAction : TotalSpawnCountOnRest;
  if (_spawnedEnemyCountOnCurrentPhase >= phase_count) {
    _canSpawnBurst = !_canSpawnBurst;
    _elapsedSpawnTime = 0.0f;
    _spawnedEnemyCountOnCurrentPhase = 0;
  }
}

// Draws kind by kind against the weight still left. For weights 5, 3 and 2 the first draw is out
// of 10 and takes kind 0 half the time; the next is out of 5 and takes kind 1 in 3 of 5 cases, so
// 0.5 * 0.6 = 0.3 overall, its share of 10.
int EnemySpawner::ChooseKind() {
  const std::size_t n = EnemyWeights.size();
  if (n <= 1) return 0;
  Random& random = GetEngine().Get<Random>();
  float remaining = _totalWeight;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const float r = random.Range(0.0f, remaining);
    if (r < EnemyWeights[i]) return static_cast<int>(i);
    remaining -= EnemyWeights[i];
  }
  // The last kind takes what is left without a draw, so a rounding error in remaining cannot end
  // with no kind chosen.
  return static_cast<int>(n - 1);
}

void EnemySpawner::SpawnEnemy() {
  // Points that no longer exist are skipped; with none left nothing spawns.
  std::erase_if(SpawnPoints, [](const Handle<Entity>& point) { return !point; });
  // Leaves before the count is raised, so there is nothing to undo.
  if (SpawnPoints.empty()) return;
  Random& random = GetEngine().Get<Random>();
  Entity& point =
      *SpawnPoints[static_cast<std::size_t>(random.Range(0, static_cast<int>(SpawnPoints.size())))];
  // The offset spreads enemies around the point so they do not all appear on one spot. Height is
  // then set to 0, whatever the point's own height.
  glm::vec3 position = point.Position() + random.InsideUnitSphere();
  position.y = 0.0f;

  // Raised before the enemy exists, so observers see the new count at once.
  AliveEnemyCount->SetValue(AliveEnemyCount->Value() + 1);
  const std::string& kind = EnemyTemplates[static_cast<std::size_t>(ChooseKind())];
  Entity* enemy = GetEngine().Get<Pool>().Spawn(kind, position, glm::quat(1, 0, 0, 0), _enemyParent.Get());
  EnemyAIController* controller = enemy ? enemy->GetComponent<EnemyAIController>() : nullptr;
  EnemyHealth* health = enemy ? enemy->GetComponent<EnemyHealth>() : nullptr;
  if (controller == nullptr || health == nullptr) {
    // A spawn that failed must not hold a place under the cap for ever.
    AliveEnemyCount->SetValue(AliveEnemyCount->Value() - 1);
    DevLog::Error("EnemySpawner on \"" + GetEntity().Name() + "\": template \"" + kind +
                  "\" did not give an enemy with a controller and a health");
    // This enemy was never marked as counted, so its despawn does not lower the count a second
    // time.
    if (enemy) GetEngine().Get<Pool>().Despawn(*enemy);
    return;
  }
  // From here the enemy's health owns the place in the count and gives it back at death or
  // despawn.
  health->MarkCounted();
  // Set before the controller is activated, and at every spawn, because a pooled enemy may still
  // hold the turrets of another base.
  controller->TurretHolder = BaseTurretHolder;
  controller->SetActive(true);
}

// Does not touch the count itself: disabling an enemy makes its health release its place. Before
// the first tick there is no parent and so nothing to send back.
void EnemySpawner::DespawnEnemies() {
  Entity* parent = _enemyParent.Get();
  if (parent == nullptr) return;
  Pool& pool = GetEngine().Get<Pool>();
  // Copied first: a despawn may move the enemy out from under the parent.
  const std::vector<Entity*> enemies(parent->Children().begin(), parent->Children().end());
  for (Entity* enemy : enemies) {
    if (enemy->ActiveSelf() && pool.IsSpawned(*enemy)) pool.Despawn(*enemy);
  }
}

void EnemySpawner::AddToList(EnemySpawnPoint& point) {
  const Handle<Entity> entity = point.GetEntity().GetHandle();
  // A point listed twice would be drawn twice as often.
  if (std::find(SpawnPoints.begin(), SpawnPoints.end(), entity) == SpawnPoints.end())
    SpawnPoints.push_back(entity);
}

void EnemySpawner::RemoveFromList(EnemySpawnPoint& point) {
  std::erase(SpawnPoints, point.GetEntity().GetHandle());
}

void EnemySpawner::FillSpawnPoints() {
  Entity* parent = SpawnPointsParent.Get();
  if (parent == nullptr) return;
  // Cleared only once a parent is known, so a missing parent keeps the present list and a repeated
  // run does not double it.
  SpawnPoints.clear();
  for (Entity* child : parent->Children()) {
    // Every active descendant, depth first, not the parent itself.
    std::vector<Entity*> pending{child};
    while (!pending.empty()) {
      Entity* entity = pending.back();
      pending.pop_back();
      if (entity->ActiveInHierarchy()) SpawnPoints.push_back(entity->GetHandle());
      // Pushed from last to first so that the first child is popped first: children B and C go in
      // as C, B and come out as B, C.
      for (std::size_t i = entity->ChildCount(); i-- > 0;) pending.push_back(entity->Child(i));
    }
  }
}

void EnemySpawner::FindTurretHolder() {
  // The search starts at the parent because the holder may stand beside the spawner, not below it.
  // Without a parent the present holder is kept.
  Entity* parent = GetEntity().Parent();
  if (parent == nullptr) return;
  BaseTurretHolder = parent->GetComponentInChildren<combat::BaseTurretHolder>(true);
}

}  // namespace garrison::ai
