// Crowds and heaps: what costs nothing must not be paired or simulated. A packed crowd of
// kinematic bodies (each with a marker on a child) makes no pairs among itself yet is found by
// every query and still meets dynamic bodies and triggers; sleeping bodies are not simulated; a
// collider re-parented under another body belongs to that body at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_helpers.h"

namespace garrison::physics_test {
namespace {

// A kinematic capsule-like walker with a marker sphere on a child entity 0.7 behind it.
Entity& Walker(World& w, const std::string& name, glm::vec3 at) {
  Entity& walker = w.Ball(name, 0.35f, {.position = at});
  Entity& marker = w.engine.CreateEntity(name + " marker", &walker, false);
  marker.SetLocalPosition({0.0f, 0.0f, -0.7f});
  marker.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.25f; });
  w.Finish(marker);
  return walker;
}

TEST(PhysicsCrowds, APackedKinematicCrowdMakesNoPairsButIsFoundAndStillMeetsOthers) {
  World w;
  constexpr int kSide = 6;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      Walker(w, "walker", {0.3f * static_cast<float>(x), 0.0f, 0.3f * static_cast<float>(z)});
    }
  }
  w.Steps(2);
  EXPECT_EQ(w.physics.ContactPairCount(), 0u) << "kinematic solids never touch each other";
  // Moving them all (as walkers do every frame) keeps it so.
  for (Collider* c : w.physics.OverlapSphere({0.75f, 0.0f, 0.75f}, 10.0f)) {
    if (c->GetEntity().Parent() == nullptr) c->GetEntity().Translate({0.01f, 0.0f, 0.0f});
  }
  w.Steps(1);
  EXPECT_EQ(w.physics.ContactPairCount(), 0u);
  EXPECT_EQ(w.physics.OverlapSphere({0.75f, 0.0f, 0.75f}, 10.0f).size(), 2u * kSide * kSide)
      << "queries see every walker and every marker";

  // A dynamic ball and a trigger in the middle of the crowd are paired with what they overlap.
  Entity& ball = w.Ball("ball", 0.3f, {.position = {0.75f, 0.0f, 0.75f}}, /*kinematic=*/false);
  w.Steps(1);
  const std::size_t with_ball = w.physics.ContactPairCount();
  EXPECT_GT(with_ball, 0u);
  w.Listen(ball);
  Entity& probe = w.Sphere("probe", 0.2f, {.position = {1.5f, 0.0f, 1.5f}, .trigger = true});
  w.Listen(probe);
  w.Steps(1);
  EXPECT_GT(w.physics.ContactPairCount(), with_ball) << "the trigger is paired with the walkers";
  bool probe_heard_a_walker = false;
  for (const std::string& line : w.log.Take()) {
    probe_heard_a_walker = probe_heard_a_walker || line.rfind("probe enter walker", 0) == 0;
  }
  EXPECT_TRUE(probe_heard_a_walker);
}

TEST(PhysicsCrowds, SleepingBodiesAreNotSimulated) {
  World w;
  w.Box("ground", {40, 1, 40}, {.position = {0, -0.5f, 0}});
  Entity& falling = w.Ball("falling", 0.5f, {.position = {0, 3, 0}}, /*kinematic=*/false, /*gravity=*/true);
  Entity& parked = w.Ball("parked", 0.5f, {.position = {5, 0.5f, 0}});
  parked.GetComponent<RigidBody>()->Sleep();
  w.Steps(1);
  EXPECT_EQ(w.physics.AwakeBodyCount(), 1u) << "the falling ball only";
  falling.GetComponent<RigidBody>()->SetKinematic(true);
  falling.GetComponent<RigidBody>()->Sleep();
  w.Steps(1);
  EXPECT_EQ(w.physics.AwakeBodyCount(), 0u);
  parked.Translate({0.0f, 0.0f, 1.0f});
  w.Steps(1);
  EXPECT_EQ(w.physics.AwakeBodyCount(), 1u) << "a moved kinematic body wakes to carry what it meets";
}

TEST(PhysicsCrowds, AColliderReParentedUnderAnotherBodyBelongsToItAtOnce) {
  World w;
  Entity& first = w.Ball("first", 0.5f, {.position = {0, 0, 0}});
  Entity& second = w.Ball("second", 0.5f, {.position = {3, 0, 0}});
  // A trigger under the first body, overlapping the second body's sphere.
  Entity& probe = w.engine.CreateEntity("probe", &first, false);
  probe.SetLocalPosition({2.6f, 0.0f, 0.0f});
  probe.AddComponent<SphereCollider>([](SphereCollider& c) {
    c.radius = 0.2f;
    c.is_trigger = true;
  });
  w.Finish(probe);
  w.Listen(probe);
  w.Steps(1);
  EXPECT_EQ(w.log.Take(), Lines{"probe enter second"});
  w.Steps(3);
  EXPECT_TRUE(w.log.Take().empty());
  // Under the second body it is one of its own colliders, which never report each other.
  probe.SetParent(&second);
  w.Steps(1);
  EXPECT_EQ(w.log.Take(), Lines{"probe exit second"});
  EXPECT_EQ(probe.GetComponent<Collider>()->AttachedRigidbody(), second.GetComponent<RigidBody>());
  // And it moves with the second body from then on.
  second.Translate({0.0f, 0.0f, 5.0f});
  first.Translate({0.0f, 0.0f, -5.0f});
  w.Steps(1);
  const std::vector<std::string> found = Names(w.physics.OverlapSphere({2.6f, 0.0f, 5.0f}, 0.1f));
  EXPECT_NE(std::find(found.begin(), found.end(), "probe"), found.end());
}

}  // namespace
}  // namespace garrison::physics_test
