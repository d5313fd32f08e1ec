#include "player/player_health.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_sounds.h"
#include "core/remote_manager.h"
#include "platform/analytics.h"
#include "platform/audio_manager.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/haptics_service.h"

namespace garrison::player {

namespace {
// The world's back direction: where a boss throws the player, and where a boss-killed body falls.
constexpr glm::vec3 kWorldBack{0.0f, 0.0f, -1.0f};
}  // namespace

void PlayerHealth::Describe(FieldVisitor& v) {
  DescribeHealth(v);
  v.Field("RagdollController", RagdollController);
  v.Field("OnDeadForceMultiplier", OnDeadForceMultiplier, Range::AtLeast(0));
  v.Field("IncreaseHealthTime", IncreaseHealthTime, Range::AtLeast(0));
  v.Field("IncreaseHealthValue", IncreaseHealthValue, Range::AtLeast(0));
  v.Field("CloseHealthBar", CloseHealthBar);
  v.Field("IsOutSide", IsOutSide);
  v.Field("CurrentBaseLevel", CurrentBaseLevel);
  v.Field("HealthUpgrade", HealthUpgrade);
  v.Field("Rigidbody", Rigidbody);
  v.Field("PlayerImmortalCheatRef", PlayerImmortalCheatRef);
  v.Field("IsPlayerAlive", IsPlayerAlive);
  v.Operation("SetCharacterImmortal", &PlayerHealth::SetCharacterImmortal);
  v.Operation("CheckHealthBarActive", &PlayerHealth::CheckHealthBarActive);
}

void PlayerHealth::OnEnabled() {
  HealthBase::OnEnabled();
  // Switched off and on again after its set-up: it listens again (the set-up runs only once).
  if (_firstTickDone) {
    Subscribe();
    UpdateMaxHealth();
  }
}

void PlayerHealth::OnFirstTick() {
  _firstTickDone = true;
  if (PlayerImmortalCheatRef != nullptr) PlayerImmortalCheatRef->SetValue(false);
  // A new character stands: a flag left false by a fall in the scene before must not hold it.
  if (IsPlayerAlive != nullptr && IsAlive()) IsPlayerAlive->SetValue(true);
  Subscribe();
  UpdateMaxHealth();
  if (PlayerImmortalCheatRef != nullptr && !_cheatSubscribed) {
    PlayerImmortalCheatRef->OnValueChanged.Subscribe(
        core::CallbackKey::Of(this, &PlayerHealth::FollowCheat), [this] { FollowCheat(); }, this);
    _cheatSubscribed = true;
  }
}

void PlayerHealth::OnDisabled() {
  Unsubscribe();
}

void PlayerHealth::OnDestroyed() {
  Unsubscribe();
  if (_cheatSubscribed && PlayerImmortalCheatRef != nullptr)
    PlayerImmortalCheatRef->OnValueChanged.Unsubscribe(
        core::CallbackKey::Of(this, &PlayerHealth::FollowCheat));
  _cheatSubscribed = false;
  _knockBack.Kill();
}

void PlayerHealth::Subscribe() {
  if (_subscribed) return;
  OnHealthChanged.Subscribe(this, &PlayerHealth::CheckHealthBarActive);
  if (HealthUpgrade != nullptr)
    HealthUpgrade->OnLevelChanged.Subscribe(
        core::CallbackKey::Of(this, &PlayerHealth::UpdateMaxHealth), [this] { UpdateMaxHealth(); }, this);
  _subscribed = true;
}

void PlayerHealth::Unsubscribe() {
  if (!_subscribed) return;
  OnHealthChanged.Unsubscribe(this, &PlayerHealth::CheckHealthBarActive);
  if (HealthUpgrade != nullptr)
    HealthUpgrade->OnLevelChanged.Unsubscribe(core::CallbackKey::Of(this, &PlayerHealth::UpdateMaxHealth));
  _subscribed = false;
}

void PlayerHealth::FollowCheat() {
  if (PlayerImmortalCheatRef != nullptr) Immortal = PlayerImmortalCheatRef->Value();
}

void PlayerHealth::UpdateMaxHealth() {
  const float multiplier = core::RemoteManager::PlayerHealthMultiplier();
  const float base = HealthUpgrade != nullptr ? static_cast<float>(HealthUpgrade->CurrentValue()) : MaxHealth;
  const float wanted = multiplier * base;
  // A broken curve or tuned value would leave a player who dies of nothing (0) or never (NaN):
  // the last sound maximum stays, and the log says why.
  if (!std::isfinite(wanted) || wanted <= 0.0f) {
    DevLog::Warning("The player's maximum health would be " + std::to_string(wanted) +
                    " (PLAYER_HEALTH_MULTIPLIER " + std::to_string(multiplier) +
                    " times the health upgrade's " + std::to_string(base) + "); it stays " +
                    std::to_string(MaxHealth));
    return;
  }
  MaxHealth = wanted;
  // A fallen player is not stood up by an upgrade bought meanwhile: bringing it back is the
  // return to the base's business, which refills it anyway.
  if (CurrentHealth() > 0.0f) SetCurrentHealthQuietly(MaxHealth);
}

void PlayerHealth::SetCharacterImmortal(bool flag) {
  if (PlayerImmortalCheatRef != nullptr && PlayerImmortalCheatRef->Value()) return;
  Immortal = flag;
}

void PlayerHealth::CheckHealthBarActive() {
  const bool outside = IsOutSide != nullptr && IsOutSide->Value();
  if (CurrentHealth() >= MaxHealth && !outside && CloseHealthBar != nullptr) CloseHealthBar->Raise();
}

void PlayerHealth::OnTick() {
  if (IsOutSide != nullptr && IsOutSide->Value()) return;
  if (!IsAlive() || CurrentHealth() >= MaxHealth) return;
  _elapsedTime += GetEngine().DeltaTime();
  if (_elapsedTime < IncreaseHealthTime) return;
  IncreaseCurrentHealth(IncreaseHealthValue);
  _elapsedTime = 0.0f;
}

void PlayerHealth::OnTakeDamage(glm::vec3) {
  GetEngine().Get<HapticsService>().Play(HapticPattern::MediumImpact);
}

void PlayerHealth::DamageFromBoss(float damage, float force, glm::vec3, glm::vec3 hitPoint) {
  if (CurrentHealth() <= 0.0f) return;
  OnTakeDamage(hitPoint);
  if (!Immortal) SetCurrentHealth(std::clamp(CurrentHealth() - damage, 0.0f, MaxHealth));
  if (RigidBody* body = Rigidbody.Get()) body->SetKinematic(true);
  if (IsAlive()) {
    KnockBack();
    return;
  }
  // The fall is thrown along the world's back, whatever way the blow came from.
  Die(force, kWorldBack, nullptr);
}

void PlayerHealth::KnockBack() {
  Entity& player = GetEntity();
  // A second hit during the flight starts a new one from where the character is now; the first
  // must neither keep moving it nor give the body back to physics mid-air when it would have landed.
  _knockBack.Kill();
  const glm::vec3 landing = player.Position() + kWorldBack * KNOCK_BACK_DISTANCE;
  _knockBack = GetEngine()
                   .Get<Tweens>()
                   .Jump(player, landing, KNOCK_BACK_HEIGHT, 1, KNOCK_BACK_DURATION)
                   .OnComplete([health = Handle<PlayerHealth>(this)] {
                     PlayerHealth* self = health.Get();
                     if (self == nullptr || !self->IsAlive()) return;
                     if (RigidBody* body = self->Rigidbody.Get()) body->SetKinematic(false);
                   });
}

void PlayerHealth::OnDied(float force, glm::vec3 direction) {
  // The fall ends any flight a hit before started.
  _knockBack.Kill();
  if (IsPlayerAlive != nullptr) IsPlayerAlive->SetValue(false);
  GetEngine().Get<Analytics>().LevelFailed(CurrentBaseLevel != nullptr ? CurrentBaseLevel->Value() : 1);
  player::RagdollController* ragdoll = RagdollController.Get();
  if (ragdoll != nullptr) ragdoll->SetRagdoll(true);
  GetEngine().Get<AudioManager>().PlaySound(core::Sounds::PlayerDeath);
  if (ragdoll != nullptr) {
    const glm::vec3 impulse_direction{direction.x, DEATH_IMPULSE_HEIGHT, direction.z};
    ragdoll->AddForce(BoneName::Head, impulse_direction * (OnDeadForceMultiplier * force),
                      ForceMode::Impulse);
  }
}

}  // namespace garrison::player
