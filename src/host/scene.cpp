#include <algorithm>

#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {

const std::vector<Entity*>& Scene::Roots() const {
  CloseHoles();
  return roots_;
}

void Scene::CloseHoles() const {
  if (holes_ == 0) return;
  std::erase(roots_, nullptr);
  holes_ = 0;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->root_index_ = i;
}

void Scene::AddRoot(Entity& entity) {
  entity.root_index_ = roots_.size();
  roots_.push_back(&entity);
}

void Scene::RemoveRoot(Entity& entity) {
  const std::size_t index = entity.root_index_;
  if (index >= roots_.size() || roots_[index] != &entity) return;
  roots_[index] = nullptr;
  ++holes_;
  // Holes at the end cost nothing to close, and teardown takes roots from the back.
  while (!roots_.empty() && roots_.back() == nullptr) {
    roots_.pop_back();
    --holes_;
  }
}

std::size_t Scene::RootIndex(const Entity& entity) const {
  CloseHoles();
  return entity.root_index_;
}

void Scene::MoveRoot(Entity& entity, std::size_t index) {
  CloseHoles();
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(entity.root_index_));
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())), &entity);
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->root_index_ = i;
}

Entity& Scene::LastRoot() const {
  // Never a hole: RemoveRoot pops those at the end.
  return *roots_.back();
}

}  // namespace garrison
