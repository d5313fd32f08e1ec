#pragma once
// The marker on the player's physical body by which trigger volumes recognise the player, and the
// trigger that fires an authored list when the player's body enters it.

#include "core/player_contact.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::player {

// Floor areas below the player's code know the body by the core mark it carries.
class PlayerCollider : public core::PlayerContact {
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
