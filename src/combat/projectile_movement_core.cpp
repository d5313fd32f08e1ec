/*
 * Offers two ways to fly: the directional one steps the position by elapsed time, so it has to be
 * called every frame, while the rigid body one gives a single push per call and leaves the flight
 * to physics.
 */
#include "combat/projectile_movement_core.h"

#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::combat {

void PrjMoveBhvDirectional::OnCreated() {
  _transform = &GetEntity();
}

void PrjMoveBhvDirectional::HandleMovement(float speed) {
  Entity& self = _transform != nullptr ? *_transform : GetEntity();
  self.SetPosition(self.Position() + self.Forward() * (speed * GetEngine().DeltaTime()));
}

void PrjMoveBhvRigidbody::OnCreated() {
  if (!Rigidbody) Rigidbody = Handle<RigidBody>(GetEntity().GetComponent<RigidBody>());
}

void PrjMoveBhvRigidbody::HandleMovement(float speed) {
  RigidBody* body = Rigidbody.Get();
  if (body == nullptr) return;
  // Without clearing both velocities, motion left from an earlier throw would add to the new
  // impulse.
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(glm::vec3(0.0f));
  body->AddForce(GetEntity().Forward() * speed, ForceMode::Impulse);
}

}  // namespace garrison::combat
