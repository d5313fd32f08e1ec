// The ad handler and its helpers against the simulated ad network: interstitial timing, which
// rewarded results pay, rewards that outlive their askers, revenue forwarded to analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/remote_manager.h"
#include "frame_times.h"
#include "platform/analytics_log.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/social_sdk.h"
#include "services/ad_handler.h"
#include "services/ad_revenue_reporter.h"
#include "services/cheat_manager.h"
#include "services/interstitial_shower.h"
#include "services/rewarded_ad_button.h"
#include "services/sdk_initialize.h"

namespace garrison::services {
namespace {

// Every test starts at about two seconds of game time with an initialised handler and loaded ads.
// Times given to StepUntil are absolute, so tests that need a duration add it to GameTime().
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DevLog::Clear();
    // The cheat flag and the remote values are static and outlive the engine, so they are set here
    // and put back in TearDown.
    CheatManager::IsCheatsActive = false;
    core::RemoteManager::ResetToInitialValues();
    core::RemoteManager::SetFirstInterstitialTime(60.0f);
    core::RemoteManager::SetInterstitialCooldown(30.0f);
    BuildSettings& build = engine.Get<BuildSettings>();
    build.Set(AdHandler::SDK_KEY_SETTING, std::string(86, 'k'));  // right form, a test value
    build.Set(AdHandler::REWARDED_VIDEO_AD_UNIT_SETTING, "0123456789abcdef");
    build.Set(AdHandler::BANNER_AD_UNIT_SETTING, "fedcba9876543210");
    build.Set(AdHandler::INTERSTITIAL_AD_UNIT_SETTING, "00000000ffffffff");
    build.Set(AdRevenueReporter::MEDIATION_PLATFORM_SETTING, "test_mediation");
    // The durations must be in place before the handler is activated below, since initialising and
    // loading use them.
    AdSimulation& sim = engine.Get<AdService>().Simulation();
    sim.initialize_seconds = 0.5f;
    sim.load_seconds = 1.0f;
    sim.rewarded_seconds = 3.0f;
    sim.rewarded_skip_seconds = 1.0f;
    sim.interstitial_seconds = 2.0f;
    Entity& entity = engine.CreateEntity("Ads", nullptr, false);
    handler = &entity.AddComponent<AdHandler>();
    entity.SetActive(true);
    // Initialising takes 0.5 and loading 1.0 seconds, so everything is ready by 1.5.
    StepUntil(2.0);  // initialised and loaded
    ASSERT_TRUE(handler->IsSdkInitialized());
  }
  void TearDown() override {
    CheatManager::IsCheatsActive = false;
    core::RemoteManager::ResetToInitialValues();
  }

  // Steps whole frames until the given game time; a time already past steps none. The small
  // tolerance keeps rounding in the summed frame times from adding an extra frame. Game time has
  // to be running, or the loop does not end.
  void StepUntil(double game_time) {
    while (engine.GameTime() < game_time - 1e-6) engine.Step(kTenthSecondFrame);
  }
  AdService& Ads() { return engine.Get<AdService>(); }

  Engine engine;
  AdHandler* handler = nullptr;
};

TEST_F(AdsTest, InterstitialsWaitForTheFirstTimeAndThenTheCooldownAfterEveryAd) {
  StepUntil(59.5);
  EXPECT_FALSE(handler->CanShowInterstitialYet()) << "before the first-interstitial time";
  // Stays 0 after a refused call: a refusal does not run the callback either.
  int shown = 0;
  handler->ShowInterstitial([&] { ++shown; });
  EXPECT_EQ(shown, 0);
  StepUntil(68.0);
  handler->ShowInterstitial([&] { ++shown; });
  EXPECT_EQ(shown, 1) << "the callback runs at once, not when the interstitial closes";
  StepUntil(71.0);  // it stays two seconds: closed at 70
  // The closing is noticed on a frame, so the time may be off by about one frame.
  EXPECT_NEAR(handler->LastAdTime(), 70.0f, 0.15f);
  StepUntil(99.5);
  EXPECT_FALSE(handler->CanShowInterstitialYet());
  StepUntil(100.3);
  EXPECT_TRUE(handler->CanShowInterstitialYet()) << "70 + 30";
}

TEST_F(AdsTest, AClosedRewardedVideoAlsoDelaysTheNextInterstitial) {
  // Closed at 87 + 3 = 90, the video moves the next interstitial to 90 + 30 = 120.
  StepUntil(87.0);
  handler->ShowRewarded([] {});
  StepUntil(91.0);  // plays three seconds: closed at 90
  EXPECT_NEAR(handler->LastAdTime(), 90.0f, 0.15f);
  StepUntil(119.5);
  EXPECT_FALSE(handler->CanShowInterstitialYet());
  StepUntil(120.3);
  EXPECT_TRUE(handler->CanShowInterstitialYet());
}

