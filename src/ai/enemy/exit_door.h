#pragma once
// A gate in a base's wall. When the player's body leaves its volume, the side it left on decides
// whether the player is now outside: everything that reads the flag (enemies, bosses, the
// player's weapon) follows it.

#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"

namespace garrison {
class Collider;
}

namespace garrison::ai {

class ExitDoor : public Component {
 public:
  core::BoolRef* IsPlayerOutside = nullptr;
  Handle<Entity> InsidePos;
  Handle<Entity> OutsidePos;

  void Describe(FieldVisitor& v) override {
    v.Field("IsPlayerOutside", IsPlayerOutside);
    v.Field("InsidePos", InsidePos);
    v.Field("OutsidePos", OutsidePos);
  }

  void OnTriggerExit(Collider& other) override;
};

// Switches the enemies placed below it on for its own base only: they belong to the base whose
// level this names.
class StartEnemyEnabler : public Component {
 public:
  int BaseLevel = 1;  // the level of the base these enemies stand in
  core::IntRef* CurrentBaseLevel = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("BaseLevel", BaseLevel, Range::AtLeast(1));
    v.Field("CurrentBaseLevel", CurrentBaseLevel);
    v.Operation("CheckIfReached", &StartEnemyEnabler::CheckIfReached);
  }

  void CheckIfReached();
  void OnEnabled() override { CheckIfReached(); }
};

}  // namespace garrison::ai
