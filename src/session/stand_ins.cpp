/*
 * Moves an entity in straight steps towards a random point near the active base's way point. A
 * pressed joystick, a movement component that is not running or a missing way point ends the tick
 * before anything moves. The target is kept across ticks and dropped on arrival or once it lies
 * too far from the way point.
 */
#include "session/stand_ins.h"

#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/input.h"
#include "platform/random.h"
#include "player/player_movement.h"

namespace garrison::session {

void WalkerStandIn::OnTick() {
  if (!_steeredByPlayer) {
    const Joystick* joystick = GetEngine().Get<Input>().GetJoystick(JoystickName);
    _steeredByPlayer = joystick != nullptr && joystick->IsPressed();
  }
  if (_steeredByPlayer) return;
  Entity& self = GetEntity();
  // A fallen, seated or scripted character is not walked about either.
  if (const auto* movement = self.GetComponent<player::PlayerMovement>();
      movement != nullptr && !movement->Running())
    return;
  const Entity* way_point = ActiveBaseWayPoint ? ActiveBaseWayPoint->Value().Get() : nullptr;
  if (way_point == nullptr) return;
  const glm::vec3 centre = way_point->Position();
  // The slack keeps rounding from rejecting a point picked right on the rim.
  if (!_hasTarget || glm::distance(_target, centre) > WanderRadius + 0.001f) {
    // A new base became active (or this is the first target): pick again around it.
    _hasTarget = false;
  }
  if (!_hasTarget) {
    const glm::vec2 offset = GetEngine().Get<Random>().InsideUnitCircle() * WanderRadius;
    _target = centre + glm::vec3(offset.x, 0.0f, offset.y);
    _hasTarget = true;
  }
  const glm::vec3 to_target = _target - self.Position();
  const float step = WalkSpeed * GetEngine().DeltaTime();
  const float distance = glm::length(to_target);
  // Landing exactly on the target prevents overshoot and keeps a zero distance out of the division
  // below. At 5 m/s and a 0.02 s frame, step is 0.1 m.
  if (distance <= step) {
    self.SetPosition(_target);
    _hasTarget = false;
  } else {
    self.SetPosition(self.Position() + to_target / distance * step);
  }
}

}  // namespace garrison::session
