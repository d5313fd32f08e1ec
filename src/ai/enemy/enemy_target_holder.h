#pragma once
// What enemies need to know of a base's turrets: where to strike at each one (its enemy point),
// which turrets are switched on, and how many there are, for the spawner's alive cap.
//
// The turrets themselves live in the combat code, which cannot see the AI; a base's turret
// holder takes part here by deriving from this interface (EnemyPointHolder is the one the content
// places today: it reads the base's BaseEnemyPoint markers and the turret each stands in front of).

#include <span>

#include "platform/component.h"

namespace garrison {
class Entity;
}

namespace garrison::ai {

class EnemyTargetHolder : public Component {
 public:
  // Turrets of the base, switched on or not.
  virtual int TurretCount() = 0;
  // Turrets switched on (unlocked).
  virtual int ActiveTurretCount() = 0;
  // The enemy points in front of the switched-on turrets, and of the others. Valid until the next
  // call on this holder.
  virtual std::span<Entity* const> ActiveEnemyPoints() = 0;
  virtual std::span<Entity* const> InactiveEnemyPoints() = 0;
};

}  // namespace garrison::ai
