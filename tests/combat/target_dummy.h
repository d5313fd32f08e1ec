#pragma once
// A stand-in enemy for the weapon and projectile tests: a health on the enemy layer with a
// collider, counting what happened to it.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "combat/health_base.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison::combat::testing {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kWallLayer = 9;

class TargetDummy : public HealthBase {
 public:
  HealthRole role = HealthRole::Enemy;
  int hits = 0;
  int deaths = 0;
  float last_force = 0.0f;
  glm::vec3 last_direction{0.0f};
  std::vector<float> health_seen_by_hits;  // the health each hit reaction saw

  HealthRole Role() const override { return role; }

 protected:
  void OnDied(float force, glm::vec3 direction) override {
    ++deaths;
    last_force = force;
    last_direction = direction;
  }
  void OnTakeDamage(glm::vec3) override {
    ++hits;
    health_seen_by_hits.push_back(CurrentHealth());
  }
};

// An enemy standing at `position` with `health`: a capsule of radius 0.5 from its feet to 2 m.
inline TargetDummy& PlaceDummy(Engine& engine, const std::string& name, glm::vec3 position, float health,
                               HealthRole role = HealthRole::Enemy) {
  Entity& entity = engine.CreateEntity(name, nullptr, false);
  entity.SetLayer(kEnemyLayer);
  entity.SetPosition(position);
  entity.AddComponent<CapsuleCollider>([](CapsuleCollider& body) {
    body.radius = 0.5f;
    body.height = 2.0f;
    body.center = {0.0f, 1.0f, 0.0f};
  });
  TargetDummy& dummy = entity.AddComponent<TargetDummy>([&](TargetDummy& d) {
    d.MaxHealth = health;
    d.role = role;
  });
  entity.SetActive(true);
  return dummy;
}

// A wall box on the wall layer.
inline Entity& PlaceWall(Engine& engine, glm::vec3 position, glm::vec3 size) {
  Entity& wall = engine.CreateEntity("Wall", nullptr, false);
  wall.SetLayer(kWallLayer);
  wall.SetPosition(position);
  wall.AddComponent<BoxCollider>([&](BoxCollider& box) { box.size = size; });
  wall.SetActive(true);
  return wall;
}

}  // namespace garrison::combat::testing
