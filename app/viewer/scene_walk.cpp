#include "viewer/scene_walk.h"

namespace garrison::viewer {
namespace {

void Visit(Entity& entity, const std::function<void(Entity&)>& visit) {
  if (!entity.ActiveInHierarchy() || entity.IsDestroyPending()) return;
  visit(entity);
  // A copy: a visitor may not change the hierarchy, but the list must not move under the loop.
  const std::vector<Entity*> children = entity.Children();
  for (Entity* child : children) Visit(*child, visit);
}

}  // namespace

void ForEachActiveEntity(Engine& engine, const std::function<void(Entity&)>& visit) {
  for (Entity* root : engine.RootEntities()) Visit(*root, visit);
}

Entity* FindPlayer(Engine& engine) {
  Entity* player = nullptr;
  ForEachActiveEntity(engine, [&](Entity& entity) {
    if (player == nullptr && entity.Tag() == "Player") player = &entity;
  });
  return player;
}

}  // namespace garrison::viewer
