#include "platform/pathfinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"
#include "platform/nav_obstacle.h"
#include "platform/nav_surface.h"

namespace garrison {
namespace {

NavBox Box(glm::vec3 center, glm::vec3 size, float yaw_degrees = 0.0f) {
  return NavBox{center, glm::angleAxis(glm::radians(yaw_degrees), glm::vec3(0, 1, 0)), size};
}

// Ground of 30 x 30 centred on the origin.
NavBox Ground() {
  return Box({0, 0, 0}, {30, 0, 30});
}

// A horizontal rectangle (what a wall covers seen from above).
struct Footprint {
  glm::vec2 min;
  glm::vec2 max;
};

// The axis-aligned rectangle around a box's footprint.
Footprint FootprintOf(const NavBox& box) {
  glm::vec2 lo(1e9f);
  glm::vec2 hi(-1e9f);
  for (float sx : {-0.5f, 0.5f}) {
    for (float sz : {-0.5f, 0.5f}) {
      const glm::vec3 c = box.center + box.rotation * (box.size * glm::vec3(sx, 0, sz));
      lo = glm::min(lo, glm::vec2(c.x, c.z));
      hi = glm::max(hi, glm::vec2(c.x, c.z));
    }
  }
  return {lo, hi};
}

// Whether the segment a-b, seen from above, touches the box's footprint (in the box's own frame,
// so a turned box is tested as it stands; Liang-Barsky clipping).
bool SegmentHits(glm::vec3 a3, glm::vec3 b3, const NavBox& box) {
  const glm::quat to_local = glm::inverse(box.rotation);
  const glm::vec3 la = to_local * (a3 - box.center);
  const glm::vec3 lb = to_local * (b3 - box.center);
  const Footprint f{-glm::vec2(box.size.x, box.size.z) * 0.5f, glm::vec2(box.size.x, box.size.z) * 0.5f};
  const glm::vec2 a(la.x, la.z);
  const glm::vec2 d = glm::vec2(lb.x, lb.z) - a;
  float t0 = 0.0f;
  float t1 = 1.0f;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - f.min.x, f.max.x - a.x, a.y - f.min.y, f.max.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0.0f) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Index of the first segment of the path that crosses one of the footprints, or -1.
int FirstSegmentThroughWalls(const std::vector<glm::vec3>& path, const std::vector<NavBox>& walls) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    for (const NavBox& wall : walls) {
      if (SegmentHits(path[i], path[i + 1], wall)) return static_cast<int>(i);
    }
  }
  return -1;
}

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

float Length(const std::vector<glm::vec3>& path) {
  float length = 0.0f;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) length += glm::distance(path[i], path[i + 1]);
  return length;
}

// What a callback received.
struct Answer {
  int tag;
  std::vector<glm::vec3> waypoints;
  bool error;
  std::uint64_t frame;
};

class PathfindingTest : public ::testing::Test {
 protected:
  Engine engine;
  Pathfinding& nav = engine.Get<Pathfinding>();
  std::vector<Answer> answers;

  PathCallback Record(int tag) {
    return [this, tag](const std::vector<glm::vec3>& waypoints, bool error) {
      answers.push_back({tag, waypoints, error, engine.FrameCount()});
    };
  }
  std::vector<int> Tags() const {
    std::vector<int> tags;
    for (const Answer& a : answers) tags.push_back(a.tag);
    return tags;
  }
};

TEST_F(PathfindingTest, PathGoesAroundAWallAndNeverThroughIt) {
  // Why each wall: an axis-aligned one; the same wall turned by its rotation (footprint from the
  // rotation, not the size alone); one turned 45 degrees (a diagonal footprint).
  struct Case {
    const char* why;
    NavBox wall;
  };
  const std::vector<Case> cases = {
      {"axis aligned", Box({0, 1.5f, 0}, {1, 3, 16})},
      {"turned a quarter", Box({0, 1.5f, 0}, {16, 3, 1}, 90.0f)},
      {"diagonal", Box({0, 1.5f, 0}, {1, 3, 18}, 45.0f)},
  };
  const glm::vec3 start(-6, 0, 1);
  const glm::vec3 end(6, 0, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground()}, {c.wall}}));
    const PathResult path = nav.FindPath(start, end);
    ASSERT_EQ(path.status, PathStatus::Complete);
    ASSERT_GE(path.waypoints.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(HorizontalDistance(path.waypoints.front(), start), 0.1f);
    EXPECT_LT(HorizontalDistance(path.waypoints.back(), end), 0.1f);
    EXPECT_EQ(FirstSegmentThroughWalls(path.waypoints, {c.wall}), -1);
    EXPECT_GT(Length(path.waypoints), 16.0f) << "the detour round a wall of length 16 is longer than 12";
    EXPECT_FALSE(nav.IsStraightPathClear(start, end));
  }
}

