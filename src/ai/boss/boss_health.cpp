#include "ai/boss/boss_health.h"

#include <algorithm>
#include <cmath>

#include "ai/boss/boss_ai_controller.h"
#include "ai/boss/boss_animator.h"
#include "core/remote_manager.h"
#include "platform/audio_manager.h"
#include "platform/dev_log.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/tween.h"
#include "core/game_sounds.h"

namespace garrison::ai {
namespace {

constexpr float MUSIC_FADE_SECONDS = 1.0f;
constexpr float AFTER_DEATH_SOUND_DELAY = 0.5f;      // real seconds
constexpr float LEVEL_COMPLETED_SOUND_DELAY = 3.0f;  // real seconds

}  // namespace

void BossHealth::Describe(FieldVisitor& v) {
  DescribeHealth(v);
  // The saved fraction divides by the maximum: a boss of no health would save nonsense.
  v.Require(MaxHealth > 0.0f, "MaxHealth", "a boss needs a maximum health above 0");
  v.Field("CurrentBase", CurrentBase);
  v.Field("BaseLevel", BaseLevel, Range::AtLeast(1));
  v.SaveKeyField("SaveKey", SaveKey);
  v.Field("Controller", Controller);
  v.TemplateField("DamageParticle", DamageParticle);
  v.Field("Renderer", Renderer);
  v.Field("DeadMaterial", DeadMaterial);
  v.Field("Animator", Animator);
  v.Field("OnDefeated", OnDefeated);
  v.Operation("SetBossAlive", &BossHealth::SetBossAlive);
  v.Operation("Save", &BossHealth::Save);
  v.Operation("Load", &BossHealth::Load);
}

void BossHealth::OnCreated() {
  float multiplier = core::RemoteManager::BossHealthMultiplier();
  // A multiplier of 0 (or a broken one) would make a boss of no health: it could never be hit,
  // its base never won, and its fraction would be 0 / 0.
  if (!std::isfinite(multiplier) || multiplier <= 0.0f) {
    DevLog::Warning("BOSS_HEALTH_MULTIPLIER " + std::to_string(multiplier) +
                    " is not a positive number; the bosses keep their authored health (multiplier 1)");
    multiplier = 1.0f;
  }
  _effectiveMaxHealth = MaxHealth * multiplier;
  // Once, here: every later clamp of a hit uses the boss's real maximum.
  MaxHealth = _effectiveMaxHealth;
  HealthBase::OnCreated();
}

void BossHealth::OnEnabled() {
  // The saved fraction replaces the refill every other creature gets when enabled.
  Load();
  if (_firstTickDone && !IsAlive()) _leaveOnNextTick = true;
}

void BossHealth::Load() {
  float fraction = 1.0f;
  if (!SaveKey.empty()) {
    const float saved = GetEngine().Get<SaveStore>().GetFloat(SaveKey, 1.0f);
    if (std::isfinite(saved) && saved >= 0.0f) {
      fraction = std::min(saved, 1.0f);
    } else {
      DevLog::Warning("The saved health of boss \"" + SaveKey + "\" is " + std::to_string(saved) +
                      ", not a fraction; the boss starts at full health");
    }
  }
  SetCurrentHealth(_effectiveMaxHealth * fraction);
}

void BossHealth::Save() {
  if (SaveKey.empty() || !(_effectiveMaxHealth > 0.0f)) return;
  const float fraction = CurrentHealth() / _effectiveMaxHealth;
  if (!std::isfinite(fraction)) return;
  GetEngine().Get<SaveStore>().SetFloat(SaveKey, std::clamp(fraction, 0.0f, 1.0f));
}

void BossHealth::SetBossAlive() {
  SetCurrentHealth(_effectiveMaxHealth);
  Save();
  if (BossAIController* controller = Controller.Get()) controller->Revive();
}

void BossHealth::OnFirstTick() {
  _firstTickDone = true;
  if (IsAlive()) return;
  // Beaten in an earlier run: what its death switched on is switched on again. This runs here
  // and not when enabled, because a boss that left the scene would never get its first tick.
  OnDeath.Invoke();
  LeaveBeaten();
}

void BossHealth::OnTick() {
  if (!_leaveOnNextTick) return;
  _leaveOnNextTick = false;
  if (!IsAlive()) LeaveBeaten();
}

void BossHealth::LeaveBeaten() {
  if (BossAIController* controller = Controller.Get()) controller->Defeat();
  GetEntity().SetActive(false);
}

void BossHealth::OnTakeDamage(glm::vec3 hitPoint) {
  if (!DamageParticle.empty() && GetEngine().HasTemplate(DamageParticle))
    GetEngine().Get<Pool>().Spawn(DamageParticle, hitPoint, glm::quat(1, 0, 0, 0), &GetEntity());
  Save();
}

void BossHealth::OnDied(float force, glm::vec3 direction) {
  // A dead boss fights no more: no sensor, no swing, no grenade still on its way.
  if (BossAIController* controller = Controller.Get()) controller->Defeat();
  // Only the boss of the base being played wins it; a boss of a base already passed (revived by
  // content, or beaten again) must not skip the player past a base.
  if (CurrentBase != nullptr && CurrentBase->Value() == BaseLevel) CurrentBase->SetValue(BaseLevel + 1);
  if (garrison::Renderer* renderer = Renderer.Get(); renderer != nullptr && !DeadMaterial.empty()) {
    if (MaterialRef material = GetEngine().Get<MaterialLibrary>().Find(DeadMaterial))
      renderer->SetSharedMaterial(material);
  }
  if (BossAnimator* animator = Animator.Get()) animator->TriggerDeath();
  StartDeathMovement(force, direction);
  PlayDeathSounds();
  OnDefeated.Invoke();
}

// Thrown back by the killing hit, then sunk into the ground, then gone.
void BossHealth::StartDeathMovement(float force, glm::vec3 direction) {
  BossAIController* controller = Controller.Get();
  Entity& body = controller ? controller->GetEntity() : GetEntity();
  const float t = std::clamp(force / DEATH_FULL_FORCE, 0.0f, 1.0f);
  glm::vec3 end = body.Position() + direction * (DEATH_PUSH_DISTANCE * t);
  end.y = 0.0f;
  const float power = 1.0f + t * GetEngine().Get<Random>().Range(1.8f, 2.2f);
  Tweens& tweens = GetEngine().Get<Tweens>();
  tweens.Sequence()
      .Append(tweens.Jump(body, end, power, 1, DEATH_JUMP_DURATION))
      .AppendInterval(DEATH_SINK_DELAY)
      .Append(tweens.MoveAxis(body, Axis::Y, DEATH_SINK_DEPTH, DEATH_SINK_DURATION).SetEase(Ease::InQuad))
      .SetTarget(body.Id())
      .OnComplete([boss = body.GetHandle()] {
        if (Entity* entity = boss.Get()) entity->SetActive(false);
      });
}

void BossHealth::PlayDeathSounds() {
  AudioManager& audio = GetEngine().Get<AudioManager>();
  audio.FadeOutMusic(MUSIC_FADE_SECONDS);
  audio.PlaySound(core::Sounds::BossDeath);
  Tweens& tweens = GetEngine().Get<Tweens>();
  tweens.DelayedCall(
      AFTER_DEATH_SOUND_DELAY, [&audio] { audio.PlaySound(core::Sounds::AfterBossDeath); }, true);
  tweens.DelayedCall(
      LEVEL_COMPLETED_SOUND_DELAY, [&audio] { audio.PlaySound(core::Sounds::LevelCompleted); }, true);
}

}  // namespace garrison::ai
