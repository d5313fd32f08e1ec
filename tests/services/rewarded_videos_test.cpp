// The ad handler serves the gameplay below the services through the rewarded-video door: only the
// surviving handler opens it, cheats pay at once, and the network's results decide what pays.
#include "core/rewarded_videos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/remote_manager.h"
#include "frame_times.h"
#include "platform/build_settings.h"
#include "platform/engine.h"
#include "services/ad_handler.h"
#include "services/cheat_manager.h"

namespace garrison::services {
namespace {

// Drives the rewarded-video door against a simulated ad service, stepping the engine by hand.
// BuildHandler puts an ad handler into the scene, Seconds lets simulated time pass, and requests
// made through the door count their payments in a local variable. SetUp fills in the build
// settings and simulated delays before a test builds a handler. The cheat flag is static and would
// outlive a test, so it is cleared before and after each one.
class RewardedVideosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CheatManager::IsCheatsActive = false;
    core::RemoteManager::ResetToInitialValues();
    BuildSettings& build = engine.Get<BuildSettings>();
    build.Set(AdHandler::SDK_KEY_SETTING, std::string(86, 'k'));
    build.Set(AdHandler::REWARDED_VIDEO_AD_UNIT_SETTING, "0123456789abcdef");
    AdSimulation& sim = engine.Get<AdService>().Simulation();
    sim.initialize_seconds = 0.5f;
    sim.load_seconds = 1.0f;
    sim.rewarded_seconds = 3.0f;
    sim.rewarded_skip_seconds = 1.0f;
  }
  void TearDown() override { CheatManager::IsCheatsActive = false; }

  // The entity is switched on only once its component is in place; the door is expected open as
  // soon as this returns, with no frame stepped.
  AdHandler& BuildHandler(const std::string& name) {
    Entity& entity = engine.CreateEntity(name, nullptr, false);
    AdHandler& handler = entity.AddComponent<AdHandler>();
    entity.SetActive(true);
    return handler;
  }
  void Seconds(float seconds) {
    // The margin absorbs rounding in the summed float, which could otherwise let one extra frame
    // through.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kTenthSecondFrame) engine.Step(kTenthSecondFrame);
  }

  Engine engine;
};

TEST_F(RewardedVideosTest, OnlyTheSurvivingHandlerOpensTheDoorAndItClosesWithIt) {
  EXPECT_FALSE(core::RewardedVideos::IsOpen());
  AdHandler& first = BuildHandler("Ads");
  EXPECT_TRUE(core::RewardedVideos::IsOpen());
  BuildHandler("Ads copy");  // a reloaded start-up scene's copy destroys itself
  Seconds(kTenthSecondFrame);
  EXPECT_TRUE(core::RewardedVideos::IsOpen());
  EXPECT_EQ(AdHandler::Instance(), &first);
  engine.Destroy(first.GetEntity());
  Seconds(kTenthSecondFrame);
  EXPECT_FALSE(core::RewardedVideos::IsOpen());
  int paid = 0;
  core::RewardedVideos::ShowRewarded([&] { ++paid; });
  EXPECT_EQ(paid, 0) << "no handler: the reward never comes";
}

TEST_F(RewardedVideosTest, CheatsPayAtOnceAndTheNetworksResultDecidesOtherwise) {
  BuildHandler("Ads");
  // Initializing (0.5 s) and loading (1 s) fit into these 2 seconds.
  Seconds(2.0f);
  int paid = 0;
  CheatManager::IsCheatsActive = true;
  core::RewardedVideos::ShowRewarded([&] { ++paid; });
  EXPECT_EQ(paid, 1) << "synchronously, inside the request";
  // Left on, cheats would pay the Skipped case too.
  CheatManager::IsCheatsActive = false;

  struct Case {
    AdRewardResult result;
    int pays;
  };
  // A failed video pays like a finished one; only skipping costs the player the reward.
  for (const Case c : {Case{AdRewardResult::Finished, 1}, Case{AdRewardResult::Failed, 1},
                       Case{AdRewardResult::Skipped, 0}}) {
    engine.Get<AdService>().Simulation().rewarded_result = c.result;
    int earned = 0;
    core::RewardedVideos::ShowRewarded([&] { ++earned; });
    // Outlasts the 3-second video plus a 1-second load. The callback writes to this round's local,
    // so it has to run before the round ends.
    Seconds(5.0f);
    EXPECT_EQ(earned, c.pays) << static_cast<int>(c.result);
  }
}

}  // namespace
}  // namespace garrison::services
