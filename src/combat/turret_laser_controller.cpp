/*
 * Draws the aiming line anew on each late tick while active, so it follows the turning muzzle.
 * Activity and the renderer's enabled state are set together, and the tick does nothing while
 * hidden.
 */
#include "combat/turret_laser_controller.h"

#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison::combat {

void TurretLaserController::OnCreated() {
  // Hidden until a player sits down, whatever the content left it at.
  if (LineRenderer* line = LineRendererAccess.Get()) line->SetEnabled(_isActive);
}

void TurretLaserController::SetLaserActivity(bool flag) {
  _isActive = flag;
  if (LineRenderer* line = LineRendererAccess.Get()) line->SetEnabled(flag);
}

void TurretLaserController::OnLateTick() {
  if (!_isActive) return;
  LineRenderer* line = LineRendererAccess.Get();
  const Entity* start = LaserStartTransform.Get();
  if (line == nullptr || start == nullptr || TurretData == nullptr) return;
  const glm::vec3 origin = start->Position();
  const glm::vec3 forward = start->Forward();
  RaycastHit hit;
  // The ray is no longer than the turret's range, so nothing beyond it can shorten the line.
  const bool stopped =
      GetEngine().Get<Physics>().Raycast(origin, forward, hit, TurretData->Range, TargetLayer);
  line->SetPositionCount(2);
  line->SetPosition(0, origin);
  // The hit point is read only when the ray struck something; otherwise the line ends at full
  // range.
  line->SetPosition(1, stopped ? hit.point : origin + forward * TurretData->Range);
}

}  // namespace garrison::combat
