#pragma once
// Something that lures enemies to itself and must hear when one of them dies (a landmine). The
// landmine code derives from this; the enemy keeps only a weak handle, so a mine that is gone
// is simply forgotten.

#include "platform/component.h"

namespace garrison::ai {

class EnemyHealth;

class EnemyLure : public Component {
 public:
  // The lured enemy `enemy` died.
  virtual void OnLuredEnemyDied(EnemyHealth& enemy) = 0;
};

}  // namespace garrison::ai
