/*
 * Checks what the physics queries report, each time against a small scene whose distances can be
 * worked out by hand. The World helpers build the entities, a query returns colliders or hits, and
 * Names turns colliders into entity names, so an expectation fixes both what was found and in
 * which order. Freshly built shapes are queried without running a step. Moving an existing entity
 * is different: the move reaches queries through SyncTransforms, auto sync or the next step. The
 * last test follows one kinematic body through a sync and later steps, together with the trigger
 * callbacks they cause.
 */
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "physics_helpers.h"

namespace garrison::physics_test {
namespace {

// Around the origin, created in this order:
//   near    sphere r 0.5 at (1, 0, 0), layer 1          centre distance 1
//   far     box 1 at (3, 0, 0), layer 1                  centre distance 3
//   trigger sphere r 0.5 trigger at (0, 0, 2), layer 1   centre distance 2
//   other   sphere r 0.5 at (0, 0, -1.5), layer 2        centre distance 1.5
//   corner  box 1 at (3.4, 0, 3.4), layer 1: its bounds reach into a radius-4 sphere at the
//           origin, its shape does not (nearest corner at 4.1)
class Layout : public ::testing::Test {
 protected:
  // Creation order matters: trigger is made before other, and the capsule test relies on that to
  // settle a tie at distance 0.
  Layout() {
    w.Sphere("near", 0.5f, {.position = {1, 0, 0}, .layer = 1});
    w.Box("far", glm::vec3(1.0f), {.position = {3, 0, 0}, .layer = 1});
    w.Sphere("trigger", 0.5f, {.position = {0, 0, 2}, .layer = 1, .trigger = true});
    w.Sphere("other", 0.5f, {.position = {0, 0, -1.5f}, .layer = 2});
    w.Box("corner", glm::vec3(1.0f), {.position = {3.4f, 0, 3.4f}, .layer = 1});
  }
  World w;
};

TEST_F(Layout, OverlapSphereReportsExactShapesNearestFirst) {
  struct Case {
    const char* why;
    float radius;
    LayerMask mask;
    QueryTriggers triggers;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"everything, triggers by default",
       4.0f,
       LayerMask::All(),
       QueryTriggers::UseDefault,
       {"near", "other", "trigger", "far"}},
      {"ignoring triggers", 4.0f, LayerMask::All(), QueryTriggers::Ignore, {"near", "other", "far"}},
      {"layer 1 only", 4.0f, LayerMask::Layer(1), QueryTriggers::Collide, {"near", "trigger", "far"}},
      {"layer 2 only", 4.0f, LayerMask::Of(2), QueryTriggers::Collide, {"other"}},
      {"two layers by Of", 4.0f, LayerMask::Of(1, 2), QueryTriggers::Ignore, {"near", "other", "far"}},
      {"no layers", 4.0f, LayerMask::None(), QueryTriggers::Collide, {}},
      {"short of near's surface", 0.45f, LayerMask::All(), QueryTriggers::Collide, {}},
      {"just reaching near", 0.55f, LayerMask::All(), QueryTriggers::Collide, {"near"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(w.physics.OverlapSphere({0, 0, 0}, c.radius, c.mask, c.triggers)), c.expected) << c.why;
  }
  // Switched only after the table, whose first row needs UseDefault to include triggers. The query
  // below leaves out its mask and trigger mode, so it runs on the defaults.
  w.physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(w.physics.OverlapSphere({0, 0, 0}, 4.0f)), (Lines{"near", "other", "far"}))
      << "the default follows the setting";
}

// Four shapes lie within radius 4, yet the two-slot buffer makes the call return 2: the result is
// the number written, not the number found.
TEST_F(Layout, TheBufferFormKeepsTheNearestAndReturnsTheCount) {
  std::array<Collider*, 2> buffer{};
  EXPECT_EQ(w.physics.OverlapSphere({0, 0, 0}, 4.0f, buffer), 2);
  EXPECT_EQ(Names({buffer[0], buffer[1]}), (Lines{"near", "other"}));
  std::array<Collider*, 30> large{};
  // With room to spare the count is the true number of hits, three once the trigger is ignored.
  EXPECT_EQ(w.physics.OverlapSphere({0, 0, 0}, 4.0f, large, LayerMask::All(), QueryTriggers::Ignore), 3);
  EXPECT_EQ(w.physics.OverlapSphere({0, 0, 0}, 4.0f, std::span<Collider*>{}), 0);
}

TEST_F(Layout, OverlapCapsuleOrdersBySegmentDistanceThenCreation) {
  // Along z through the origin: trigger and other sit on the segment (distance 0, trigger is
  // older), near is 1 from it and reaches in by 0.1.
  EXPECT_EQ(Names(w.physics.OverlapCapsule({0, 0, -3}, {0, 0, 3}, 0.6f)),
            (Lines{"trigger", "other", "near"}));
  // near's surface is 1 - 0.5 = 0.5 from the segment, so radius 0.45 stops 0.05 short of it.
  EXPECT_EQ(Names(w.physics.OverlapCapsule({0, 0, -3}, {0, 0, 3}, 0.45f)), (Lines{"trigger", "other"}));
  std::array<Collider*, 1> one{};
  // The mask applies before the buffer fills: unmasked, trigger would come first, but here the
  // single slot goes to other.
  EXPECT_EQ(w.physics.OverlapCapsule({0, 0, -3}, {0, 0, 3}, 0.6f, one, LayerMask::Layer(2)), 1);
  EXPECT_EQ(one[0]->GetEntity().Name(), "other");
  EXPECT_EQ(Names(w.physics.OverlapCapsule({1, 0, 0}, {1, 0, 0}, 0.1f)), Lines{"near"})
      << "a point capsule is a sphere";
}

TEST_F(Layout, QueriesSeeChangesAtTheNextStepOrOnSync) {
  Entity& near = *w.engine.FindEntity("near");
  // The small 0.1 queries tell the old place from the new one. Until the sync, near is still found
  // at x = 1 although its entity already stands at x = 50.
  near.SetPosition({50, 0, 0});
  EXPECT_EQ(Names(w.physics.OverlapSphere({1, 0, 0}, 0.1f)), Lines{"near"}) << "not yet pushed";
  w.physics.SyncTransforms();
  EXPECT_EQ(Names(w.physics.OverlapSphere({1, 0, 0}, 0.1f)), Lines{});
  EXPECT_EQ(Names(w.physics.OverlapSphere({50, 0, 0}, 0.1f)), Lines{"near"});
  // From here on a query picks up pending changes by itself, so neither the move to x = 60 nor the
  // disabling below needs a SyncTransforms call.
  w.physics.SetAutoSyncTransforms(true);
  near.SetPosition({60, 0, 0});
  EXPECT_EQ(Names(w.physics.OverlapSphere({60, 0, 0}, 0.1f)), Lines{"near"});
  near.GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Names(w.physics.OverlapSphere({60, 0, 0}, 0.1f)), Lines{})
      << "a disabled collider leaves at once";
}

