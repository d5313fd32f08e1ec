/*
 * Empties the player's two stacks in different ways. Ammunition is lifted, jumps to a target and
 * despawns, driven by chained tweens; banknotes are thrown up and left lying as collectibles. A
 * small companion component finds the dropper through the player reference and starts the
 * ammunition drop on a collision. The dropper also remembers the last exit door, reported through
 * a shared static event.
 */
#include "economy/player_stack_dropper.h"

#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "economy/stack_area.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace garrison::economy {

// The function-local static gives all droppers and doors one list, built on first use, so a door
// needs no reference to the player.
CallbackList<Entity&>& PlayerStackDropper::OnPlayerUsedExitDoor() {
  static CallbackList<Entity&> event;
  return event;
}

void PlayerStackDropper::OnEnabled() {
  OnPlayerUsedExitDoor().Subscribe(this, &PlayerStackDropper::PlayerUsedExitDoor);
}

void PlayerStackDropper::OnDisabled() {
  OnPlayerUsedExitDoor().Unsubscribe(this, &PlayerStackDropper::PlayerUsedExitDoor);
}

// Without a target the boxes still lift, then despawn in the air.
void PlayerStackDropper::DropBulletStacks(Entity* target) {
  StackArea* stack = BulletStackArea.Get();
  if (stack == nullptr) return;
  Engine& engine = GetEngine();
  Tweens& tweens = engine.Get<Tweens>();
  Random& random = engine.Get<Random>();
  const Handle<Entity> landing = target ? target->GetHandle() : Handle<Entity>();
  for (ResourceObject* item : stack->GetAllResourcesInStack()) {
    item->HoldStill();
    Entity& entity = item->GetEntity();
    const glm::vec3 spin(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    const glm::vec3 lift =
        entity.Position() + glm::vec3(random.Range(-1.0f, 1.0f), random.Range(1.0f, 3.0f), -1.0f);
    const float jump_time = random.Range(0.5f, 0.8f);
    // The spin lasts 1 second, while lift and jump together take 0.2 + 0.5 = 0.7 to 0.2 + 0.8 =
    // 1.0, so a box keeps turning until it lands.
    tweens.Rotate(entity, spin * 350.0f, 1.0f, RotateMode::Beyond360).SetRelative(true);
    // The callbacks run after this method has returned, when a box or the target may be gone, so
    // they hold handles and check them again.
    const Handle<ResourceObject> held(item);
    const Handle<Entity> landing_point = landing;
    // The jump's goal is read when the lift is over: the target may have moved by then.
    tweens.Move(entity, lift, 0.2f).SetEase(Ease::Linear).OnComplete([held, landing_point, jump_time] {
      ResourceObject* box = held.Get();
      if (box == nullptr) return;
      Entity* goal = landing_point.Get();
      // With nowhere to jump, the box would be left hanging at the top of its lift.
      if (goal == nullptr) {
        box->Despawn();
        return;
      }
      box->GetEngine()
          .Get<Tweens>()
          .Jump(box->GetEntity(), goal->Position(), 2.0f, 1, jump_time)
          .SetEase(Ease::Linear)
          .OnComplete([held] {
            if (ResourceObject* landed = held.Get()) landed->Despawn();
          });
    });
  }
}

void PlayerStackDropper::DropMoneyStacks() {
  StackArea* stack = MoneyStackArea.Get();
  if (stack == nullptr) return;
  for (ResourceObject* banknote : stack->GetAllResourcesInStack()) {
    banknote->PrepareForReuse();
    banknote->Throw(glm::vec3(0.0f, 1.0f, 0.0f));
    // Dropped money lies until picked up again: it does not expire, and it counts on the ground.
    if (CollectibleResource* collectible = banknote->Collectible()) {
      collectible->BeginLying(MONEY_PICKUP_DELAY, /*expires=*/false);
    }
  }
}

void DeSpawnStackAfterCollide::OnFirstTick() {
  // The player is looked up only once, here. If the reference is unset or empty at this point,
  // OnCollide does nothing afterwards.
  Entity* player = PlayerTransform ? PlayerTransform->Value().Get() : nullptr;
  if (player != nullptr) _stackDropper = player->GetComponent<PlayerStackDropper>();
}

void DeSpawnStackAfterCollide::OnCollide() {
  if (PlayerStackDropper* dropper = _stackDropper.Get()) dropper->DropBulletStacks(MoveToTransform.Get());
}

}  // namespace garrison::economy
