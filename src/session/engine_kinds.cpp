#include "session/engine_kinds.h"

#include "platform/physics.h"

namespace garrison::session {

void RegisterEngineKinds(core::KindRegistry& kinds) {
  kinds.AddComponent<RigidBody>("RigidBody");
  kinds.AddComponent<BoxCollider>("BoxCollider");
  kinds.AddComponent<SphereCollider>("SphereCollider");
}

}  // namespace garrison::session
