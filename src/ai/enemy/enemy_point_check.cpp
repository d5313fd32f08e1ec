/*
 * Follows the way an enemy would take, from the holder to its turrets, their points, the mesh and
 * the spawn points, and gathers every fault instead of stopping at the first. Each stage passes on
 * only what it found good, so one mistake is not reported again by the stages after it. A missing
 * holder or mesh ends the search early, since nothing after it could be judged.
 */
#include "ai/enemy/enemy_point_check.h"

#include "ai/enemy/base_enemy_point.h"
#include "ai/enemy/enemy_spawner.h"
#include "combat/base_turret_holder.h"
#include "platform/entity.h"
#include "platform/pathfinding.h"

namespace garrison::ai {
namespace {

// Climbs to the root first and adds names on the way back, so "Turret 1" in "Base 1" in "World 1"
// gives "World 1/Base 1/Turret 1".
std::string PathOf(const Entity* entity) {
  if (entity == nullptr) return {};
  const Entity* parent = entity->Parent();
  return parent != nullptr ? PathOf(parent) + "/" + entity->Name() : entity->Name();
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

// The filled-in paths choose the sentence, and problem has to read on from it: an enemy point "P"
// with a spawn point "S" gives: enemy point "P" cannot be reached on the navigation mesh from
// spawn point "S". With only the base filled in, problem must be a whole clause.
std::string EnemyPointFault::Message() const {
  std::string message = "base " + Quoted(base) + ": ";
  if (!enemy_point.empty()) {
    message += "enemy point " + Quoted(enemy_point) + " ";
    if (!turret.empty()) message += "of turret " + Quoted(turret) + " ";
    message += problem;
    if (!spawn_point.empty()) message += " from spawn point " + Quoted(spawn_point);
  } else if (!turret.empty()) {
    message += "turret " + Quoted(turret) + " " + problem;
  } else if (!spawn_point.empty()) {
    message += "spawn point " + Quoted(spawn_point) + " " + problem;
  } else {
    message += problem;
  }
  return message;
}

std::vector<EnemyPointFault> FindEnemyPointFaults(Pathfinding& paths, const EnemySpawner& spawner) {
  std::vector<EnemyPointFault> faults;
  // The spawner stands in its base.
  const Entity& spawner_entity = spawner.GetEntity();
  const std::string base =
      PathOf(spawner_entity.Parent() != nullptr ? spawner_entity.Parent() : &spawner_entity);
  const combat::BaseTurretHolder* holder = spawner.BaseTurretHolder.Get();
  if (holder == nullptr) {
    faults.push_back(
        {.base = base, .problem = "the spawner has no turret holder: enemies have nowhere to go"});
    return faults;
  }

  std::vector<const Entity*> points;
  for (const Handle<combat::Turret>& handle : holder->Turrets) {
    const combat::Turret* turret = handle.Get();
    // A turret that no longer exists is passed over, not reported.
    if (turret == nullptr) continue;
    const Entity* point = turret->EnemyPoint.Get();
    if (point == nullptr) {
      faults.push_back(
          {.base = base, .turret = PathOf(&turret->GetEntity()), .problem = "names no enemy point"});
    } else if (point->GetComponent<BaseEnemyPoint>() == nullptr) {
      faults.push_back({.base = base,
                        .turret = PathOf(&turret->GetEntity()),
                        .enemy_point = PathOf(point),
                        .problem = "carries no BaseEnemyPoint"});
    } else {
      points.push_back(point);
    }
  }
  // Without a usable point there is nothing to reach, so the mesh is not brought up to date and
  // the spawn points go unchecked.
  if (points.empty()) return faults;

  if (!paths.EnsureMesh()) {
    faults.push_back({.base = base, .problem = "there is no navigation mesh: no enemy point can be reached"});
    return faults;
  }
  // A point is on the mesh when a path from it to itself can be snapped there.
  const auto on_mesh = [&](const Entity& entity) {
    return paths.FindPath(entity.Position(), entity.Position()).status != PathStatus::OffMesh;
  };
  // Points off the mesh are taken out here, so each gives one fault and not a further one for
  // every spawn point.
  std::erase_if(points, [&](const Entity* point) {
    if (on_mesh(*point)) return false;
    faults.push_back({.base = base, .enemy_point = PathOf(point), .problem = "is off the navigation mesh"});
    return true;
  });
  for (const Handle<Entity>& handle : spawner.SpawnPoints) {
    const Entity* spawn_point = handle.Get();
    if (spawn_point == nullptr) continue;
    if (!on_mesh(*spawn_point)) {
      faults.push_back(
          {.base = base, .spawn_point = PathOf(spawn_point), .problem = "is off the navigation mesh"});
      // Nothing can be reached from off the mesh, so one fault stands for what would be a fault
      // per enemy point.
      continue;
    }
    // Each failing pair is its own fault: 2 spawn points and 4 points can give up to 8.
    for (const Entity* point : points) {
      if (paths.IsReachable(spawn_point->Position(), point->Position())) continue;
      faults.push_back({.base = base,
                        .enemy_point = PathOf(point),
                        .spawn_point = PathOf(spawn_point),
                        .problem = "cannot be reached on the navigation mesh"});
    }
  }
  return faults;
}

}  // namespace garrison::ai
