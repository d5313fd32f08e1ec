/*
 * Resolves an entering collider to an enemy's health and deals it more than its maximum, directed
 * from the shield towards the enemy.
 */
#include "player/player_shield.h"

#include "combat/health_base.h"
#include "core/vector3_extensions.h"
#include "platform/entity.h"
#include "platform/physics.h"

namespace garrison::player {

namespace {
// The enemy a collider belongs to: on its own entity, or on its body's.
combat::HealthBase* EnemyOf(Collider& collider) {
  combat::HealthBase* health = collider.GetEntity().GetComponent<combat::HealthBase>();
  if (health == nullptr) {
    if (RigidBody* body = collider.AttachedRigidbody())
      health = body->GetEntity().GetComponent<combat::HealthBase>();
  }
  return health != nullptr && health->Role() == combat::HealthRole::Enemy ? health : nullptr;
}
}  // namespace

void PlayerShield::OnTriggerEnter(Collider& other) {
  combat::HealthBase* enemy = EnemyOf(other);
  if (enemy == nullptr) return;
  const glm::vec3 at = enemy->GetEntity().Position();
  const glm::vec3 direction = core::Vector3Extensions::DirectionTo(GetEntity().Position(), at);
  // An enemy with a maximum of 100 is dealt 110, however much it has left. The hit point takes the
  // enemy's x and z but a fixed world height.
  enemy->Damage(enemy->GetMaxHealth() + OVERKILL, HIT_FORCE, direction, {at.x, HIT_HEIGHT, at.z});
}

}  // namespace garrison::player
