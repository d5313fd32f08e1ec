#pragma once
// Walks over what the viewer draws: the entities of the loaded scenes that are active in the
// hierarchy, parents before children, in the engine's order.

#include <functional>

#include "platform/engine.h"

namespace garrison::viewer {

void ForEachActiveEntity(Engine& engine, const std::function<void(Entity&)>& visit);
// The entity tagged "Player" (the first active one), or none.
Entity* FindPlayer(Engine& engine);

}  // namespace garrison::viewer