TEST_F(AdsTest, FinishedAndFailedVideosPayTheRewardAndASkippedOneKeepsItWaiting) {
  struct Case {
    AdRewardResult result;
    int paid;
    bool still_pending;
  };
  const std::vector<Case> cases = {{AdRewardResult::Finished, 1, false},
                                   {AdRewardResult::Failed, 1, false},
                                   {AdRewardResult::Skipped, 0, true}};
  for (const Case& c : cases) {
    Ads().Simulation().rewarded_result = c.result;
    // Loading takes one second, so two are enough after the video of the case before.
    StepUntil(engine.GameTime() + 2.0);  // the next video has loaded
    int paid = 0;
    handler->ShowRewarded([&] { ++paid; });
    // Longer than the three seconds of a full video and the one second of a skipped one.
    StepUntil(engine.GameTime() + 4.0);
    EXPECT_EQ(paid, c.paid) << static_cast<int>(c.result);
    EXPECT_EQ(handler->HasPendingReward(), c.still_pending) << static_cast<int>(c.result);
    // Asking with no reward replaces the one that a skipped video left waiting. Without this it
    // could still be there when a later case begins.
    handler->ShowRewarded(nullptr);  // nothing waiting for the next case
    StepUntil(engine.GameTime() + 4.0);
  }
}

// The handler keeps a single waiting reward, so the second request overwrites the first before the
// video ends.
TEST_F(AdsTest, OfTwoRequestsBeforeAnyResultOnlyTheSecondIsPaid) {
  int first = 0, second = 0;
  handler->ShowRewarded([&] { ++first; });
  handler->ShowRewarded([&] { ++second; });
  StepUntil(engine.GameTime() + 4.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, AResultWithNoRewardWaitingPaysNothingAndSaysSo) {
  // The video plays as usual, but its result finds no reward to pay, which is logged.
  handler->ShowRewarded(nullptr);
  StepUntil(engine.GameTime() + 4.0);
  EXPECT_TRUE(DevLog::Contains(AdHandler::REWARD_WAS_NULL));
}

TEST_F(AdsTest, WithCheatsOnRewardsPayAtOnceAndInterstitialsOnlyStampTheTime) {
  CheatManager::IsCheatsActive = true;
  // Past the first-interstitial time of 60, so a refusal further down cannot come from that limit.
  StepUntil(65.0);
  int paid = 0;
  handler->ShowRewarded([&] { ++paid; });
  EXPECT_EQ(paid, 1) << "inside the call, without a video";
  EXPECT_EQ(Ads().RewardedShownCount(), 0);
  // Even a cooldown counted from 65 would be over at 95, so the cheats alone keep the interstitial
  // away.
  StepUntil(100.0);
  int shown = 0;
  handler->ShowInterstitial([&] { ++shown; });
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Ads().InterstitialShownCount(), 0);
  EXPECT_NEAR(handler->LastAdTime(), 100.0f, 0.15f);
}

TEST_F(AdsTest, ASecondAdHandlerDestroysItselfWithoutTakingTheRewardedResults) {
  Entity& copy = engine.CreateEntity("Ads copy", nullptr, false);
  copy.AddComponent<AdHandler>();
  copy.SetActive(true);
  engine.Step(kTenthSecondFrame);
  // Looked up by name and not through the reference, which is no longer valid once the entity is
  // destroyed.
  EXPECT_EQ(engine.FindEntity("Ads copy"), nullptr);
  EXPECT_EQ(AdHandler::Instance(), handler);
  int paid = 0;
  handler->ShowRewarded([&] { ++paid; });
  StepUntil(engine.GameTime() + 4.0);
  EXPECT_EQ(paid, 1) << "the first handler still answers the results";
}

// Plays the same button twice: first to the end, then destroyed while its video is running.
TEST_F(AdsTest, ARewardArrivingAfterItsButtonIsGoneDoesNothing) {
  Entity& entity = engine.CreateEntity("Bonus", nullptr, false);
  Button& button = entity.AddComponent<Button>();
  RewardedAdButton& rewarded = entity.AddComponent<RewardedAdButton>();
  rewarded.SendAnalyticsEvent = true;
  rewarded.EventText = "bonus";
  // Makes the button's entity switch itself off once the reward is paid, so it has to be switched
  // on again before the second click.
  rewarded.CloseAfterReward = true;
  int successes = 0;
  rewarded.OnSuccessful.Add([&] { ++successes; });
  entity.SetActive(true);

  button.Click();
  StepUntil(engine.GameTime() + 4.0);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(entity.ActiveSelf()) << "closed after the reward";
  const AnalyticsLog& log = engine.Get<AnalyticsLog>();
  EXPECT_EQ(log.Count(AnalyticsKind::Custom, "rewarded_tapped_bonus"), 1u);
  EXPECT_EQ(log.Count(AnalyticsKind::Custom, "rewarded_completed_bonus"), 1u);

  entity.SetActive(true);
  button.Click();
  // The video goes on without its button, so the result arrives for an asker that no longer
  // exists.
  engine.Destroy(entity);
  StepUntil(engine.GameTime() + 4.0);
  EXPECT_EQ(successes, 1) << "the button is gone: nothing runs";
  // Still the one completion of the first round.
  EXPECT_EQ(log.Count(AnalyticsKind::Custom, "rewarded_completed_bonus"), 1u);
}

