#pragma once
// A spent cartridge: thrown out to the side and up with a spin, back to its pool after about
// Lifetime seconds (± half a second, so a burst of shells does not vanish at once).

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/physics.h"

namespace garrison::combat {

class ProjectileShell : public Component {
 public:
  float Lifetime = 2.0f;

  void Describe(FieldVisitor& v) override { v.Field("Lifetime", Lifetime, Range::AtLeast(0)); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnTick() override;
  void OnDisabled() override;

 private:
  RigidBody* _rigidbody = nullptr;
  float _timeAlive = 0.0f;
};

}  // namespace garrison::combat
