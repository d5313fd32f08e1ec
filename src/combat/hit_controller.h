#pragma once
// What a projectile does on impact. Projectiles are pooled: the shooter spawns a copy, then hands
// it its weapon's data with SetData before the projectile acts, on every life. A copy back in the
// pool forgets the data, so it never acts on a previous shot's weapon.

#include <string>

#include "combat/weapon_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/renderers.h"

namespace garrison::combat {

class HitController : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  float HitForce = 0.0f;    // passed with each damage (throws the victim's body on death)
  float Lifetime = 3.0f;    // seconds until removed (bullet) or exploded (explosive)
  std::string HitParticle;  // template of the impact effect, pooled; optional
  Handle<garrison::TrailRenderer> TrailRenderer;

  WeaponSo* Data() const { return _data; }
  // Called by the shooter right after the spawn.
  virtual void SetData(WeaponSo* data) { _data = data; }
  // Hits `target` now (a target standing in the muzzle).
  virtual void HitTo(Entity& target) = 0;
  virtual void TickLifeTime() = 0;

  void OnDisabled() override;

 protected:
  void DescribeHit(FieldVisitor& v);
  // Spawns the impact effect, if there is one.
  void SpawnHitParticle(glm::vec3 position, glm::quat rotation);
  // Back to the pool (or destroyed when it did not come from one).
  void Despawn();

 private:
  WeaponSo* _data = nullptr;
};

}  // namespace garrison::combat
