#pragma once
// A boss's grenade, from the pool: the body that flies, the marker that shows on the ground where
// it will land, and the blast that hurts only the player. It goes back to the pool by itself
// after the blast, or at once when the throw is cut short.

#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/effects.h"
#include "platform/layer_mask.h"
#include "player/camera_shake.h"

namespace garrison::ai {

class BossGrenadeSystem : public Component {
 public:
  // Seconds of real time from the blast until the grenade is back in the pool.
  static constexpr float RETURN_DELAY = 1.5f;

  // Configuration -------------------------------------------------------------------------------
  Handle<Entity> Grenade;  // the body, shown only in flight
  float ExplodeRadius = 2.0f;
  Handle<Entity> PreviewExplode;  // the ground marker
  LayerMask TargetLayer;          // the player
  Handle<ParticleEffect> ExplodeParticle;
  player::CameraShakeSource* GrenadeCameraShake = nullptr;
  float Damage = 10.0f;
  float HitForce = 10.0f;

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  void ShowPreview(glm::vec3 position);
  // The mark on the ground is what a player sees of a grenade in the air: where it will land.
  bool IsPreviewShown() const;
  glm::vec3 PreviewPosition() const;
  void HidePreview();
  void StartExploding();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ReturnToPool();
};

}  // namespace garrison::ai
