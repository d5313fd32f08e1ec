#pragma once
// The object pool: copies of named templates that are switched off instead of destroyed and
// switched on again for the next spawn. A reused copy gets OnDisabled/OnEnabled, never a second
// OnCreated. Engine::RegisterTemplate names the templates.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace garrison {

class Pool : public EngineService {
 public:
  explicit Pool(Engine& engine) : engine_(engine) {}

  // An inactive copy of the template if there is one, otherwise a new one; placed, then activated.
  Entity* Spawn(const std::string& template_name, glm::vec3 position = {}, glm::quat rotation = {1, 0, 0, 0},
                Entity* parent = nullptr);
  // Switches a spawned copy off for reuse (after `delay` seconds of game time). A copy switched
  // off drops the delayed despawns it still had waiting, so they never reach its next spawn. An
  // entity that did not come from the pool is destroyed instead.
  void Despawn(Entity& entity, float delay = 0.0f);
  bool IsSpawned(const Entity& entity) const;
  std::size_t InactiveCount(const std::string& template_name) const;
  // Copies made so far (active or not) that still exist.
  std::size_t CopyCount(const std::string& template_name) const;

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  struct TimedDespawn {
    Handle<Entity> entity;
    double at;
  };
  struct Bucket {
    std::vector<Handle<Entity>> inactive;
    std::vector<Handle<Entity>> copies;
  };

  Engine& engine_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::unordered_map<std::uint32_t, std::string> template_of_;  // by entity slot index, checked by handle
  std::unordered_map<std::uint32_t, Handle<Entity>> owner_check_;
  std::vector<TimedDespawn> timed_;
  std::vector<Handle<Entity>> due_;  // kept between frames, so a warm frame allocates nothing
};

}  // namespace garrison