TEST_F(PathfindingTest, UnreachableAndOffMeshEndsReportAnError) {
  // A 6 x 6 island beyond a gap, and a closed ring of walls standing on the ground.
  const std::vector<NavBox> ring = {Box({8, 1.5f, 0}, {7, 3, 1}, 0.0f), Box({8, 1.5f, 6}, {7, 3, 1}, 0.0f),
                                    Box({5, 1.5f, 3}, {1, 3, 7}, 0.0f), Box({11, 1.5f, 3}, {1, 3, 7}, 0.0f)};
  ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground(), Box({30, 0, 0}, {6, 0, 6})}, ring}));
  const glm::vec3 start(-10, 0, -10);
  struct Case {
    const char* why;
    glm::vec3 end;
    PathStatus status;
  };
  const std::vector<Case> cases = {
      {"island across a gap: partial path to the ground's edge", {30, 0, 0}, PathStatus::Partial},
      {"inside a closed ring: partial path to the ring's outside", {8, 0, 3}, PathStatus::Partial},
      {"far from any mesh: nothing to walk", {100, 0, 100}, PathStatus::OffMesh},
      {"high above the ground, beyond the snap extents", {0, 20, 0}, PathStatus::OffMesh},
      {"not a number (a unit with a broken position)", {std::nanf(""), 0, 0}, PathStatus::OffMesh},
      {"reachable, for contrast", {10, 0, -10}, PathStatus::Complete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const PathResult path = nav.FindPath(start, c.end);
    EXPECT_EQ(path.status, c.status);
    EXPECT_EQ(path.Error(), c.status != PathStatus::Complete);
    EXPECT_EQ(path.waypoints.empty(), c.status == PathStatus::OffMesh);
    EXPECT_EQ(FirstSegmentThroughWalls(path.waypoints, ring), -1);
    for (const glm::vec3& p : path.waypoints)
      EXPECT_LE(p.x, 15.0f) << "a partial path stays on the start's ground";
    EXPECT_EQ(nav.IsReachable(start, c.end), c.status == PathStatus::Complete);
  }
  // The partial path toward the island ends at the ground's near edge (15 minus the agent radius).
  const PathResult to_island = nav.FindPath(start, {30, 0, 0});
  ASSERT_FALSE(to_island.waypoints.empty());
  EXPECT_NEAR(to_island.waypoints.back().x, 14.5f, 0.4f);
}

TEST_F(PathfindingTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
  ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground()}, {Box({0, 1.5f, 0}, {4, 3, 4})}}));
  glm::vec3 on{};
  ASSERT_TRUE(nav.SamplePosition({5, 1, 5}, 2.0f, on));
  EXPECT_NEAR(on.y, 0.0f, 0.25f);
  EXPECT_LT(HorizontalDistance(on, {5, 0, 5}), 0.1f);
  // Inside the obstacle: the nearest floor is outside its footprint grown by the agent radius.
  ASSERT_TRUE(nav.SamplePosition({1.5f, 0, 0}, 2.0f, on));
  EXPECT_GE(on.x, 2.3f);
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f, on)) << "the obstacle's middle is 2.5 from any floor";
  EXPECT_FALSE(nav.SamplePosition({40, 0, 0}, 5.0f, on));
  EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, -1.0f, on));
}

TEST_F(PathfindingTest, NoMeshMeansErrorAnswersNotFailures) {
  EXPECT_FALSE(nav.Rebuild(NavGeometry{}));
  EXPECT_FALSE(nav.HasMesh());
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(0));
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].error);
  EXPECT_TRUE(answers[0].waypoints.empty());
  // A wall covering all the ground leaves nothing walkable.
  EXPECT_FALSE(nav.Rebuild(NavGeometry{{Ground()}, {Box({0, 1, 0}, {40, 2, 40})}}));
}

