// The walker finds its way around a wall with the host's pathfinding and stops on its target.
#include "autopilot/walker.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/pathfinding.h"

namespace garrison::autopilot {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float SPEED = 7.0f;

// A 40 x 40 floor with a wall across the middle (x from -10 to 10 at z = 0), open at both ends.
void BuildFloorWithWall(Engine& engine) {
  NavGeometry geometry;
  geometry.surfaces.push_back(NavBox{{0.0f, -0.5f, 0.0f}, {1, 0, 0, 0}, {40.0f, 1.0f, 40.0f}});
  geometry.obstacles.push_back(NavBox{{0.0f, 1.0f, 0.0f}, {1, 0, 0, 0}, {20.0f, 2.0f, 1.0f}});
  ASSERT_TRUE(engine.Get<Pathfinding>().Rebuild(geometry));
}

bool InsideWall(glm::vec3 p) {
  return p.x > -10.0f && p.x < 10.0f && p.z > -0.5f && p.z < 0.5f;
}

TEST(Walker, WalksAroundAWallToItsTargetAndStopsThere) {
  Engine engine(EngineSettings{.seed = 1});
  BuildFloorWithWall(engine);
  Walker walker;
  glm::vec3 at{0.0f, 0.0f, -8.0f};
  const glm::vec3 target{0.0f, 0.0f, 8.0f};
  int frames = 0;
  for (; frames < 60 * 30 && !walker.Arrived(at, target); ++frames) {
    const glm::vec2 stick = walker.Steer(engine, at, target, FRAME);
    EXPECT_LE(glm::length(stick), 1.0001f);
    at += glm::vec3(stick.x, 0.0f, stick.y) * SPEED * FRAME;
    ASSERT_FALSE(InsideWall(at)) << "walked through the wall at frame " << frames;
  }
  EXPECT_TRUE(walker.Arrived(at, target)) << "ended at " << at.x << ", " << at.z;
  // Around the wall is at least 2 x hypot(10, 8) = 25.6 m, longer than the 16 m straight line.
  EXPECT_GT(frames * FRAME * SPEED, 25.0f);
  EXPECT_EQ(walker.Steer(engine, at, target, FRAME), glm::vec2(0.0f)) << "on the target the stick is let go";
}

// Something the ground does not show (an enemy standing in a gate) stops the character dead: the
// walker steps aside and goes on round it instead of pushing against it for ever.
TEST(Walker, PressedAgainstSomethingTheMeshDoesNotShowItStepsAsideAndGetsPast) {
  Engine engine(EngineSettings{.seed = 1});
  Walker walker;
  const glm::vec3 target{0.0f, 0.0f, 10.0f};
  const glm::vec3 blocker{0.0f, 0.0f, 5.0f};
  constexpr float BLOCK_RADIUS = 0.65f;  // an enemy's capsule and the character's, touching
  glm::vec3 at{0.0f, 0.0f, 0.0f};
  bool stepped_aside = false;
  int frames = 0;
  for (; frames < 60 * 20 && !walker.Arrived(at, target); ++frames) {
    const glm::vec2 stick = walker.Steer(engine, at, target, FRAME);
    stepped_aside = stepped_aside || walker.SteppingAside();
    glm::vec3 next = at + glm::vec3(stick.x, 0.0f, stick.y) * SPEED * FRAME;
    if (glm::length(glm::vec2(next.x - blocker.x, next.z - blocker.z)) < BLOCK_RADIUS) next = at;  // no slide
    at = next;
  }
  EXPECT_TRUE(stepped_aside);
  EXPECT_TRUE(walker.Arrived(at, target)) << "ended at " << at.x << ", " << at.z;
}

TEST(Walker, WithoutAMeshItWalksStraight) {
  Engine engine(EngineSettings{.seed = 1});
  Walker walker;
  const glm::vec2 stick = walker.Steer(engine, {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 4.0f}, FRAME);
  EXPECT_NEAR(stick.x, 0.6f, 1e-5f);
  EXPECT_NEAR(stick.y, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace garrison::autopilot
