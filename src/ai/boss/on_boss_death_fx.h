#pragma once
// The celebration of a beaten boss: a camera that looks at the spot, and confetti a moment later.

#include <glm/glm.hpp>
#include <string>

#include "platform/action_list.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class OnBossDeathFX : public Component {
 public:
  static constexpr float CONFETTI_DELAY = 1.0f;  // real seconds

  // Configuration -------------------------------------------------------------------------------
  Handle<VirtualCamera> BossDeathCamera;
  std::string Confetti;  // pooled particle effect
  glm::vec3 CameraOffsetFromPlayer{0.0f};
  float ParticleFxZOffset = -60.0f;
  ActionList OnBossDeathFXStarted;
  ActionList OnBossDeathFXStopped;

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  void OnBossDeath();
  void StopFX();

 private:
  void SpawnConfetti();

  Handle<Entity> _spawnedConfetti;
};

}  // namespace garrison::ai
