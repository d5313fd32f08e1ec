#pragma once
// Small scene-building helpers for the physics tests: one physics step per frame, and a recorder
// that writes every contact it hears as "<label> <enter|exit|collide> <other entity>".

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison::physics_test {

constexpr float kStep = 0.02f;  // one frame = one physics step

using Lines = std::vector<std::string>;

struct ContactLog {
  Lines lines;
  Lines Take() { return std::exchange(lines, {}); }
};

class ContactRecorder : public Component {
 public:
  ContactLog* log = nullptr;
  std::string label;
  // Runs after recording, for tests that act from inside a callback.
  std::function<void(const char* what, Collider& other)> reaction;

  void OnTriggerEnter(Collider& other) override { Record("enter", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    last_collision = collision;
    ++collisions;
    if (Collider* other = collision.collider.Get()) Record("collide", *other);
  }

  Collision last_collision;
  int collisions = 0;

 private:
  void Record(const char* what, Collider& other) {
    log->lines.push_back(label + " " + what + " " + other.GetEntity().Name());
    if (reaction) reaction(what, other);
  }
};

// Where a test shape goes and how it is flagged; each shape helper takes one.
struct ShapeOptions {
  glm::vec3 position{0.0f};
  int layer = 0;
  bool trigger = false;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class World {
 public:
  World() : physics(engine.Get<Physics>()) {}

  void Steps(int count = 1) { engine.StepFrames(count, kStep); }

  // An inactive entity to configure; Finish activates it.
  Entity& Begin(const std::string& name, const ShapeOptions& options) {
    Entity& e = engine.CreateEntity(name, nullptr, false);
    e.SetPositionAndRotation(options.position, options.rotation);
    e.SetLayer(options.layer);
    return e;
  }
  Entity& Finish(Entity& e) {
    e.SetActive(true);
    return e;
  }

  Entity& Box(const std::string& name, glm::vec3 size, const ShapeOptions& options = {}) {
    Entity& e = Begin(name, options);
    e.AddComponent<BoxCollider>([&](BoxCollider& c) {
      c.size = size;
      c.is_trigger = options.trigger;
    });
    return Finish(e);
  }
  Entity& Sphere(const std::string& name, float radius, const ShapeOptions& options = {}) {
    Entity& e = Begin(name, options);
    e.AddComponent<SphereCollider>([&](SphereCollider& c) {
      c.radius = radius;
      c.is_trigger = options.trigger;
    });
    return Finish(e);
  }
  // A sphere with a body; kinematic unless said otherwise, gravity off unless said otherwise.
  Entity& Ball(const std::string& name, float radius, const ShapeOptions& options = {}, bool kinematic = true,
               bool gravity = false) {
    Entity& e = Begin(name, options);
    e.AddComponent<SphereCollider>([&](SphereCollider& c) {
      c.radius = radius;
      c.is_trigger = options.trigger;
    });
    e.AddComponent<RigidBody>([&](RigidBody& b) {
      b.is_kinematic = kinematic;
      b.use_gravity = gravity;
    });
    return Finish(e);
  }

  // A kinematic body at (0, 3, 0) whose sphere collider (radius 0.5) sits on a child entity 3 below
  // it, at the origin: the player's feet volume. Returns the child.
  Entity& FeetUnderBody(const std::string& body_name, const std::string& feet_name) {
    Entity& body = Begin(body_name, {.position = {0, 3, 0}});
    body.AddComponent<RigidBody>([](RigidBody& b) { b.is_kinematic = true; });
    Finish(body);
    Entity& feet = engine.CreateEntity(feet_name, &body, false);
    feet.SetLocalPosition({0, -3, 0});
    feet.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.5f; });
    return Finish(feet);
  }

  ContactRecorder& Listen(Entity& e, std::string label = {}) {
    return e.AddComponent<ContactRecorder>([&](ContactRecorder& r) {
      r.log = &log;
      r.label = label.empty() ? e.Name() : std::move(label);
    });
  }

  ContactLog log;  // outlives the engine, whose teardown may still report
  Engine engine;
  Physics& physics;
};

inline std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* c : colliders) names.push_back(c->GetEntity().Name());
  return names;
}

}  // namespace garrison::physics_test
