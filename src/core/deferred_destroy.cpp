#include "core/deferred_destroy.h"

#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/sequence.h"

namespace garrison::core {
namespace {

Sequence DestroyAfterFrame(Entity& entity) {
  co_await WaitEndOfFrame();
  entity.GetEngine().Destroy(entity);
}

}  // namespace

void DestroyEntityAtEndOfFrame(Component& owner) {
  Entity& entity = owner.GetEntity();
  if (entity.IsDestroyPending()) return;
  // An inactive entity runs no sequence; nothing is being set up then, so destroying now is safe.
  if (owner.StartSequence(DestroyAfterFrame(entity)) == 0) owner.GetEngine().Destroy(entity);
}

}  // namespace garrison::core
