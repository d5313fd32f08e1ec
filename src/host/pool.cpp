#include "platform/pool.h"

#include <algorithm>

namespace garrison {

Entity* Pool::Spawn(const std::string& template_name, glm::vec3 position, glm::quat rotation,
                    Entity* parent) {
  Bucket& bucket = buckets_[template_name];
  while (!bucket.inactive.empty()) {
    Handle<Entity> handle = bucket.inactive.back();
    bucket.inactive.pop_back();
    Entity* entity = handle.Get();
    if (!entity || entity->IsDestroyPending()) continue;
    if (entity->Parent() != parent) entity->SetParent(parent, false);
    entity->SetPositionAndRotation(position, rotation);
    entity->SetActive(true);
    return entity;
  }
  Entity* entity = engine_.Instantiate(template_name, position, rotation, parent);
  if (!entity) return nullptr;
  std::erase_if(bucket.copies, [](const Handle<Entity>& h) { return !h; });
  bucket.copies.emplace_back(*entity);
  template_of_[entity->Id().index] = template_name;
  owner_check_[entity->Id().index] = Handle<Entity>(*entity);
  return entity;
}

bool Pool::IsSpawned(const Entity& entity) const {
  const auto found = owner_check_.find(entity.Id().index);
  return found != owner_check_.end() && found->second.Id() == entity.Id();
}

void Pool::Despawn(Entity& entity, float delay) {
  if (delay > 0.0f) {
    timed_.push_back({Handle<Entity>(entity), engine_.GameTime() + delay});
    return;
  }
  if (!IsSpawned(entity)) {
    engine_.Destroy(entity);
    return;
  }
  std::vector<Handle<Entity>>& inactive = buckets_[template_of_[entity.Id().index]].inactive;
  // Already despawned. Being switched off is not enough to tell: game code may have deactivated the
  // copy itself before handing it back, and it must still come back for reuse.
  if (std::any_of(inactive.begin(), inactive.end(),
                  [&](const Handle<Entity>& h) { return h.Id() == entity.Id(); }))
    return;
  // A delayed despawn still waiting belongs to the life that ends here; left in place it would
  // cut short the copy's next spawn.
  std::erase_if(timed_, [&](const TimedDespawn& t) { return t.entity.Id() == entity.Id(); });
  entity.SetActive(false);
  inactive.emplace_back(entity);
}

std::size_t Pool::InactiveCount(const std::string& template_name) const {
  const auto found = buckets_.find(template_name);
  if (found == buckets_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(found->second.inactive.begin(), found->second.inactive.end(),
                    [](const Handle<Entity>& h) { return static_cast<bool>(h); }));
}

std::size_t Pool::CopyCount(const std::string& template_name) const {
  const auto found = buckets_.find(template_name);
  if (found == buckets_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(found->second.copies.begin(), found->second.copies.end(),
                    [](const Handle<Entity>& h) { return static_cast<bool>(h); }));
}

void Pool::Advance(float, float) {
  if (timed_.empty()) return;
  const double now = engine_.GameTime();
  // The due copies are switched off after the walk, since switching off edits timed_.
  std::vector<Handle<Entity>>& due = due_;
  due.clear();
  for (std::size_t i = 0; i < timed_.size();) {
    if (timed_[i].at <= now) {
      due.push_back(timed_[i].entity);
      timed_[i] = timed_.back();
      timed_.pop_back();
    } else {
      ++i;
    }
  }
  for (const Handle<Entity>& handle : due) {
    if (Entity* entity = handle.Get()) Despawn(*entity);
  }
}

}  // namespace garrison
