#pragma once
// The base of every floor area the player steps on: it hears the trigger contacts of its volume
// and passes on only those of the player's body (a volume carrying core::PlayerContact).

#include "platform/component.h"

namespace garrison {
class Collider;
}

namespace garrison::economy {

class TriggerArea : public Component {
 public:
  void OnTriggerEnter(Collider& other) final;
  void OnTriggerExit(Collider& other) final;

  // True when the volume belongs to the player's body.
  static bool IsPlayer(const Collider& volume);

 protected:
  virtual void OnPlayerEnter(Collider& /*volume*/) {}
  virtual void OnPlayerExit(Collider& /*volume*/) {}
};

}  // namespace garrison::economy
