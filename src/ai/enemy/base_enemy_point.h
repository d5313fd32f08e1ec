#pragma once
// The spot in front of a turret where enemies strike. It is the turret's EnemyPoint (the turret
// names it); the marker itself carries no data, it only says "enemies stand here", so that the
// start-up check can tell a turret pointing at the wrong entity.

#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class BaseEnemyPoint : public Component {
 public:
  void Describe(FieldVisitor&) override {}
};

}  // namespace garrison::ai
