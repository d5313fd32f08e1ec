/*
 * Spins its part with one endless tween that is created on the first valid enable, paused on
 * disable, resumed on the next enable and killed on destruction.
 */
#include "combat/turret_rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::combat {

void TurretRotator::OnEnabled() {
  if (_spin.IsActive()) {
    // Resuming keeps the current angle and the original rest rotation; starting over would make
    // the part jump.
    _spin.Play();
    return;
  }
  const float length = glm::length(Axis);
  // Also keeps the divisions below from dividing by zero. At 720 degrees per second a turn takes
  // 360 / 720 = 0.5 seconds.
  if (!(DegreesPerSecond > 0.0f) || !(length > 0.0f)) return;
  _restRotation = GetEntity().LocalRotation();
  const glm::vec3 axis = Axis / length;
  Entity& part = GetEntity();
  // A full turn ends where it started, so restarting the loop at 0 never shows a jump.
  _spin = GetEngine()
              .Get<Tweens>()
              .Value(0.0f, 360.0f, 360.0f / DegreesPerSecond,
                     [this, &part, axis](float degrees) {
                       part.SetLocalRotation(_restRotation * glm::angleAxis(glm::radians(degrees), axis));
                     })
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Restart)
              .SetTarget(Id());
}

void TurretRotator::OnDisabled() {
  _spin.Pause();
}

void TurretRotator::OnDestroyed() {
  // The tween's callback holds this component and its entity, so it must not outlive them.
  _spin.Kill();
}

}  // namespace garrison::combat