// Requests a path in one chosen frame, from inside the frame's tick.
class AskingUnit : public Component {
 public:
  std::uint64_t ask_in_frame = 1;
  std::function<void(AskingUnit&)> ask;
  void OnTick() override {
    if (GetEngine().FrameCount() == ask_in_frame) ask(*this);
  }
};

TEST_F(PathfindingTest, AnswersComeOnALaterFrameNeverInsideTheRequest) {
  ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground()}, {}}));
  Entity& unit = engine.CreateEntity("unit");
  unit.AddComponent<AskingUnit>([&](AskingUnit& a) {
    a.ask_in_frame = 2;
    a.ask = [&](AskingUnit& self) {
      nav.RequestPath({0, 0, 0}, {5, 0, 5}, Record(1), &self);
      EXPECT_TRUE(answers.empty()) << "never answered inside RequestPath";
    };
  });
  engine.Step(kGameFrame);
  engine.Step(kGameFrame);
  EXPECT_TRUE(answers.empty()) << "asked in this frame's tick, before the queue runs: still not answered";
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].frame, 3u);
  EXPECT_FALSE(answers[0].error);
  EXPECT_LT(HorizontalDistance(answers[0].waypoints.back(), {5, 0, 5}), 0.1f);

  // A request made inside an answer waits for the next frame too.
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, [&](const std::vector<glm::vec3>&, bool) {
    nav.RequestPath({0, 0, 0}, {2, 0, 2}, Record(3));
  });
  engine.Step(kGameFrame);
  EXPECT_EQ(answers.size(), 1u);
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].frame, 5u);
}

TEST_F(PathfindingTest, BudgetKeepsOrderAndAnswersEachRequestOnce) {
  ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground()}, {Box({0, 1.5f, 0}, {1, 3, 16})}}));
  PathfindingSettings settings = nav.Settings();
  settings.max_requests_per_frame = 3;
  nav.SetSettings(settings);
  std::vector<PathRequestId> ids;
  for (int i = 0; i < 10; ++i) {
    ids.push_back(nav.RequestPath({-6, 0, static_cast<float>(i) - 5}, {6, 0, 0}, Record(i)));
  }
  EXPECT_TRUE(nav.CancelRequest(ids[4]));
  EXPECT_FALSE(nav.CancelRequest(ids[4])) << "a request is cancelled once";

  const std::vector<std::vector<int>> after_frame = {
      {0, 1, 2}, {0, 1, 2, 3, 5, 6}, {0, 1, 2, 3, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 5, 6, 7, 8, 9}};
  for (std::size_t frame = 0; frame < after_frame.size(); ++frame) {
    engine.Step(kGameFrame);
    EXPECT_EQ(Tags(), after_frame[frame]) << "after frame " << frame + 1;
  }
  EXPECT_EQ(nav.PendingRequestCount(), 0u);
  EXPECT_FALSE(nav.CancelRequest(ids[0])) << "answered requests cannot be cancelled";
  for (const Answer& a : answers) EXPECT_FALSE(a.error);

  // A time budget smaller than any answer still lets one through per frame, so nothing starves.
  settings.max_microseconds_per_frame = 0.001f;
  nav.SetSettings(settings);
  answers.clear();
  for (int i = 0; i < 3; ++i) nav.RequestPath({-6, 0, 0}, {6, 0, 0}, Record(i));
  engine.Step(kGameFrame);
  EXPECT_EQ(Tags(), (std::vector<int>{0}));
  engine.Step(kGameFrame);
  engine.Step(kGameFrame);
  EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PathfindingTest, GoneRequestersGetNoAnswer) {
  ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground()}, {}}));
  Entity& parent = engine.CreateEntity("parent");
  Entity& child = engine.CreateEntity("child", &parent);
  auto& child_unit = child.AddComponent<AskingUnit>([](AskingUnit& a) { a.ask = [](AskingUnit&) {}; });
  Entity& lone = engine.CreateEntity("lone");
  auto& lone_unit = lone.AddComponent<AskingUnit>([](AskingUnit& a) { a.ask = [](AskingUnit&) {}; });
  Entity& removed = engine.CreateEntity("removed");
  Entity& keeper = engine.CreateEntity("keeper");
  auto& doomed = keeper.AddComponent<AskingUnit>([](AskingUnit& a) { a.ask = [](AskingUnit&) {}; });
  Entity& canceller = engine.CreateEntity("canceller");

  // Why each: a component whose entity goes now; an entity requester; a component removed on its
  // own (its entity stays and is itself a live requester); the parent of the requester's entity
  // marked for destruction in the answering frame (the answer comes before the end-of-frame
  // destroy); an empty requester; a requester that cancelled.
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(0), &lone_unit);
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(1), &removed);
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(2), &doomed);
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(3), &child_unit);
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(4));
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(5), &keeper);
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(6), &canceller);
  nav.RequestPath({0, 0, 0}, {1, 0, 1}, Record(7), &canceller);
  engine.Destroy(lone);
  engine.Destroy(removed);
  engine.Destroy(doomed);
  EXPECT_EQ(nav.CancelRequests(&canceller), 2);
  keeper.AddComponent<AskingUnit>(
      [&](AskingUnit& a) { a.ask = [&](AskingUnit&) { engine.Destroy(parent); }; });
  engine.Step(kGameFrame);
  EXPECT_EQ(Tags(), (std::vector<int>{4, 5}));
  EXPECT_EQ(nav.PendingRequestCount(), 0u);
  engine.Step(kGameFrame);
  EXPECT_EQ(Tags(), (std::vector<int>{4, 5})) << "dropped requests are not answered later";
}

