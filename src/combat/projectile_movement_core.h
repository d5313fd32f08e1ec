#pragma once
// How a projectile flies: straight along its forward axis, or thrown as a rigid body.

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/physics.h"

namespace garrison::combat {

class ProjectileMovementCore : public Component {
 public:
  virtual void HandleMovement(float speed) = 0;
};

// Moves its entity along its forward axis by speed × frame time on every call.
class PrjMoveBhvDirectional : public ProjectileMovementCore {
 public:
  void Describe(FieldVisitor&) override {}
  void OnCreated() override;
  void HandleMovement(float speed) override;

 private:
  Entity* _transform = nullptr;
};

// Throws its body: the velocities are zeroed, then one impulse of forward × speed.
class PrjMoveBhvRigidbody : public ProjectileMovementCore {
 public:
  Handle<RigidBody> Rigidbody;  // the body to throw; its own entity's when not set

  void Describe(FieldVisitor& v) override { v.Field("Rigidbody", Rigidbody); }
  void OnCreated() override;
  void HandleMovement(float speed) override;
};

}  // namespace garrison::combat
