/*
 * Registers the engine types that content can place by name: one asset kind, the animator
 * controller, and otherwise components. Each component is registered under its exact class name,
 * and those strings are what content refers to.
 */
#include "session/engine_kinds.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/nav_obstacle.h"
#include "platform/nav_surface.h"
#include "platform/physics.h"
#include "platform/renderers.h"
#include "platform/ui.h"

namespace garrison::session {

void RegisterEngineKinds(core::KindRegistry& kinds) {
  // Registered with AddAsset, not AddComponent, because a controller is data rather than something
  // attached to an entity.
  kinds.AddAsset<AnimatorControllerAsset>("animator_controller");
  kinds.AddComponent<RigidBody>("RigidBody");
  kinds.AddComponent<BoxCollider>("BoxCollider");
  kinds.AddComponent<SphereCollider>("SphereCollider");
  kinds.AddComponent<CapsuleCollider>("CapsuleCollider");
  kinds.AddComponent<Animator>("Animator");
  kinds.AddComponent<VirtualCamera>("VirtualCamera");
  kinds.AddComponent<ParticleEffect>("ParticleEffect");
  kinds.AddComponent<TrailRenderer>("TrailRenderer");
  kinds.AddComponent<LineRenderer>("LineRenderer");
  kinds.AddComponent<NavSurface>("NavSurface");
  kinds.AddComponent<NavObstacle>("NavObstacle");
  kinds.AddComponent<Canvas>("Canvas");
  kinds.AddComponent<RectTransform>("RectTransform");
  kinds.AddComponent<Image>("Image");
  kinds.AddComponent<Text>("Text");
  kinds.AddComponent<Button>("Button");
  kinds.AddComponent<CanvasGroup>("CanvasGroup");
  kinds.AddComponent<Gradient>("Gradient");
}

}  // namespace garrison::session
