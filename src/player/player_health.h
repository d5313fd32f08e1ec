#pragma once
// The player's health: its maximum is the health upgrade's value (times the tuned multiplier), and
// buying a level heals fully. Inside the walls it grows back a little at a time; outside it only
// falls, to enemy blows and boss hits (a boss hit also throws the character back). At zero the
// character falls as a rag doll, the level counts as failed, and everything that reads the shared
// alive flag stops; bringing it back (at the base, after a delay) is authored on the player.

#include "combat/health_base.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "economy/upgradable_so.h"
#include "platform/describe.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "player/ragdoll_controller.h"

namespace garrison::player {

class PlayerHealth : public combat::HealthBase {
 public:
  // A boss hit throws a surviving player this far back (towards -z), this high, over this time.
  static constexpr float KNOCK_BACK_DISTANCE = 10.0f;
  static constexpr float KNOCK_BACK_HEIGHT = 2.0f;
  static constexpr float KNOCK_BACK_DURATION = 1.0f;
  // The death impulse on the head rises at this slope whatever way the hit came from.
  static constexpr float DEATH_IMPULSE_HEIGHT = 0.75f;

  // Configuration -------------------------------------------------------------------------------
  Handle<player::RagdollController> RagdollController;
  float OnDeadForceMultiplier = 1.0f;
  float IncreaseHealthTime = 1.0f;            // seconds between two regeneration ticks
  float IncreaseHealthValue = 1.0f;           // health added per tick
  core::GameEvent* CloseHealthBar = nullptr;  // full health inside the walls
  core::BoolRef* IsOutSide = nullptr;
  core::IntRef* CurrentBaseLevel = nullptr;  // reported with a failed level
  economy::UpgradableSo* HealthUpgrade = nullptr;
  Handle<RigidBody> Rigidbody;
  core::BoolRef* PlayerImmortalCheatRef = nullptr;
  core::BoolRef* IsPlayerAlive = nullptr;  // false from the fall until the character is brought back

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  // The immortality power-up; the cheat, while on, decides alone.
  void SetCharacterImmortal(bool flag);
  void CheckHealthBarActive();
  void DamageFromBoss(float damage, float force, glm::vec3 direction, glm::vec3 hitPoint) override;
  // The maximum from the upgrade and the tuned multiplier; a living player is healed to it.
  void UpdateMaxHealth();

  bool IsKnockedBack() const { return _knockBack.IsActive(); }

  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  void OnDied(float force, glm::vec3 direction) override;
  void OnTakeDamage(glm::vec3 hitPoint) override;

 private:
  void Subscribe();
  void Unsubscribe();
  void KnockBack();
  void FollowCheat();

  float _elapsedTime = 0.0f;
  bool _firstTickDone = false;
  bool _subscribed = false;
  bool _cheatSubscribed = false;
  Tween _knockBack;
};

}  // namespace garrison::player
