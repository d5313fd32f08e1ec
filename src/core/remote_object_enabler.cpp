/*
 * Sets its entity active or inactive from a remote boolean, at creation if StartOnAwake is set, or
 * on request.
 */
#include "core/remote_object_enabler.h"

#include "core/remote_manager.h"
#include "platform/entity.h"

namespace garrison::core {

void RemoteObjectEnabler::OnCreated() {
  if (StartOnAwake) TryActivate();
}

void RemoteObjectEnabler::TryActivate() {
  GetEntity().SetActive(RemoteManager::GetBoolWithKey(GetEngine(), RemoteKeyString, Default));
}

}  // namespace garrison::core