TEST_F(AdsTest, EveryPaidImpressionGoesToAnalyticsTwiceWithTheSixParametersInOrder) {
  Entity& entity = engine.CreateEntity("Revenue", nullptr, false);
  entity.AddComponent<AdRevenueReporter>();
  entity.SetActive(true);
  handler->ShowRewarded([] {});
  // One frame is enough although the video lasts three seconds: the revenue is reported when the
  // ad is shown, not when it closes.
  engine.Step(kTenthSecondFrame);
  // Points into the log's own records, so nothing may be logged while these are in use; no frame
  // is stepped after this.
  std::vector<const AnalyticsRecord*> impressions;
  for (const AnalyticsRecord& record : engine.Get<AnalyticsLog>().Records()) {
    if (record.kind == AnalyticsKind::Secondary) impressions.push_back(&record);
  }
  // ASSERT, because the lines below index both entries.
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0]->name, "ad_impression");
  EXPECT_EQ(impressions[1]->name, "custom_ad_impression");
  // Source and value are taken from the simulation, so the check follows its settings. The order
  // of the pairs is part of what is compared.
  const AnalyticsParams expected = {
      {"ad_platform", std::string("test_mediation")},    {"ad_source", Ads().Simulation().network_name},
      {"ad_unit_name", std::string("0123456789abcdef")}, {"ad_format", std::string("Rewarded Video")},
      {"value", Ads().Simulation().rewarded_revenue},    {"currency", std::string("USD")}};
  EXPECT_EQ(impressions[0]->params, expected);
  EXPECT_EQ(impressions[1]->params, expected);
}

TEST_F(AdsTest, TheInterstitialShowerStopsTheCharacterWhenOneIsShown) {
  Joystick& joystick = engine.Get<Input>().RegisterJoystick("Move");
  Entity& entity = engine.CreateEntity("Shower", nullptr, false);
  InterstitialShower& shower = entity.AddComponent<InterstitialShower>();
  shower.JoystickName = "Move";
  entity.SetActive(true);
  int raised = 0;
  // The event is static and the callback holds a reference to a local, so it must be unsubscribed
  // before the test returns.
  InterstitialShower::OnInterstitialShown.Subscribe(core::CallbackKey::Of(&raised), [&] { ++raised; });
  StepUntil(59.0);
  EXPECT_EQ(Ads().InterstitialShownCount(), 0) << "tried every ten seconds, refused before 60";
  // Holds the stick so that there is a movement for the interstitial to stop.
  joystick.FeedAxes({1.0f, 0.0f});
  engine.Step(kTenthSecondFrame);
  EXPECT_TRUE(joystick.IsPressed());
  // One of the tries made every ten seconds falls between 60 and 71 and is accepted; the cooldown
  // of 30 seconds refuses another one so soon.
  StepUntil(71.0);
  EXPECT_EQ(Ads().InterstitialShownCount(), 1);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(joystick.IsPressed()) << "the stick was reset";
  // Always reached, since the checks above are EXPECT and do not leave the test early.
  InterstitialShower::OnInterstitialShown.Unsubscribe(core::CallbackKey::Of(&raised));
}

TEST_F(AdsTest, TheSocialSdkStartsOnceAndStopsGameTimeWhileTheGameIsHidden) {
  Entity& entity = engine.CreateEntity("Social", nullptr, false);
  entity.AddComponent<SDKInitialize>();
  entity.SetActive(true);
  StepUntil(engine.GameTime() + 1.0);
  SocialSdk& social = engine.Get<SocialSdk>();
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(social.ActivationCount(), 1);
  // No StepUntil may follow while the game is hidden: at time scale zero game time stands still
  // and the loop would not end.
  social.SimulateGameHidden(true);
  EXPECT_EQ(engine.TimeScale(), 0.0f);
  social.SimulateGameHidden(false);
  // Showing the game again brings back the scale of 1 that the engine had before.
  EXPECT_EQ(engine.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace garrison::services
