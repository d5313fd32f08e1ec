#pragma once
// A base's turrets as the enemies see them: every BaseEnemyPoint below this entity (switched on
// or not) stands for one turret. The markers are gathered once, when the holder is created.

#include <vector>

#include "ai/enemy/base_enemy_point.h"
#include "ai/enemy/enemy_target_holder.h"

namespace garrison::ai {

class EnemyPointHolder : public EnemyTargetHolder {
 public:
  int TurretCount() override;
  int ActiveTurretCount() override;
  std::span<Entity* const> ActiveEnemyPoints() override;
  std::span<Entity* const> InactiveEnemyPoints() override;

  void OnCreated() override;

 private:
  void Sort();

  std::vector<Handle<BaseEnemyPoint>> _points;
  std::vector<Entity*> _active;
  std::vector<Entity*> _inactive;
};

}  // namespace garrison::ai
