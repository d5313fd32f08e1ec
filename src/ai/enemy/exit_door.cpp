/*
 * Two components driven by where the player is: ExitDoor writes the shared outside flag, and
 * StartEnemyEnabler switches enemies by the current base level.
 */
#include "ai/enemy/exit_door.h"

#include <glm/glm.hpp>

#include "ai/enemy/enemy_ai_controller.h"
#include "platform/physics.h"

namespace garrison::ai {

void ExitDoor::OnTriggerExit(Collider& other) {
  // Only the player's body counts: the entity (or its body's entity) tagged "Player".
  Entity* body = &other.GetEntity();
  if (RigidBody* rb = other.AttachedRigidbody()) body = &rb->GetEntity();
  if (body->Tag() != "Player" && other.GetEntity().Tag() != "Player") return;
  Entity* inside = InsidePos.Get();
  Entity* outside = OutsidePos.Get();
  if (IsPlayerOutside == nullptr || inside == nullptr || outside == nullptr) return;
  const glm::vec3 player = body->Position();
  // The nearer marker wins: 5 from inside and 2 from outside gives true. A tie counts as inside.
  IsPlayerOutside->SetValue(glm::distance(player, inside->Position()) >
                            glm::distance(player, outside->Position()));
}

void StartEnemyEnabler::CheckIfReached() {
  const bool here = CurrentBaseLevel != nullptr && CurrentBaseLevel->Value() == BaseLevel;
  for (EnemyAIController* enemy : GetEntity().GetComponentsInChildren<EnemyAIController>(true)) {
    // A controller on this same entity is skipped, so the enabler never switches itself off.
    if (&enemy->GetEntity() != &GetEntity()) enemy->GetEntity().SetActive(here);
  }
}

}  // namespace garrison::ai
