#pragma once
// The grenade: a thrown body that bounces, and explodes on its MaxJumpCount-th contact with
// anything off the ground layers, or when its fuse (Lifetime) runs out. Everything with enemy or
// boss health in the blast takes the full damage, once per collider caught.

#include "combat/hit_controller.h"
#include "combat/projectile_movement_core.h"
#include "platform/layer_mask.h"

namespace garrison::combat {

class ExplosiveHitController : public HitController {
 public:
  // Configuration -------------------------------------------------------------------------------
  float ExplosionRadius = 3.0f;
  int MaxJumpCount = 2;
  LayerMask GroundLayer;  // contacts on these layers do not count

  void Describe(FieldVisitor& v) override {
    DescribeHit(v);
    v.Field("ExplosionRadius", ExplosionRadius, Range::AtLeast(0));
    v.Field("MaxJumpCount", MaxJumpCount, Range::AtLeast(1));
    v.Field("GroundLayer", GroundLayer);
  }

  // Throws with the new data at once: the shooter sets it after the spawn, on every life.
  void SetData(WeaponSo* data) override;
  void HitTo(Entity&) override {}
  void TickLifeTime() override;
  void Explode();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Throw();

  PrjMoveBhvRigidbody* _movement = nullptr;
  float _lifetimeTimer = 0.0f;
  int _jumpCount = 0;
};

}  // namespace garrison::combat
