#pragma once
// The health of anything that can be hurt: the player, enemies, bosses, soldiers. Damage dealers
// only call Damage or DamageFromBoss; what a death looks like is the derived kind's business.
// A creature dies at most once per life, also when a listener of the hit deals a second, lethal
// hit from inside the first one; the next life starts when the component is enabled again.

#include <functional>
#include <glm/glm.hpp>

#include "platform/action_list.h"
#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::combat {

// What a health stands for to the player's weapon and the projectiles: they hit enemies before
// bosses and leave everything else alone.
enum class HealthRole { Other, Enemy, Boss };

class HealthBase : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  bool Immortal = false;  // counts as alive and takes no damage
  ActionList OnDeath;     // when the creature dies
  ActionList OnRebirth;   // each time the component is enabled
  float MaxHealth = 100.0f;

  // Raised after every write of the current health through the operations below.
  CallbackList<> OnHealthChanged;

  // Queries ---------------------------------------------------------------------------------
  float CurrentHealth() const { return _currentHealth; }
  bool IsAlive() const { return _currentHealth > 0.0f || Immortal; }
  float GetMaxHealth() const { return MaxHealth; }
  virtual HealthRole Role() const { return HealthRole::Other; }

  // Operations ------------------------------------------------------------------------------
  void SetHealth(float targetHealth);  // unclamped
  void SetMaxToHealth();
  void SetMaxToHealth(int maxHealth);
  // Takes `damage` (a negative value heals up to the maximum); `onDeath` runs on the killing hit.
  void Damage(float damage, float force, glm::vec3 direction, glm::vec3 hitPoint,
              const std::function<void()>& onDeath = {});
  // A boss's hit: the reaction sees the health before the hit.
  virtual void DamageFromBoss(float damage, float force, glm::vec3 direction, glm::vec3 hitPoint);

  void OnCreated() override;
  void OnEnabled() override;

 protected:
  // The derived kind's death reaction (throw the body with `force` along `direction`).
  virtual void OnDied(float force, glm::vec3 direction) = 0;
  // The derived kind's reaction to any hit (effects, haptics, memory of the attacker).
  virtual void OnTakeDamage(glm::vec3 hitPoint) = 0;

  void SetCurrentHealth(float value);
  // Writes the current health without telling the listeners (a maximum that grows with an upgrade
  // heals quietly).
  void SetCurrentHealthQuietly(float value);
  void IncreaseCurrentHealth(float value);
  // At 0 health and mortal: invokes OnDeath (not OnDied) and returns true.
  bool CheckIfDied();
  // The authored settings every health shares; derived kinds call it from their Describe.
  void DescribeHealth(FieldVisitor& v);
  // Runs the death sequence unless it already ran in this life (for kinds with a hit of their own).
  void Die(float force, glm::vec3 direction, const std::function<void()>* onDeath);

 private:
  float _currentHealth = 0.0f;
  bool _diedThisLife = false;
};

}  // namespace garrison::combat
