#pragma once
// The marker on the player's physical body by which trigger volumes recognise the player, and the
// trigger that fires an authored list when the player's body enters it.

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::player {

class PlayerCollider : public Component {
 public:
  void Describe(FieldVisitor&) override {}
};

class PlayerColliderTrigger : public Component {
 public:
  ActionList TriggerEvent;

  void Describe(FieldVisitor& v) override { v.Field("TriggerEvent", TriggerEvent); }
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace garrison::player
