#pragma once
// A boss's health, kept as a fraction of its maximum under its save key, so a half-beaten boss is
// still half-beaten after a restart. Its fall advances the base level, once, and only while the
// base it guards is the current one; a boss found beaten on load replays its death actions (so
// whatever its death opened opens again) and leaves the scene without fighting.

#include <string>

#include "combat/health_base.h"
#include "core/ref_value.h"
#include "platform/describe.h"
#include "platform/renderers.h"

namespace garrison::ai {

class BossAIController;
class BossAnimator;

class BossHealth : public combat::HealthBase {
 public:
  static constexpr float DEATH_PUSH_DISTANCE = 5.0f;  // at full force
  static constexpr float DEATH_FULL_FORCE = 30.0f;
  static constexpr float DEATH_JUMP_DURATION = 0.7f;
  static constexpr float DEATH_SINK_DELAY = 3.0f;
  static constexpr float DEATH_SINK_DEPTH = -2.0f;
  static constexpr float DEATH_SINK_DURATION = 3.0f;

  // Configuration -------------------------------------------------------------------------------
  core::IntRef* CurrentBase = nullptr;  // the current base level
  int BaseLevel = 1;                    // the base this boss guards; its fall opens the next one
  std::string SaveKey;
  Handle<BossAIController> Controller;
  std::string DamageParticle;  // pooled hit effect
  Handle<garrison::Renderer> Renderer;
  std::string DeadMaterial;
  Handle<BossAnimator> Animator;
  // When the boss falls in play (a celebration); unlike OnDeath, not replayed when a beaten boss
  // is found on load.
  ActionList OnDefeated;

  void Describe(FieldVisitor& v) override;
  combat::HealthRole Role() const override { return combat::HealthRole::Boss; }

  // Operations ----------------------------------------------------------------------------------
  void SetBossAlive();
  void Save();
  void Load();

  // The maximum in play: the authored one times the remote multiplier.
  float EffectiveMaxHealth() const { return _effectiveMaxHealth; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnDestroyed() override { Save(); }
  void OnApplicationQuit() override { Save(); }

 protected:
  void OnDied(float force, glm::vec3 direction) override;
  void OnTakeDamage(glm::vec3 hitPoint) override;

 private:
  void LeaveBeaten();
  void StartDeathMovement(float force, glm::vec3 direction);
  void PlayDeathSounds();

  float _effectiveMaxHealth = 0.0f;
  bool _firstTickDone = false;
  bool _leaveOnNextTick = false;
};

}  // namespace garrison::ai
