#pragma once
// One base's waves: an endless schedule of a dense action phase and a sparse rest phase, each
// spawning its count of enemies at equal intervals, held back while the alive cap is reached. The
// cap grows with the turrets the player has switched on.
//
// Content that would make the schedule meaningless (no templates, weights that do not match them,
// no spawn point) is reported when the spawner is created, and such a spawner never spawns. When
// it starts (its first tick) it also reports every turret enemy point its enemies cannot reach
// from one of its spawn points (see enemy_point_check.h); that does not stop it.

#include <string>
#include <vector>

#include "combat/base_turret_holder.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class EnemySpawnPoint;

class EnemySpawner : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::vector<std::string> EnemyTemplates;  // pooled enemy templates
  std::vector<float> EnemyWeights;          // one per template
  core::IntRef* AliveEnemyCount = nullptr;
  Handle<combat::BaseTurretHolder> BaseTurretHolder;
  Handle<Entity> SpawnPointsParent;
  std::vector<Handle<Entity>> SpawnPoints;
  float TotalSpawnDurationOnAction = 10.0f;
  int TotalSpawnCountOnAction = 5;
  float TotalSpawnDurationOnRest = 20.0f;
  int TotalSpawnCountOnRest = 2;
  int MaxAliveEnemyCount = 10;
  int DefaultAliveEnemyCount = 5;

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  // Starts or stops the schedule; the clock and the phase stay as they are while stopped.
  void SetActive(bool active) { _isActive = active; }
  // Sends every enemy this spawner brought into play back to the pool, living or dying; each
  // living one leaves the alive count once. For when its base is left behind: the enemies of the
  // old base must not hold places under the next base's cap (the count is shared).
  void DespawnEnemies();
  void AddToList(EnemySpawnPoint& point);
  void RemoveFromList(EnemySpawnPoint& point);
  // Authoring: every active descendant of SpawnPointsParent becomes a spawn point, and the first
  // turret holder below the spawner's parent its BaseTurretHolder.
  void FillSpawnPoints();
  void FindTurretHolder();

  bool IsActive() const { return _isActive; }
  bool IsInActionPhase() const { return _canSpawnBurst; }
  int SpawnedInCurrentPhase() const { return _spawnedEnemyCountOnCurrentPhase; }
  // The alive cap for the turrets switched on now.
  int AliveCap() const;
  // What is wrong with this spawner's content, one problem per line: why it cannot spawn, and
  // (from its first tick) which enemy points its enemies cannot reach. Empty when all is well.
  const std::string& ContentError() const { return _contentError; }
  // Draws a kind by weight (index into EnemyTemplates).
  int ChooseKind();

  void OnCreated() override;
  void OnFirstTick() override;
  void OnTick() override;

 private:
  std::string CheckContent() const;
  void CheckEnemyPoints();
  void SpawnEnemy();

  bool _isActive = false;
  float _totalWeight = 0.0f;
  float _elapsedSpawnTime = 0.0f;
  float _spawnRateTimeOnAction = 0.0f;
  float _spawnRateTimeOnRest = 0.0f;
  Handle<Entity> _enemyParent;
  bool _canSpawnBurst = true;
  int _spawnedEnemyCountOnCurrentPhase = 0;
  std::string _contentError;
  bool _cannotSpawn = false;
};

// Relays an authored event when its base starts (its first tick) and whenever asked.
class EnemySpawnerActivator : public Component {
 public:
  ActionList ControllingEvent;

  void Describe(FieldVisitor& v) override {
    v.Field("ControllingEvent", ControllingEvent);
    v.Operation("CheckBase", &EnemySpawnerActivator::CheckBase);
  }
  void CheckBase() { ControllingEvent.Invoke(); }
  void OnFirstTick() override { CheckBase(); }
};

}  // namespace garrison::ai
