#pragma once
// The immortality power-up's shield: a trigger volume around the player that kills every enemy it
// touches, whatever its health. Bosses shrug it off. Put it on a layer that meets only enemies,
// so nothing else (a gate, a pay area) takes it for the player's body.

#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::player {

class PlayerShield : public Component {
 public:
  static constexpr float HIT_FORCE = 7.0f;
  static constexpr float OVERKILL = 10.0f;   // beyond the enemy's maximum, so the hit always kills
  static constexpr float HIT_HEIGHT = 1.3f;  // where on the enemy the hit shows

  void Describe(FieldVisitor&) override {}
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace garrison::player
