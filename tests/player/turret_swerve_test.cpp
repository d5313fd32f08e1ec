// The drag arithmetic of the seated player's control: the exit distance follows the screen
// height, the yaw approaches its target at the smoothing rate, and only a downward drag measured
// from the highest point gets the player out.

#include <gtest/gtest.h>

#include <vector>

#include "frame_times.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "player/turret_swerve_controller.h"

namespace garrison::player::testing {
namespace {

// Exposes the arithmetic the seated player's controller drives.
class SwerveProbe : public TurretSwerveController {
 public:
  using TurretSwerveController::SmoothedYaw;
  using TurretSwerveController::StopSwerveAction;
};

struct SwerveWorld {
  explicit SwerveWorld(int screen_height, float authored_exit = 200.0f) {
    engine.Get<Input>().SetScreenSize(1242, screen_height);
    Entity& entity = engine.CreateEntity("Swerve", nullptr, false);
    probe = &entity.AddComponent<SwerveProbe>([&](SwerveProbe& s) {
      s.SwerveSpeed = 0.5f;
      s.DistanceForExit = authored_exit;
      s.TargetDistanceLerpSpeed = 10.0f;
    });
    entity.SetActive(true);
    probe->SetSwerveActivity(true);
    engine.Step(kTenthSecondFrame);
  }
  void Pointer(glm::vec2 at) {
    engine.Get<Input>().FeedPointerPosition(at);
    engine.Step(kTenthSecondFrame);
  }
  Engine engine;
  SwerveProbe* probe = nullptr;
};

TEST(TurretSwerve, TheExitDistanceIsAuthoredForATallScreenAndScalesWithTheRealOne) {
  struct Case {
    int screen_height;
    float authored;
    float expected;
  };
  const std::vector<Case> cases = {
      {2208, 200.0f, 200.0f},  // the reference screen keeps the authored distance
      {1104, 200.0f, 100.0f},  // half as high: half the drag
      {4416, 200.0f, 400.0f},
      {1104, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SwerveWorld world(c.screen_height, c.authored);
    EXPECT_FLOAT_EQ(world.probe->DistanceForExit, c.expected) << "screen " << c.screen_height;
    world.engine.Step(kTenthSecondFrame);
    EXPECT_FLOAT_EQ(world.probe->DistanceForExit, c.expected) << "rescaled once, not every tick";
  }
}

TEST(TurretSwerve, ADragToTheLeftTurnsTheYawTowardsTheKeptYawPlusTheDragAtTheSmoothingRate) {
  SwerveWorld world(2208);
  Input& input = world.engine.Get<Input>();
  world.probe->SetLastTouchDistancePosition(10.0f);
  input.FeedPointerPosition({600.0f, 800.0f});
  input.FeedPointerDown();
  world.engine.Step(kTenthSecondFrame);
  world.Pointer({500.0f, 800.0f});  // 100 pixels to the left: target 10 + 50
  // Each step covers 0.1 s × 10 = all of the remaining way at this frame time; at 1/60 s a sixth.
  EXPECT_FLOAT_EQ(world.probe->SmoothedYaw(), 60.0f);

  SwerveWorld smooth(2208);
  Input& smooth_input = smooth.engine.Get<Input>();
  smooth_input.FeedPointerPosition({600.0f, 800.0f});
  smooth_input.FeedPointerDown();
  smooth.engine.Step(1.0f / 60.0f);
  smooth_input.FeedPointerPosition({500.0f, 800.0f});
  smooth.engine.Step(1.0f / 60.0f);
  const float first = smooth.probe->SmoothedYaw();
  EXPECT_NEAR(first, 50.0f / 6.0f, 1e-4f) << "never a jump to the target";
  const float second = smooth.probe->SmoothedYaw();
  EXPECT_NEAR(second, first + (50.0f - first) / 6.0f, 1e-4f);
  smooth_input.FeedPointerPosition({700.0f, 800.0f});  // to the right: the yaw falls
  smooth.engine.Step(1.0f / 60.0f);
  EXPECT_LT(smooth.probe->SmoothedYaw(), second);
}

TEST(TurretSwerve, OnlyADownwardDragFromTheHighestPointGetsThePlayerOut) {
  // Distances are pixels × SwerveSpeed 0.5 against an exit distance of 200 (400 pixels).
  struct Case {
    const char* why;
    std::vector<float> pointer_heights;  // after the press at 1000
    bool leaves;
  };
  const std::vector<Case> cases = {
      {"a short downward drag stays", {700.0f}, false},
      {"exactly the distance is not beyond it", {600.0f}, false},
      {"beyond the distance leaves", {590.0f}, true},
      {"up past the threshold and back down less than the distance stays", {1500.0f, 1150.0f}, false},
      {"down far enough from the re-anchored point leaves, though above the press", {1500.0f, 1090.0f}, true},
      {"a small upward drag does not move the anchor", {1300.0f, 590.0f}, true},
  };
  for (const Case& c : cases) {
    SwerveWorld world(2208);
    Input& input = world.engine.Get<Input>();
    input.FeedPointerPosition({600.0f, 1000.0f});
    input.FeedPointerDown();
    world.engine.Step(kTenthSecondFrame);
    bool left = false;
    for (float height : c.pointer_heights) {
      world.Pointer({600.0f, height});
      left = world.probe->StopSwerveAction();
    }
    EXPECT_EQ(left, c.leaves) << c.why;
  }
}

TEST(TurretSwerve, ReleasingKeepsTheYawReachedForTheNextDrag) {
  SwerveWorld world(2208);
  Input& input = world.engine.Get<Input>();
  input.FeedPointerPosition({600.0f, 800.0f});
  input.FeedPointerDown();
  world.engine.Step(kTenthSecondFrame);
  world.Pointer({560.0f, 800.0f});  // 40 pixels left: 20 degrees
  EXPECT_TRUE(world.probe->IsHolding);
  input.FeedPointerUp();
  world.engine.Step(kTenthSecondFrame);
  EXPECT_FALSE(world.probe->IsHolding);
  EXPECT_FLOAT_EQ(world.probe->LastHorizontalTouchDistance(), 20.0f);
  // A new press anchors where it lands: no drag yet, so the yaw stays at the kept 20.
  input.FeedPointerPosition({100.0f, 300.0f});
  input.FeedPointerDown();
  world.engine.Step(kTenthSecondFrame);
  EXPECT_FLOAT_EQ(world.probe->SmoothedYaw(), 20.0f);
}

}  // namespace
}  // namespace garrison::player::testing