// Answers of one frame that change the world under the queue: the first destroys the next one's
// requester and puts a wall up, the third takes the mesh away. Each later answer sees the change.
TEST_F(PathfindingTest, AnAnswerMayDestroyARequesterOrRebuildForTheAnswersAfterIt) {
  const glm::vec3 start(-6, 0, 0);
  const glm::vec3 end(6, 0, 0);
  ASSERT_TRUE(nav.Rebuild(NavGeometry{{Ground()}, {}}));
  Entity& victim = engine.CreateEntity("victim");
  nav.RequestPath(start, end, [&](const std::vector<glm::vec3>& waypoints, bool error) {
    answers.push_back({0, waypoints, error, engine.FrameCount()});
    engine.Destroy(victim);
    nav.Rebuild(NavGeometry{{Ground()}, {Box({0, 1.5f, 0}, {1, 3, 16})}});
  });
  nav.RequestPath(start, end, Record(1), &victim);
  nav.RequestPath(start, end, [&](const std::vector<glm::vec3>& waypoints, bool error) {
    answers.push_back({2, waypoints, error, engine.FrameCount()});
    nav.Rebuild(NavGeometry{});
  });
  nav.RequestPath(start, end, Record(3));
  engine.Step(kGameFrame);
  ASSERT_EQ(Tags(), (std::vector<int>{0, 2, 3})) << "the destroyed requester's answer is dropped";
  EXPECT_EQ(answers[0].waypoints.size(), 2u) << "open ground";
  EXPECT_FALSE(answers[1].error);
  EXPECT_GE(answers[1].waypoints.size(), 3u) << "round the wall the first answer put up";
  EXPECT_TRUE(answers[2].error) << "no mesh left";
  EXPECT_TRUE(answers[2].waypoints.empty());
  EXPECT_EQ(nav.PendingRequestCount(), 0u);
}

