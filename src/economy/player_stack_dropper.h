#pragma once
// Empties the player's stacks onto the ground: ammunition boxes jump to a point and vanish (the
// player ran into something that knocks them off), banknotes are tossed out to be picked up again.

#include "core/callback_list.h"
#include "core/ref_value.h"
#include "economy/stack_area.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace garrison::economy {

class PlayerStackDropper : public Component {
 public:
  // Dropped banknotes lie uncollectable this long (real seconds) so the player sees them fall.
  static constexpr float MONEY_PICKUP_DELAY = 4.0f;

  // Raised by a base's exit door with the door's entity.
  static CallbackList<Entity&>& OnPlayerUsedExitDoor();

  Handle<StackArea> BulletStackArea;
  Handle<StackArea> MoneyStackArea;

  void Describe(FieldVisitor& v) override {
    v.Field("BulletStackArea", BulletStackArea);
    v.Field("MoneyStackArea", MoneyStackArea);
    v.Operation("DropMoneyStacks", &PlayerStackDropper::DropMoneyStacks);
  }

  void OnEnabled() override;
  void OnDisabled() override;

  void DropBulletStacks(Entity* target);
  void DropMoneyStacks();
  // The door the player went through last, if it still exists.
  Entity* LastExitDoor() const { return _lastExitDoor.Get(); }

 private:
  void PlayerUsedExitDoor(Entity& door) { _lastExitDoor = door.GetHandle(); }

  Handle<Entity> _lastExitDoor;
};

// Knocks the player's ammunition off toward a point when something hits it (an authored reaction).
class DeSpawnStackAfterCollide : public Component {
 public:
  Handle<Entity> MoveToTransform;
  core::TransformRef* PlayerTransform = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("MoveToTransform", MoveToTransform);
    v.Field("PlayerTransform", PlayerTransform);
    v.Operation("OnCollide", &DeSpawnStackAfterCollide::OnCollide);
  }

  void OnFirstTick() override;
  void OnCollide();

 private:
  Handle<PlayerStackDropper> _stackDropper;
};

}  // namespace garrison::economy
