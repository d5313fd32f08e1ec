#include "combat/health_base.h"

#include <algorithm>

namespace garrison::combat {

void HealthBase::SetCurrentHealth(float value) {
  _currentHealth = value;
  // Brought back to life by a write (a refill, a revive): the next death is a new one.
  if (_currentHealth > 0.0f) _diedThisLife = false;
  OnHealthChanged.Invoke();
}

void HealthBase::SetCurrentHealthQuietly(float value) {
  _currentHealth = value;
  if (_currentHealth > 0.0f) _diedThisLife = false;
}

void HealthBase::SetHealth(float targetHealth) {
  SetCurrentHealth(targetHealth);
}

void HealthBase::SetMaxToHealth() {
  SetCurrentHealth(MaxHealth);
}

void HealthBase::SetMaxToHealth(int maxHealth) {
  MaxHealth = static_cast<float>(maxHealth);
  SetCurrentHealth(MaxHealth);
}

void HealthBase::IncreaseCurrentHealth(float value) {
  SetCurrentHealth(std::clamp(_currentHealth + value, 0.0f, MaxHealth));
}

bool HealthBase::CheckIfDied() {
  if (_currentHealth > 0.0f || Immortal) return false;
  OnDeath.Invoke();
  return true;
}

void HealthBase::Damage(float damage, float force, glm::vec3 direction, glm::vec3 hitPoint,
                        const std::function<void()>& onDeath) {
  if (Immortal || _currentHealth <= 0.0f) return;
  _currentHealth = std::clamp(_currentHealth - damage, 0.0f, MaxHealth);
  OnHealthChanged.Invoke();
  OnTakeDamage(hitPoint);
  if (_currentHealth > 0.0f || Immortal) return;
  Die(force, direction, onDeath ? &onDeath : nullptr);
}

void HealthBase::DamageFromBoss(float damage, float force, glm::vec3 direction, glm::vec3 hitPoint) {
  if (Immortal || _currentHealth <= 0.0f) return;
  OnTakeDamage(hitPoint);
  _currentHealth = std::clamp(_currentHealth - damage, 0.0f, MaxHealth);
  OnHealthChanged.Invoke();
  if (_currentHealth > 0.0f || Immortal) return;
  Die(force, direction, nullptr);
}

void HealthBase::Die(float force, glm::vec3 direction, const std::function<void()>* onDeath) {
  // A listener of this hit may already have dealt a lethal hit of its own from inside it; that
  // inner hit ran the death, and a second one would pay the rewards and count the kill twice.
  if (_diedThisLife) return;
  _diedThisLife = true;
  OnDeath.Invoke();
  if (onDeath != nullptr) (*onDeath)();
  OnDied(force, direction);
}

void HealthBase::OnCreated() {
  SetCurrentHealth(MaxHealth);
}

void HealthBase::OnEnabled() {
  _diedThisLife = false;
  SetCurrentHealth(MaxHealth);
  OnRebirth.Invoke();
}

void HealthBase::DescribeHealth(FieldVisitor& v) {
  v.Field("Immortal", Immortal);
  v.Field("MaxHealth", MaxHealth, Range::AtLeast(0));
  v.Field("OnDeath", OnDeath);
  v.Field("OnRebirth", OnRebirth);
  v.Operation("SetMaxToHealth", static_cast<void (HealthBase::*)()>(&HealthBase::SetMaxToHealth));
  v.Operation("SetHealth", &HealthBase::SetHealth);
}

}  // namespace garrison::combat