TEST_F(PathfindingTest, SceneComponentsBuildTheMeshAndAWallAddedLaterChangesThePath) {
  Entity& ground = engine.CreateEntity("ground");
  ground.SetPosition({0, 0, 0});
  ground.AddComponent<NavSurface>([](NavSurface& s) { s.size = {30, 0, 30}; });
  const glm::vec3 start(-6, 0, 0);
  const glm::vec3 end(6, 0, 0);

  nav.RequestPath(start, end, Record(0));
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(nav.HasMesh()) << "the first answers build the mesh from the scene";
  EXPECT_FALSE(answers[0].error);
  EXPECT_EQ(answers[0].waypoints.size(), 2u) << "open ground: straight there";

  // A wall entity scaled and turned by its transform; enabling it marks the mesh out of date.
  Entity& wall = engine.CreateEntity("wall");
  wall.SetPosition({0, 1.5f, 0});
  wall.SetEulerAngles({0, 90, 0});
  wall.SetLocalScale({2, 1, 1});
  wall.AddComponent<NavObstacle>([](NavObstacle& o) { o.size = {8, 3, 1}; });
  const NavBox wall_box = wall.GetComponent<NavObstacle>()->WorldBox();
  EXPECT_NEAR(FootprintOf(wall_box).max.y - FootprintOf(wall_box).min.y, 16.0f, 1e-3f);

  nav.RequestPath(start, end, Record(1));
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1].error);
  EXPECT_GE(answers[1].waypoints.size(), 3u);
  EXPECT_EQ(FirstSegmentThroughWalls(answers[1].waypoints, {wall_box}), -1);

  // Switching the wall off opens the way again.
  wall.SetActive(false);
  nav.RequestPath(start, end, Record(2));
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].waypoints.size(), 2u);

  // Moving it does not rebuild by itself; Rebuild does.
  wall.SetActive(true);
  ASSERT_TRUE(nav.Rebuild());
  wall.SetPosition({0, 1.5f, 20});
  EXPECT_GE(nav.FindPath(start, end).waypoints.size(), 3u);
  ASSERT_TRUE(nav.Rebuild());
  EXPECT_EQ(nav.FindPath(start, end).waypoints.size(), 2u);

  // A wider agent needs a new mesh: the next answers rebuild it, and it keeps farther from edges.
  PathfindingSettings wide = nav.Settings();
  wide.agent_radius = 2.0f;
  nav.SetSettings(wide);
  nav.RequestPath(start, {14.8f, 0, 0}, Record(3));
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 4u);
  ASSERT_FALSE(answers[3].waypoints.empty());
  EXPECT_NEAR(answers[3].waypoints.back().x, 13.0f, 0.4f);
}

TEST_F(PathfindingTest, EnsureMeshBuildsAnOutOfDateMeshForImmediateQueriesWithoutARequest) {
  Entity& ground = engine.CreateEntity("ground");
  ground.AddComponent<NavSurface>([](NavSurface& s) { s.size = {30, 0, 30}; });
  const glm::vec3 start(-6, 0, 0);
  const glm::vec3 end(6, 0, 0);
  EXPECT_FALSE(nav.HasMesh()) << "nothing asked for a path yet";
  EXPECT_FALSE(nav.IsReachable(start, end));

  ASSERT_TRUE(nav.EnsureMesh());
  EXPECT_TRUE(nav.IsReachable(start, end));

  // A closed ring of walls around the end: out of date until ensured again.
  for (const auto& [center, size] : {std::pair{glm::vec3(3, 1.5f, 0), glm::vec3(0.5f, 3, 6.5f)},
                                     std::pair{glm::vec3(9, 1.5f, 0), glm::vec3(0.5f, 3, 6.5f)},
                                     std::pair{glm::vec3(6, 1.5f, -3), glm::vec3(6.5f, 3, 0.5f)},
                                     std::pair{glm::vec3(6, 1.5f, 3), glm::vec3(6.5f, 3, 0.5f)}}) {
    Entity& wall = engine.CreateEntity("wall");
    wall.SetPosition(center);
    wall.AddComponent<NavObstacle>([size = size](NavObstacle& o) { o.size = size; });
  }
  EXPECT_TRUE(nav.IsReachable(start, end)) << "the mesh as it stands";
  ASSERT_TRUE(nav.EnsureMesh());
  EXPECT_FALSE(nav.IsReachable(start, end));
  EXPECT_EQ(nav.FindPath(start, end).status, PathStatus::Partial);

  // Without auto_rebuild the mesh stays as the caller built it.
  PathfindingSettings manual = nav.Settings();
  manual.auto_rebuild = false;
  nav.SetSettings(manual);
  ground.SetActive(false);
  EXPECT_TRUE(nav.EnsureMesh());
  EXPECT_EQ(nav.FindPath(start, end).status, PathStatus::Partial);
  // With it, nothing walkable is left: no mesh.
  manual.auto_rebuild = true;
  nav.SetSettings(manual);
  EXPECT_FALSE(nav.EnsureMesh());
}

}  // namespace
}  // namespace garrison
