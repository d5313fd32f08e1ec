#pragma once
// The state of an item that can lie on the ground for a magnet to pick up. An item lies on the
// ground only once a spawner tosses it out or the player drops it (BeginLying); from then on it
// counts once in the ground count of its item until it is collected, expires or is switched off,
// whichever comes first. Copies that come out of the pool for anything else (items handed out by
// pickup areas, decorative banknotes) are never collectible and never counted.

#include "core/game_event.h"
#include "economy/resource_object.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"

namespace garrison::economy {

class CollectibleResource : public Component {
 public:
  // A collectible lying this long (seconds of game time) goes back to its pool.
  static constexpr float DESPAWN_TIME = 180.0f;

  // Configuration -------------------------------------------------------------------------------
  bool DestroyBehaviorAfterCollect =
      false;  // switch this state off once collected (back on for the next life)

  // State ---------------------------------------------------------------------------------------
  bool IsCollectible = false;       // a magnet may take it
  Handle<ResourceObject> MyObject;  // the item, found when created

  void Describe(FieldVisitor& v) override {
    v.Field("DestroyBehaviorAfterCollect", DestroyBehaviorAfterCollect);
    v.Operation("Collect", &CollectibleResource::Collect);
    v.Operation("StopDeSpawnCounter", &CollectibleResource::StopDeSpawnCounter);
    v.Operation("StartDeSpawnCounter", &CollectibleResource::StartDeSpawnCounter);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;

  // The item starts to lie on the ground: it joins the ground count, its expiry starts (unless
  // `expires` is false) and it becomes collectible after `grace_real_seconds` of real time.
  void BeginLying(float grace_real_seconds, bool expires = true);
  // Taken by a magnet: not collectible any more, out of the ground count, no expiry.
  void Collect();
  // Money from a boss's spawner stops expiring once the boss dies.
  void AddListenerToBossDeathEvent(core::GameEvent* event);
  void StopDeSpawnCounter();
  void StartDeSpawnCounter();
  // The item's pool hands it out again: back on, and nothing left from the previous life.
  void RestoreForReuse();

  bool IsCounted() const { return _counted; }
  bool IsExpiryRunning() const { return _expiryRunning; }
  float ExpiryTimer() const { return _despawnTimer; }

 private:
  void Count();
  void Uncount();
  void StopListeningToBossDeath();
  void ResetLifeState();

  core::GameEvent* _onBossDeathEvent = nullptr;
  bool _bossDeadListening = false;
  bool _counted = false;  // this item's +1 is in the ground count
  bool _expiryRunning = false;
  float _despawnTimer = 0.0f;  // game seconds lying
  float _graceTimer = -1.0f;   // real seconds until collectible; negative: none pending
  bool _switchedOffByCollect = false;
};

}  // namespace garrison::economy
