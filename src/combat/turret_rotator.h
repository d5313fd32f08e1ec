#pragma once
// The spinning part of a turret (the ammunition drum): it turns at a steady rate about one local
// axis while the component is enabled and stands still where it is while disabled. The turret
// enables it exactly while it can shoot.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/tween.h"

namespace garrison::combat {

class TurretRotator : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  glm::vec3 Axis{0.0f, 0.0f, 1.0f};  // local axis of the spin
  float DegreesPerSecond = 720.0f;   // rate of the spin; 0 holds it still

  void Describe(FieldVisitor& v) override {
    v.Field("Axis", Axis);
    v.Field("DegreesPerSecond", DegreesPerSecond, Range::AtLeast(0));
  }

  bool IsSpinning() const { return _spin.IsPlaying(); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // An endless loop of the spin angle from 0 to 360 degrees, turning the part about Axis from the
  // pose it had when it first spun.
  Tween _spin;
  glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace garrison::combat
