#include "core/timescale_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison::core {
namespace {

// The time scale after each of `frames` frames.
std::vector<float> RecordScales(Engine& engine, int frames) {
  std::vector<float> scales;
  for (int i = 0; i < frames; ++i) {
    engine.Step(kEighthSecondFrame);
    scales.push_back(engine.TimeScale());
  }
  return scales;
}

// Slow motion and frame freezes return to the scale they began with, but never to a slow one.
struct ReturnCase {
  float start;
  float returns_to;
  const char* why;
};
constexpr ReturnCase kReturnCases[] = {
    {1.0f, 1.0f, "normal speed"},
    {2.0f, 2.0f, "a faster game returns to its speed"},
    {0.5f, 1.0f, "a game already slowed returns to normal speed"},
};

TEST(TimescaleManagerTest, SetTimescaleMovesThePhysicsStepWithIt) {
  struct Case {
    float scale;
    float physics_step;
    const char* why;
  };
  const Case cases[] = {
      {0.5f, 0.01f, "slow motion: same physics steps per real second"},
      {2.0f, 0.04f, "fast forward"},
      {0.0f, 0.04f, "paused: no step runs, the last length stays"},
      {1.0f, 0.02f, "normal speed"},
  };
  Engine engine;
  for (const Case& c : cases) {
    TimescaleManager::SetTimescale(engine, c.scale);
    EXPECT_EQ(engine.TimeScale(), c.scale) << c.why;
    EXPECT_FLOAT_EQ(engine.PhysicsStepLength(), c.physics_step) << c.why;
  }
}

TEST(TimescaleManagerTest, ChangeTimescaleEasesOutInScaledTime) {
  Engine engine;
  TimescaleManager::ChangeTimescale(engine, 0.5f, 1.0f);
  const std::vector<float> scales = RecordScales(engine, 16);
  // Out-quadratic: after an eighth of the time the scale has already gone 23% of the way, where a
  // linear ease would be at 12.5%.
  EXPECT_FLOAT_EQ(scales[0], 1.0f - 0.5f * (1.0f - 0.875f * 0.875f));
  // One second of real time is not enough: the transition slows down with the game.
  EXPECT_GT(scales[7], 0.5f);
  EXPECT_EQ(scales.back(), 0.5f);
  for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_LE(scales[i], scales[i - 1]) << "frame " << i;
  EXPECT_FLOAT_EQ(engine.PhysicsStepLength(), 0.01f);
}

TEST(TimescaleManagerTest, SlowMotionHoldsInRealTimeThenReturnsToTheOriginalScale) {
  for (const ReturnCase& c : kReturnCases) {
    Engine engine;
    TimescaleManager::SetTimescale(engine, c.start);
    TimescaleManager::EnterSlowMotion(engine, 0.25f, 0.5f, 1.0f);
    const std::vector<float> scales = RecordScales(engine, 60);

    const auto first_held = std::find(scales.begin(), scales.end(), 0.25f);
    ASSERT_NE(first_held, scales.end()) << c.why;
    const auto after_hold = std::find_if(first_held, scales.end(), [](float s) { return s != 0.25f; });
    const auto back = std::find(after_hold, scales.end(), c.returns_to);
    ASSERT_NE(back, scales.end()) << c.why << ": never returned";
    // The hold is one second of real time (8 frames) although the game runs at a quarter speed;
    // the frame in which the way back is set up still shows the target.
    EXPECT_EQ(after_hold - first_held, 9) << c.why;
    // The way back is sped up to about the transition's half second of real time (4 frames);
    // at the slowed scale it would take many times that.
    EXPECT_LE(back - after_hold, 4) << c.why;
    EXPECT_GE(back - after_hold, 2) << c.why;
    for (auto it = after_hold; it != back; ++it) EXPECT_GT(*it, 0.25f) << c.why;
    EXPECT_EQ(scales.back(), c.returns_to) << c.why;
    EXPECT_FLOAT_EQ(engine.PhysicsStepLength(), c.returns_to * 0.02f) << c.why;
  }
}

TEST(TimescaleManagerTest, FrameFreezeStopsTheGameForFramesOfRealTime) {
  for (const ReturnCase& c : kReturnCases) {
    Engine engine;
    TimescaleManager::SetTimescale(engine, c.start);
    engine.Step(kEighthSecondFrame);  // the frame whose length the freeze repeats
    const double game_time = engine.GameTime();
    const auto physics_steps = engine.PhysicsStepCount();
    TimescaleManager::FrameFreeze(engine, 3);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    engine.StepFrames(3, kEighthSecondFrame);
    EXPECT_EQ(engine.GameTime(), game_time) << "frozen for three frames: " << c.why;
    EXPECT_EQ(engine.PhysicsStepCount(), physics_steps);
    EXPECT_EQ(engine.TimeScale(), c.returns_to);
    EXPECT_FLOAT_EQ(engine.PhysicsStepLength(), c.returns_to * 0.02f);
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(engine.GameTime(), game_time + kEighthSecondFrame * c.returns_to) << "running again";
  }
}

}  // namespace
}  // namespace garrison::core
