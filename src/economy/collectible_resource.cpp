#include "economy/collectible_resource.h"

#include "economy/resource_object.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::economy {

void CollectibleResource::OnCreated() {
  MyObject = GetEntity().GetComponent<ResourceObject>();
}

void CollectibleResource::OnEnabled() {
  // Whoever puts the item on the ground says so (BeginLying); an item fresh from the pool may be
  // on its way into a stack or be a mere decoration.
  ResetLifeState();
}

void CollectibleResource::OnDisabled() {
  // Returned to the pool, destroyed with its scene, or switched off after a collect: in every
  // case it no longer lies on the ground.
  Uncount();
  StopListeningToBossDeath();
  ResetLifeState();
}

void CollectibleResource::ResetLifeState() {
  IsCollectible = false;
  _expiryRunning = false;
  _despawnTimer = 0.0f;
  _graceTimer = -1.0f;
}

void CollectibleResource::BeginLying(float grace_real_seconds, bool expires) {
  Count();
  _expiryRunning = expires;
  _despawnTimer = 0.0f;
  if (grace_real_seconds > 0.0f) {
    IsCollectible = false;
    _graceTimer = grace_real_seconds;
  } else {
    IsCollectible = true;
    _graceTimer = -1.0f;
  }
}

void CollectibleResource::Collect() {
  if (!IsCollectible) return;
  IsCollectible = false;
  Uncount();
  StopDeSpawnCounter();
  _graceTimer = -1.0f;
  if (DestroyBehaviorAfterCollect) {
    // Removing the component would leave the pooled copy without it in its next lives.
    _switchedOffByCollect = true;
    SetEnabled(false);
  }
}

void CollectibleResource::RestoreForReuse() {
  if (_switchedOffByCollect) {
    _switchedOffByCollect = false;
    SetEnabled(true);
  }
}

void CollectibleResource::AddListenerToBossDeathEvent(core::GameEvent* event) {
  if (event == nullptr) return;
  StopListeningToBossDeath();
  _onBossDeathEvent = event;
  event->OnEventRaised.Subscribe(this, &CollectibleResource::StopDeSpawnCounter);
  _bossDeadListening = true;
}

void CollectibleResource::StopListeningToBossDeath() {
  if (_bossDeadListening && _onBossDeathEvent != nullptr) {
    _onBossDeathEvent->OnEventRaised.Unsubscribe(this, &CollectibleResource::StopDeSpawnCounter);
  }
  _bossDeadListening = false;
  _onBossDeathEvent = nullptr;
}

void CollectibleResource::StopDeSpawnCounter() {
  _expiryRunning = false;
}

void CollectibleResource::StartDeSpawnCounter() {
  _expiryRunning = true;
  _despawnTimer = 0.0f;
}

void CollectibleResource::Count() {
  if (_counted) return;
  ResourceObject* item = MyObject.Get();
  if (item == nullptr || !item->CheckTotalSpawnCount || item->TotalSpawnedCount == nullptr) return;
  _counted = true;
  item->TotalSpawnedCount->SetValue(item->TotalSpawnedCount->Value() + 1);
}

void CollectibleResource::Uncount() {
  if (!_counted) return;
  _counted = false;
  ResourceObject* item = MyObject.Get();
  core::IntRef* count = item ? item->TotalSpawnedCount : nullptr;
  // Never below 0: a payout may have reset the count while this item still lay on the ground.
  if (count != nullptr) count->SetValue(count->Value() > 0 ? count->Value() - 1 : 0);
}

void CollectibleResource::OnTick() {
  if (_graceTimer >= 0.0f) {
    _graceTimer -= GetEngine().UnscaledDeltaTime();
    if (_graceTimer <= 0.0f) {
      _graceTimer = -1.0f;
      IsCollectible = true;
    }
  }
  if (!_expiryRunning) return;
  _despawnTimer += GetEngine().DeltaTime();
  if (_despawnTimer < DESPAWN_TIME) return;
  _expiryRunning = false;
  Uncount();
  if (ResourceObject* item = MyObject.Get()) item->Despawn();
}

}  // namespace garrison::economy
