/*
 * Sorts the markers into active and inactive afresh at every query, so a turret switched on or off
 * shows in the next answer. All queries refill the same two lists, so a returned span must be used
 * before the next call.
 */
#include "ai/enemy/enemy_point_holder.h"

namespace garrison::ai {

void EnemyPointHolder::OnCreated() {
  for (BaseEnemyPoint* point : GetEntity().GetComponentsInChildren<BaseEnemyPoint>(true))
    _points.emplace_back(point);
  // Room for every marker on either side keeps Sort from allocating.
  _active.reserve(_points.size());
  _inactive.reserve(_points.size());
}

void EnemyPointHolder::Sort() {
  _active.clear();
  _inactive.clear();
  for (const Handle<BaseEnemyPoint>& handle : _points) {
    BaseEnemyPoint* point = handle.Get();
    if (!point) continue;
    (point->TurretActive() ? _active : _inactive).push_back(&point->GetEntity());
  }
}

int EnemyPointHolder::TurretCount() {
  Sort();
  return static_cast<int>(_active.size() + _inactive.size());
}

int EnemyPointHolder::ActiveTurretCount() {
  Sort();
  return static_cast<int>(_active.size());
}

std::span<Entity* const> EnemyPointHolder::ActiveEnemyPoints() {
  Sort();
  return _active;
}

std::span<Entity* const> EnemyPointHolder::InactiveEnemyPoints() {
  Sort();
  return _inactive;
}

}  // namespace garrison::ai
