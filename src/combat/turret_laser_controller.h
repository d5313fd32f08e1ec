#pragma once
// The aiming line of a turret the player mans: from the muzzle straight ahead, stopping at the
// first thing on its target layers, or at the turret's range.

#include "combat/weapon_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/layer_mask.h"
#include "platform/renderers.h"

namespace garrison::combat {

class TurretLaserController : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<LineRenderer> LineRendererAccess;  // a two-point line
  WeaponSo* TurretData = nullptr;           // its Range is the line's length
  Handle<Entity> LaserStartTransform;       // start and direction of the line
  LayerMask TargetLayer;                    // what the line stops at

  void Describe(FieldVisitor& v) override {
    v.Field("LineRendererAccess", LineRendererAccess);
    v.Field("TurretData", TurretData);
    v.Field("LaserStartTransform", LaserStartTransform);
    v.Field("TargetLayer", TargetLayer);
    v.Operation("SetLaserActivity", &TurretLaserController::SetLaserActivity);
  }

  // The line is shown exactly while active.
  void SetLaserActivity(bool flag);
  bool IsActive() const { return _isActive; }

  void OnCreated() override;
  void OnLateTick() override;

 private:
  bool _isActive = false;
};

}  // namespace garrison::combat
