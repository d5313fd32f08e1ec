/*
 * Pushes the shell out on enable, ages it on each tick, hands it back to the pool once its age
 * reaches Lifetime, and stills its body on disable. A shell without a rigid body skips the physics
 * but still ages and despawns.
 */
#include "combat/projectile_shell.h"

#include "platform/engine.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace garrison::combat {

void ProjectileShell::OnCreated() {
  _rigidbody = GetEntity().GetComponent<RigidBody>();
}

void ProjectileShell::OnEnabled() {
  Random& random = GetEngine().Get<Random>();
  // The random starting age shifts the end: with Lifetime 2, a start of -0.5 lasts about 2.5
  // seconds and 0.5 about 1.5.
  _timeAlive = random.Range(-0.5f, 0.5f);
  if (_rigidbody == nullptr) return;
  const float sideways = random.Range(1.5f, 2.0f);
  const float upwards = random.Range(2.0f, 3.0f);
  _rigidbody->AddForce(GetEntity().Right() * sideways + glm::vec3(0.0f, 1.0f, 0.0f) * upwards,
                       ForceMode::Impulse);
  _rigidbody->AddTorque(random.InsideUnitSphere() * 720.0f, ForceMode::Impulse);
}

void ProjectileShell::OnTick() {
  _timeAlive += GetEngine().DeltaTime();
  if (_timeAlive >= Lifetime) GetEngine().Get<Pool>().Despawn(GetEntity());
}

void ProjectileShell::OnDisabled() {
  if (_rigidbody == nullptr) return;
  // Leaves the body at rest, so the impulses of the next enable do not add to old motion.
  _rigidbody->SetVelocity(glm::vec3(0.0f));
  _rigidbody->SetAngularVelocity(glm::vec3(0.0f));
}

}  // namespace garrison::combat
