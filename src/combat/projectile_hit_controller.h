#pragma once
// The bullet: flies by its movement behaviour, and after every frame's move tests the whole path
// from where it was spawned to where it is for the first thing on its weapon's hit layers. A wall
// stops it; an enemy (else a boss) on the path takes the weapon's damage.

#include <glm/glm.hpp>

#include "combat/hit_controller.h"
#include "combat/projectile_movement_core.h"

namespace garrison::combat {

class ProjectileHitController : public HitController {
 public:
  static constexpr const char* MISSING_MOVEMENT_MESSAGE = "Each projectile needs a movement behaviour";

  void Describe(FieldVisitor& v) override { DescribeHit(v); }

  void HitTo(Entity& target) override;
  void TickLifeTime() override;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;
  void OnLateTick() override;

 private:
  void ShowTrail(bool on);

  glm::vec3 _oldPosition{0.0f};
  float _lifetimeTimer = 0.0f;
  ProjectileMovementCore* _movement = nullptr;
};

}  // namespace garrison::combat
