/*
 * Stages the celebration of a boss's fall: the camera and the started actions at once, confetti
 * and a haptic pulse after a delay in real time. The delayed call is tagged with this component's
 * id, which lets StopFX cancel it. StopFX works before or after the confetti has come.
 */
#include "ai/boss/on_boss_death_fx.h"

#include "platform/engine.h"
#include "platform/haptics_service.h"
#include "platform/pool.h"
#include "platform/tween.h"

namespace garrison::ai {

void OnBossDeathFX::Describe(FieldVisitor& v) {
  v.Field("BossDeathCamera", BossDeathCamera);
  v.TemplateField("Confetti", Confetti);
  v.Field("CameraOffsetFromPlayer", CameraOffsetFromPlayer);
  v.Field("ParticleFxZOffset", ParticleFxZOffset);
  v.Field("OnBossDeathFXStarted", OnBossDeathFXStarted);
  v.Field("OnBossDeathFXStopped", OnBossDeathFXStopped);
  v.Operation("OnBossDeath", &OnBossDeathFX::OnBossDeath);
  v.Operation("StopFX", &OnBossDeathFX::StopFX);
}

void OnBossDeathFX::OnBossDeath() {
  if (VirtualCamera* camera = BossDeathCamera.Get()) {
    // The offset is added to this entity's position, and the camera is moved before it is enabled.
    camera->GetEntity().SetPosition(GetEntity().Position() + CameraOffsetFromPlayer);
    camera->SetEnabled(true);
  }
  OnBossDeathFXStarted.Invoke();
  GetEngine()
      .Get<Tweens>()
      .DelayedCall(
          CONFETTI_DELAY, [this] { SpawnConfetti(); }, true)
      .SetTarget(Id());
}

void OnBossDeathFX::SpawnConfetti() {
  if (!Confetti.empty() && GetEngine().HasTemplate(Confetti)) {
    // Only z is configured; this entity's position plays no part.
    const glm::vec3 at{0.0f, 0.0f, ParticleFxZOffset};
    if (Entity* confetti = GetEngine().Get<Pool>().Spawn(Confetti, at))
      _spawnedConfetti = confetti->GetHandle();
  }
  // Plays even when no confetti template is set.
  GetEngine().Get<HapticsService>().Play(HapticPattern::Success);
}

void OnBossDeathFX::StopFX() {
  // A stop before the confetti came: it must not come afterwards.
  GetEngine().Get<Tweens>().Kill(*this);
  if (Entity* confetti = _spawnedConfetti.Get(); confetti != nullptr && confetti->ActiveSelf())
    GetEngine().Get<Pool>().Despawn(*confetti);
  // Forgotten so that a second stop cannot despawn a pooled copy that is in use again.
  _spawnedConfetti.Reset();
  if (VirtualCamera* camera = BossDeathCamera.Get()) camera->SetEnabled(false);
  OnBossDeathFXStopped.Invoke();
}

}  // namespace garrison::ai
