#pragma once
// What the player's weapon asks of the character's animation: play a shot, stop shooting. The
// player's animation controller provides it, so the weapon does not depend on the player folder.

#include "platform/component.h"

namespace garrison::combat {

class ShooterAnimation : public Component {
 public:
  virtual void TriggerHit() = 0;
  virtual void StopHit() = 0;
};

}  // namespace garrison::combat
