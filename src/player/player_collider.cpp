/*
 * Fires the authored list when the entering collider's own entity carries a PlayerCollider.
 */
#include "player/player_collider.h"

#include "platform/physics.h"

namespace garrison::player {

void PlayerColliderTrigger::OnTriggerEnter(Collider& other) {
  if (other.GetEntity().GetComponent<PlayerCollider>() != nullptr) TriggerEvent.Invoke();
}

}  // namespace garrison::player