// An enemy behind a wall: the ray meets the wall first; masking the wall out reaches the enemy.
TEST(PhysicsRaycast, AWallBeforeAnEnemy) {
  World w;
  w.Box("wall", {1, 4, 4}, {.position = {5, 0, 0}, .layer = 3});
  w.Sphere("enemy", 0.5f, {.position = {10, 0, 0}, .layer = 4});
  // The zone shares layer 4 with the enemy and stands before the wall, so the "enemies only" row
  // must also ignore triggers or it would get the zone at distance 1.
  w.Sphere("zone", 1.0f, {.position = {2, 0, 0}, .layer = 4, .trigger = true});

  struct Case {
    const char* why;
    glm::vec3 origin;
    float max_distance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // Distances run to the first surface: the zone's is at 2 - 1 = 1, the wall's at 5 - 0.5 = 4.5
  // and the enemy's at 10 - 0.5 = 9.5. From x = 5, inside the wall, the enemy is 9.5 - 5 = 4.5
  // away.
  const std::vector<Case> cases = {
      {"the wall is nearer",
       {0, 0, 0},
       Physics::kInfinity,
       LayerMask::All(),
       QueryTriggers::Ignore,
       "wall",
       4.5f},
      {"triggers hit when asked",
       {0, 0, 0},
       Physics::kInfinity,
       LayerMask::All(),
       QueryTriggers::Collide,
       "zone",
       1.0f},
      {"enemies only", {0, 0, 0}, 100.0f, LayerMask::Layer(4), QueryTriggers::Ignore, "enemy", 9.5f},
      {"too short", {0, 0, 0}, 4.0f, LayerMask::All(), QueryTriggers::Ignore, nullptr, 0.0f},
      {"from inside the wall the wall is not hit",
       {5, 0, 0},
       100.0f,
       LayerMask::All(),
       QueryTriggers::Ignore,
       "enemy",
       4.5f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come back in world units, 4.5
    // for the wall and not 2.25. The form without a hit, called with a unit direction, has to
    // agree on whether anything was found.
    const bool found = w.physics.Raycast(c.origin, {2, 0, 0}, hit, c.max_distance, c.mask, c.triggers);
    EXPECT_EQ(w.physics.Raycast(c.origin, {1, 0, 0}, c.max_distance, c.mask, c.triggers), found) << c.why;
    if (c.expected == nullptr) {
      EXPECT_FALSE(found) << c.why;
      continue;
    }
    // An assertion rather than an expectation, because the lines below read through hit.collider.
    ASSERT_TRUE(found) << c.why;
    EXPECT_EQ(hit.collider->GetEntity().Name(), c.expected) << c.why;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.why;
    EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f) << c.why;
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << c.why;
  }
  RaycastHit hit;
  EXPECT_FALSE(w.physics.Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";
}

TEST(PhysicsRaycast, AMeshIsHitFromTheFront) {
  World w;
  Entity& floor = w.Begin("floor", {});
  floor.AddComponent<MeshCollider>([](MeshCollider& m) {
    // The index order decides the front side. For 0, 2, 1 the edges (20, 0, 20) and (20, 0, 0)
    // have a cross product along +y, and 0, 3, 2 gives the same, so both triangles face up.
    m.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  });
  w.Finish(floor);
  RaycastHit hit;
  // The ray comes down at x = z = 1, on the diagonal the two triangles share, so this also
  // requires that no gap opens along that edge.
  ASSERT_TRUE(w.physics.Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(w.physics.Raycast({1, -5, 1}, {0, 1, 0}, hit)) << "the back face lets rays through";
}

TEST(PhysicsSphereCast, AllHitsAlongTheWayNearestFirst) {
  World w;
  w.Sphere("touching", 0.5f, {.position = {0.5f, 0, 0}});
  w.Box("wall", {1, 4, 4}, {.position = {5, 0, 0}});
  w.Sphere("enemy", 0.5f, {.position = {10, 0.8f, 0}});
  w.Sphere("aside", 0.5f, {.position = {10, 3, 0}});
  // The wall does not end the cast; the enemy behind it is reported too. aside is left out because
  // its centre is 3 off the path, more than the 1 + 0.5 at which the two spheres would touch.
  const std::vector<RaycastHit> hits = w.physics.SphereCastAll({0, 0, 0}, 1.0f, {1, 0, 0}, 20.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->GetEntity().Name(), "touching");
  EXPECT_EQ(hits[0].distance, 0.0f) << "overlapping at the start";
  EXPECT_EQ(hits[0].point, glm::vec3(0.0f)) << "the start is inside it";
  EXPECT_EQ(hits[1].collider->GetEntity().Name(), "wall");
  // The distance is how far the cast sphere's centre travels: the wall's face is at 4.5 and the
  // radius is 1, so it stops at 3.5 while the contact point is at 4.5.
  EXPECT_NEAR(hits[1].distance, 3.5f, 1e-2f);
  EXPECT_NEAR(hits[1].point.x, 4.5f, 1e-2f);
  EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-2f);
  EXPECT_EQ(hits[2].collider->GetEntity().Name(), "enemy");
  // The enemy is 0.8 off the path, so contact comes sqrt(2.25 - 0.64), about 1.27, before x = 10,
  // at roughly 8.73.
  EXPECT_NEAR(hits[2].distance, 10.0f - std::sqrt(1.5f * 1.5f - 0.8f * 0.8f), 2e-2f) << "centres 1.5 apart";
  // The mines' blast: a 0.1 cast of the blast radius from the mine finds what stands around it.
  EXPECT_EQ(w.physics.SphereCastAll({10, 0, 0}, 3.2f, {0, 0, 1}, 0.1f).size(), 2u);
}

TEST(PhysicsClosestPoint, OnEachShape) {
  World w;
  Entity& box =
      w.Box("box", glm::vec3(2.0f), {.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
  // The box is resized while already active, with no step or sync before the queries. Its half
  // extents become 2 along world x and 1 along y and z, which gives the corner answer (2, 1, 1).
  box.GetComponent<BoxCollider>()->SetSize({2, 2, 4});  // 4 along local z = world x after the turn
  Entity& ball = w.Sphere("ball", 1.0f, {.position = {10, 0, 0}});
  Entity& capsule = w.Begin("capsule", {.position = {20, 0, 0}});
  capsule.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
    c.radius = 0.5f;
    // The height includes both caps: the top is at 4 / 2 = 2, and the straight side runs to 2 -
    // 0.5 = 1.5, so a point at y = 1 is answered on the side.
    c.height = 4.0f;
  });
  w.Finish(capsule);

  struct Case {
    const char* why;
    const Collider* collider;
    glm::vec3 point;
    glm::vec3 expected;
  };
  const auto* b = box.GetComponent<Collider>();
  const auto* s = ball.GetComponent<Collider>();
  const auto* c = capsule.GetComponent<Collider>();
  const std::vector<Case> cases = {
      {"box, outside along its long side", b, {5, 0, 0}, {2, 0, 0}},
      {"box, outside past a corner", b, {5, 5, 5}, {2, 1, 1}},
      {"box, a point inside is its own answer", b, {1.5f, 0.2f, 0}, {1.5f, 0.2f, 0}},
      {"sphere", s, {10, 5, 0}, {10, 1, 0}},
      {"capsule, past its top cap", c, {20, 5, 0}, {20, 2, 0}},
      {"capsule, beside the cylinder", c, {23, 1, 0}, {20.5f, 1, 0}},
  };
  for (const Case& k : cases) {
    const glm::vec3 got = w.physics.ClosestPoint(*k.collider, k.point);
    EXPECT_NEAR(glm::distance(got, k.expected), 0.0f, 1e-4f)
        << k.why << ": got " << got.x << ", " << got.y << ", " << got.z;
  }
}

}  // namespace
}  // namespace garrison::physics_test

