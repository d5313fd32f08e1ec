#include "session/engine_kinds.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/renderers.h"

namespace garrison::session {

void RegisterEngineKinds(core::KindRegistry& kinds) {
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
}

}  // namespace garrison::session
