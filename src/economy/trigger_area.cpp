/*
 * Tells the player's trigger contacts from others by looking for a component on the volume's own
 * entity, then hands enter and exit to overridable hooks.
 */
#include "economy/trigger_area.h"

#include "core/player_contact.h"
#include "platform/entity.h"
#include "platform/physics.h"

namespace garrison::economy {

bool TriggerArea::IsPlayer(const Collider& volume) {
  return volume.GetEntity().GetComponent<core::PlayerContact>() != nullptr;
}

void TriggerArea::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other)) OnPlayerEnter(other);
}

void TriggerArea::OnTriggerExit(Collider& other) {
  if (IsPlayer(other)) OnPlayerExit(other);
}

}  // namespace garrison::economy