namespace garrison::physics_test {
namespace {

// Kinematic bodies moved between steps are found where they went: by a query after a sync, and
// by a query or a trigger after the step that carried the move.
TEST(PhysicsKinematicBounds, AMovedKinematicBodyIsFoundWhereItWent) {
  World w;
  Entity& ball = w.Ball("ball", 0.5f);
  Entity& area = w.Box("area", {2, 2, 2}, {.position = {20, 0, 0}, .trigger = true});
  ContactLog log;
  area.AddComponent<ContactRecorder>([&](ContactRecorder& r) {
    r.log = &log;
    r.label = "area";
  });
  w.Steps(1);
  ball.SetPosition({10, 0, 0});
  // The sync alone must move the ball for queries; no step has run since SetPosition.
  w.physics.SyncTransforms();
  EXPECT_EQ(Names(w.physics.OverlapSphere({10, 0, 0}, 0.1f)), Lines{"ball"});
  EXPECT_EQ(Names(w.physics.OverlapSphere({0, 0, 0}, 0.1f)), Lines{});
  ball.SetPosition({20, 0, 0});  // into the area, picked up by the next step
  w.Steps(1);
  EXPECT_EQ(log.Take(), Lines{"area enter ball"});
  // The area is centred on the same spot, so triggers are ignored to leave only the ball.
  EXPECT_EQ(Names(w.physics.OverlapSphere({20, 0, 0}, 0.1f, LayerMask::All(), QueryTriggers::Ignore)),
            Lines{"ball"});
  // The area spans x = 19 to 21, so a target of 30 takes the ball right out. This move goes
  // through the body instead of the entity and is checked after the step.
  ball.GetComponent<RigidBody>()->MovePosition({30, 0, 0});
  w.Steps(1);
  // Take empties the log each time, so this sees only what was recorded since the enter line.
  EXPECT_EQ(log.Take(), Lines{"area exit ball"});
  EXPECT_EQ(Names(w.physics.OverlapSphere({30, 0, 0}, 0.1f)), Lines{"ball"});
  EXPECT_EQ(Names(w.physics.OverlapSphere({20, 0, 0}, 0.1f, LayerMask::All(), QueryTriggers::Ignore)),
            Lines{});
}

}  // namespace
}  // namespace garrison::physics_test
