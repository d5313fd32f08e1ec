#pragma once
// The spot in front of a turret where enemies strike. It names its turret (by default its parent entity) so
// that the base knows whether that turret is switched on.

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"

namespace garrison::ai {

class BaseEnemyPoint : public Component {
 public:
  Handle<Entity> Turret;  // the turret this point stands in front of; empty: the parent entity

  void Describe(FieldVisitor& v) override { v.Field("Turret", Turret); }

  Entity* TurretEntity() const {
    if (Entity* turret = Turret.Get()) return turret;
    return GetEntity().Parent();
  }
  // Its turret is switched on.
  bool TurretActive() const {
    const Entity* turret = TurretEntity();
    return turret != nullptr && turret->ActiveInHierarchy();
  }
};

}  // namespace garrison::ai
