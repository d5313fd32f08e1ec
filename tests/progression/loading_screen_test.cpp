#include "progression/loading_screen.h"

#include <optional>

#include "progression/base_controller.h"
#include "progression_fixture.h"

namespace garrison::progression::testing {
namespace {

class LoadingScreenTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine.RegisterScene(0, "Start-up", [](Engine& e, Scene&) {
      e.CreateEntity("Loading Screen").AddComponent<LoadingScreen>([](LoadingScreen& s) {
        s.MinWaitTime = 2.0f;
      });
    });
    for (int index = 3; index <= 4; ++index) {
      engine.RegisterScene(index, "World " + std::to_string(index - 2),
                           [this](Engine&, Scene&) { ++worlds_built; });
    }
    engine.LoadScene(0);
  }
  int SceneIndex() const { return engine.ActiveScene()->Index(); }
  int worlds_built = 0;
  // Frames until the start-up scene is left (or `limit` when it never is).
  int FramesUntilWorld(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Step(kFrame);
      if (SceneIndex() != 0) return frame;
    }
    return limit;
  }
};

TEST_F(LoadingScreenTest, OpensTheWorldOfTheSavedLevelAfterTheMinimumWait) {
  struct Case {
    std::optional<int> saved_level;
    int expected_scene;
  };
  // 0 and below come only from a damaged save; they must not map to scene 2 (the transition).
  for (const Case c : {Case{std::nullopt, 3}, Case{5, 3}, Case{6, 4}, Case{7, 4}, Case{0, 3}, Case{-4, 3}}) {
    if (c.saved_level) Store().SetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, *c.saved_level);
    engine.LoadScene(0);
    const double start = engine.GameTime();
    FramesUntilWorld(1000);
    EXPECT_EQ(SceneIndex(), c.expected_scene) << "saved level " << c.saved_level.value_or(-999);
    EXPECT_GE(engine.GameTime() - start, 2.0) << "the screen shows at least MinWaitTime seconds";
    EXPECT_LT(engine.GameTime() - start, 2.0 + 3 * kFrame) << "and no longer once the scene is ready";
  }
}

TEST_F(LoadingScreenTest, WaitsForGameTimeNotFrames) {
  engine.SetTimeScale(0.5f);
  EXPECT_EQ(FramesUntilWorld(1000), 240 + 1) << "4 real seconds at half speed, then the activation frame";
}

TEST_F(LoadingScreenTest, WaitsForeverWhileTheTimeScaleIsZero) {
  engine.SetTimeScale(0.0f);
  EXPECT_EQ(FramesUntilWorld(3000), 3000);
  EXPECT_EQ(SceneIndex(), 0);
  engine.SetTimeScale(1.0f);
  FramesUntilWorld(1000);
  EXPECT_EQ(SceneIndex(), 3) << "it goes on as soon as time runs again";
}

// Asked to load again while a load is under way (an authored action list may), the screen goes on
// with the load it has: two loads of one scene would race for the activation and build the world
// twice.
TEST_F(LoadingScreenTest, ALoadAskedForAgainWhileLoadingOpensTheWorldOnce) {
  engine.StepFrames(30, kFrame);
  Entity* screen = engine.FindEntity("Loading Screen");
  ASSERT_NE(screen, nullptr);
  screen->GetComponent<LoadingScreen>()->Activate();
  FramesUntilWorld(1000);
  EXPECT_EQ(SceneIndex(), 3);
  engine.StepFrames(300, kFrame);
  EXPECT_EQ(SceneIndex(), 3);
  EXPECT_EQ(worlds_built, 1);
}

TEST_F(LoadingScreenTest, ALevelBeyondTheWorldsStaysOnTheLoadingScreenAndSaysWhy) {
  Store().SetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 11);
  engine.LoadScene(0);
  FramesUntilWorld(600);
  EXPECT_EQ(SceneIndex(), 0);
  EXPECT_TRUE(DevLog::Contains("No world scene 5 for base level 11"));
}

}  // namespace
}  // namespace garrison::progression::testing
