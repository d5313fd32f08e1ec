/*
 * Checks how a rigid body and its entity move together under gravity, forces, kinematic moves,
 * teleports and being switched off and on. Tests build entities in a fresh World, advance time
 * with w.Steps, then compare entity positions, body state and the contact log with worked-out
 * values. A step lasts kStep, 0.02 s, so 50 steps make one second. Some setters act at once and
 * others wait for the next step, so where a test places its checks relative to w.Steps is part of
 * what it proves.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "physics_helpers.h"

namespace garrison::physics_test {
namespace {

// The slab is 1 thick and centred at y = -0.5, which puts its top face at y = 0. A unit crate
// resting on it therefore has its centre at 0.5, the height the landing checks expect.
Entity& Ground(World& w) {
  return w.Box("ground", {40, 1, 40}, {.position = {0, -0.5f, 0}});
}

// All crates share the name "crate", so log lines cannot tell two of them apart; tests with two
// hold on to the returned references. The configure callback runs while the body is being added,
// before any collider exists.
Entity& Crate(World& w, glm::vec3 position, std::function<void(RigidBody&)> configure = {}) {
  Entity& crate = w.Begin("crate", {.position = position});
  // The body before its collider: the body starts without a shape and takes the box when it comes.
  crate.AddComponent<RigidBody>([&](RigidBody& b) {
    if (configure) configure(b);
  });
  crate.AddComponent<BoxCollider>();
  return w.Finish(crate);
}

TEST(PhysicsBodies, ACrateFallsOntoTheGroundAndItsEntityFollows) {
  World w;
  Ground(w);
  Entity& crate = Crate(w, {0, 5, 0});
  ContactRecorder& recorder = w.Listen(crate);
  w.Steps(10);
  EXPECT_LT(crate.Position().y, 5.0f) << "the entity follows the falling body";
  EXPECT_LT(crate.GetComponent<RigidBody>()->Velocity().y, 0.0f);
  w.Steps(140);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
  EXPECT_EQ(w.log.Take(), Lines{"crate collide ground"}) << "one touch, one enter";
  // The recorder keeps the last contact, so these values are read long after the landing and must
  // have been captured at the moment of impact.
  const Collision& hit = recorder.last_collision;
  EXPECT_EQ(hit.collider.Get(), w.engine.FindEntity("ground")->GetComponent<BoxCollider>());
  EXPECT_FALSE(hit.rigidbody) << "the ground has no body";
  EXPECT_EQ(hit.this_collider.Get(), crate.GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
  EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
  EXPECT_LT(hit.relative_velocity.y, -5.0f) << "the impact speed, not the rebound";
  w.Steps(150);
  EXPECT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping()) << "a resting body falls asleep";
}

TEST(PhysicsBodies, ABouncingBallTouchesTheGroundOncePerBounce) {
  World w;
  Ground(w);
  Entity& ball = w.Begin("ball", {.position = {0, 3, 0}});
  ball.AddComponent<SphereCollider>([](SphereCollider& c) {
    c.radius = 0.25f;
    c.bounciness = 0.8f;
  });
  ball.AddComponent<RigidBody>();
  w.Finish(ball);
  ContactRecorder& recorder = w.Listen(ball);
  float peak_after_first = 0.0f;
  for (int i = 0; i < 250; ++i) {
    w.Steps();
    // Counts only heights between the first and second landing, which leaves out the starting
    // height of 3. A rebound keeping 0.8 of the speed regains 0.64 of the 2.75 drop and peaks near
    // 0.25 + 1.76 = 2.01, well over the 1.0 asked for.
    if (recorder.collisions == 1) peak_after_first = std::max(peak_after_first, ball.Position().y);
  }
  EXPECT_GE(recorder.collisions, 3);
  EXPECT_GT(peak_after_first, 1.0f) << "the ball bounces back up";
}

TEST(PhysicsBodies, KinematicSwitchingAtRunTime) {
  World w;
  Entity& crate = Crate(w, {0, 10, 0}, [](RigidBody& b) { b.is_kinematic = true; });
  auto* body = crate.GetComponent<RigidBody>();
  w.Steps(10);
  EXPECT_EQ(crate.Position().y, 10.0f) << "kinematic: gravity does not move it";

  body->SetKinematic(false);
  // Read before any step, so the switch itself must leave the velocity at zero.
  EXPECT_EQ(body->Velocity(), glm::vec3(0.0f)) << "a switch to dynamic starts from rest";
  w.Steps(10);
  EXPECT_LT(crate.Position().y, 9.9f);
  EXPECT_LT(body->Velocity().y, -1.0f);

  body->SetKinematic(true);
  const float held = crate.Position().y;
  w.Steps(10);
  EXPECT_EQ(crate.Position().y, held) << "back to kinematic: it stops where it is";

  body->MovePosition({1, 2, 3});
  EXPECT_EQ(crate.Position().y, held) << "MovePosition acts at the next step";
  w.Steps();
  EXPECT_EQ(crate.Position(), glm::vec3(1, 2, 3));
  body->MovePosition({1.5f, 2, 3});
  w.Steps();
  // The previous step left the body at x = 1, so this move covers 0.5 in 0.02 s, or 25 m/s.
  EXPECT_NEAR(body->Velocity().x, 0.5f / kStep, 1e-2f) << "a kinematic body's velocity is its movement";

  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  body->MoveRotation(turned);
  w.Steps();
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(glm::abs(glm::dot(crate.Rotation(), turned)), 1.0f, 1e-5f);
  // Also shows that the 25 m/s of the last move is not carried on: without a new target the body
  // stays at 1.5.
  EXPECT_NEAR(crate.Position().x, 1.5f, 1e-5f) << "turning keeps the position";

  body->is_kinematic = false;  // a plain field write switches at the next step
  w.Steps(5);
  EXPECT_LT(crate.Position().y, 2.0f);
}

// The crate's near face starts at x = 1.0 and the pusher's front face at 0.5, so they meet around
// step 13. After 25 moves of 0.04 the pusher's front is at 1.5, which puts a fully pushed crate at
// 2.0; the 1.9 limit allows some penetration.
TEST(PhysicsBodies, AKinematicBodyPushesADynamicOne) {
  World w;
  Entity& pusher = Crate(w, {0, 0, 0}, [](RigidBody& b) {
    b.is_kinematic = true;
    b.use_gravity = false;
  });
  Entity& crate = Crate(w, {1.5f, 0, 0}, [](RigidBody& b) { b.use_gravity = false; });
  for (int i = 1; i <= 25; ++i) {
    pusher.GetComponent<RigidBody>()->MovePosition({0.04f * static_cast<float>(i), 0, 0});
    w.Steps();
  }
  EXPECT_GT(crate.Position().x, 1.9f);
}

TEST(PhysicsBodies, ForceModes) {
  struct Case {
    const char* why;
    ForceMode mode;
    glm::vec3 force;
    float expected_vx;  // after one step, mass 2
  };
  // With kStep = 0.02 the expected speeds are 2 / 2 = 1, 2, 100 / 2 × 0.02 = 1 and 10 × 0.02 =
  // 0.2.
  const std::vector<Case> cases = {
      {"impulse: N·s over the mass", ForceMode::Impulse, {2, 0, 0}, 1.0f},
      {"velocity change ignores the mass", ForceMode::VelocityChange, {2, 0, 0}, 2.0f},
      {"force acts over one step", ForceMode::Force, {100, 0, 0}, 100.0f / 2.0f * kStep},
      {"acceleration ignores the mass", ForceMode::Acceleration, {10, 0, 0}, 10.0f * kStep},
  };
  for (const Case& c : cases) {
    // A new World per case starts the ball from rest, so no speed carries over from the case
    // before.
    World w;
    Entity& ball = w.Ball("ball", 0.5f, {}, false);
    auto* body = ball.GetComponent<RigidBody>();
    body->SetMass(2.0f);
    body->AddForce(c.force, c.mode);
    w.Steps();
    EXPECT_NEAR(body->Velocity().x, c.expected_vx, 1e-4f) << c.why;
  }
  World w;
  Entity& ball = w.Ball("ball", 0.5f, {}, false);
  // The push along z acts 1 m along x from the centre, giving a torque of (0, -1, 0). The spin is
  // read without a step, so an impulse must change the velocity at once.
  ball.GetComponent<RigidBody>()->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  EXPECT_GT(glm::length(ball.GetComponent<RigidBody>()->AngularVelocity()), 0.1f) << "off-centre pushes spin";
}

TEST(PhysicsBodies, FrozenAxesStayPut) {
  World w;
  Entity& ball = w.Ball("ball", 0.5f, {}, false, true);
  auto* body = ball.GetComponent<RigidBody>();
  body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ |
                       RigidbodyConstraints::FreezePositionY);
  // Torque goes on all three axes, so a zero spin about x and z can come only from the
  // constraints.
  body->AddTorque({5, 5, 5}, ForceMode::Impulse);
  body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  w.Steps(10);
  const glm::vec3 spin = body->AngularVelocity();
  EXPECT_EQ(spin.x, 0.0f);
  EXPECT_EQ(spin.z, 0.0f);
  EXPECT_GT(std::fabs(spin.y), 0.1f) << "the free axis turns";
  EXPECT_EQ(ball.Position().y, 0.0f) << "gravity does not move a frozen axis";
  EXPECT_GT(ball.Position().x, 0.1f);
}

TEST(PhysicsBodies, GravitySettingsAndSleep) {
  World w;
  Entity& floating = w.Ball("floating", 0.5f, {}, false, false);
  Entity& falling = w.Ball("falling", 0.5f, {.position = {5, 0, 0}}, false, true);
  // Gravity changes after both bodies exist, so it must reach bodies already in the world, while
  // the one with gravity off stays exactly at the origin.
  w.physics.SetGravity({0, 0, -2});
  EXPECT_EQ(w.physics.Gravity(), glm::vec3(0, 0, -2));
  w.Steps(50);
  EXPECT_EQ(floating.Position(), glm::vec3(0.0f));
  // The tolerance covers stepwise integration: updating speed before position gives 2 × 0.0004 ×
  // 1275 = 1.02 over 50 steps instead of 1.0.
  EXPECT_NEAR(falling.Position().z, -0.5f * 2.0f * 1.0f * 1.0f, 0.05f) << "½·g·t² over one second";

  auto* body = falling.GetComponent<RigidBody>();
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  const glm::vec3 at = falling.Position();
  w.Steps(10);
  EXPECT_EQ(falling.Position(), at) << "asleep: not simulated";
  body->WakeUp();
  w.Steps(10);
  EXPECT_LT(falling.Position().z, at.z);
  EXPECT_FALSE(body->IsSleeping());
}

TEST(PhysicsBodies, TeleportingADynamicBodysEntityKeepsItsVelocity) {
  World w;
  Entity& ball = w.Ball("ball", 0.5f, {}, false);
  auto* body = ball.GetComponent<RigidBody>();
  body->SetVelocity({1, 0, 0});
  w.Steps();
  ball.SetPosition({10, 0, 0});
  w.Steps();
  // The new pose is taken first and the step then moves the ball on at 1 m/s, which adds 0.02.
  EXPECT_NEAR(ball.Position().x, 10.0f + kStep, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
  body->MovePosition({20, 0, 0});
  w.Steps();
  EXPECT_NEAR(ball.Position().x, 20.0f + kStep, 1e-4f) << "MovePosition on a dynamic body places it";
}

TEST(PhysicsBodies, ABodyWithAnOffsetColliderKeepsItsEntityPose) {
  World w;
  Ground(w);
  Entity& player = w.Begin("player", {.position = {0, 3, 0}});
  player.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
    // The capsule is 2 high and centred 1 above the entity origin, so its lowest point is the
    // origin itself. A pose read from the shape's centre would give y = 1 at rest instead of 0.
    // Frozen rotation keeps the capsule upright.
    c.center = {0, 1, 0};
    c.radius = 0.4f;
    c.height = 2.0f;
  });
  player.AddComponent<RigidBody>([](RigidBody& b) { b.constraints = RigidbodyConstraints::FreezeRotation; });
  w.Finish(player);
  w.Steps(150);
  EXPECT_NEAR(player.Position().y, 0.0f, 0.02f) << "the feet (entity origin) stand on the ground";
  EXPECT_NEAR(player.GetComponent<RigidBody>()->Position().y, 0.0f, 0.02f);
}

TEST(PhysicsBodies, DisablingABodyLeavesAStaticColliderBehind) {
  World w;
  Entity& crate = Crate(w, {0, 5, 0});
  auto* body = crate.GetComponent<RigidBody>();
  w.Steps(10);
  body->SetEnabled(false);
  EXPECT_FALSE(body->InSimulation());
  const glm::vec3 at = crate.Position();
  w.Steps(10);
  EXPECT_EQ(crate.Position(), at);
  // The crate is still far above the ground, so the small query can find only the crate's own
  // collider.
  EXPECT_EQ(w.physics.OverlapSphere(at, 0.1f).size(), 1u) << "its collider stays, now static";
  body->SetVelocity({0, 3, 0});  // remembered until the body is back
  body->SetEnabled(true);
  EXPECT_EQ(body->Velocity(), glm::vec3(0, 3, 0));
  w.Steps();
  EXPECT_GT(crate.Position().y, at.y);
}

// A copy switched off and on again (as pooled copies are) comes back as a new body in the same
// place: nothing of its previous life (velocity, sleep, contacts) carries over, however often.
TEST(PhysicsBodies, ABodySwitchedOffAndOnStartsAfreshEveryTime) {
  World w;
  Ground(w);
  Entity& crate = Crate(w, {0, 5, 0});
  Entity& other = Crate(w, {3, 5, 0});
  ContactRecorder& recorder = w.Listen(crate);
  for (int life = 0; life < 5; ++life) {
    w.Steps(150);
    ASSERT_NEAR(crate.Position().y, 0.5f, 0.02f) << "life " << life;
    // The recorder is never reset, so the count grows by one per life; a lost or repeated landing
    // contact shows up here.
    ASSERT_EQ(recorder.collisions, life + 1) << "one landing per life";
    crate.SetActive(false);
    EXPECT_TRUE(w.physics.OverlapSphere({0, 0.5f, 0}, 0.1f).empty()) << "gone from the world";
    // The other crate is active in even lives and inactive in odd ones, so the crate returns both
    // with and without it present.
    other.SetActive(!other.ActiveSelf());  // the other body leaves and comes back in between
    // Moved while inactive, so the body comes back at the drop height and not where it landed.
    crate.SetPosition({0, 5, 0});
    crate.SetActive(true);
    EXPECT_EQ(crate.GetComponent<RigidBody>()->Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(crate.GetComponent<RigidBody>()->IsSleeping());
  }
  w.Steps(150);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

TEST(PhysicsBodies, ACrateLandsOnAMeshFloor) {
  World w;
  Entity& floor = w.Begin("floor", {});
  floor.AddComponent<MeshCollider>([](MeshCollider& m) {
    m.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles have a normal pointing up, for example (20, 0, 20) × (20, 0, 0) = (0, 400,
    // 0), so they face the falling crate. Reordering the vertices means rewinding these indices
    // too.
    m.indices = {0, 2, 1, 0, 3, 2};  // counter-clockwise seen from above
  });
  w.Finish(floor);
  Entity& crate = Crate(w, {0, 3, 0});
  w.Steps(150);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace garrison::physics_test
