#pragma once
// The player seated at a turret, as the turret sees it. The seated player's controller lives with
// the player, which builds on combat, so the turret reaches it through this small interface.

namespace garrison::combat {

class TurretOperator {
 public:
  virtual ~TurretOperator() = default;

  // Shows (true) or hides (false) the seated player's "needs ammunition" hint.
  virtual void ActivateNeedAmmo(bool flag) = 0;
  // The turret fired a shot while this player mans it (the camera shake is the player's).
  virtual void OnTurretFired() = 0;
  // Gets up from the turret now (a soldier is taking the seat).
  virtual void LeaveTurret() = 0;
};

}  // namespace garrison::combat
