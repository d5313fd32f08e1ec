/*
 * Drives the ad service through its simulated network, with no real SDK or waiting: a fixture
 * shortens the simulated timings, and tests step the engine in tenths of a second. Each
 * notification is written to one trace in the order it arrives, so a test can check both what
 * happened and in which order. The usual path is to initialise, wait until ads have loaded, clear
 * the trace, show an ad and step to its end. The last test reads the build's settings file and
 * checks the form of its identifiers.
 */
#include "platform/ad_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison {
namespace {

const std::string kKey(86, 'k');  // right form; a test value, never a build's key
// Unit ids need 16 lowercase hexadecimal digits. The three differ so that revenue credited to the
// wrong unit would show.
const std::string kRewardedUnit = "0123456789abcdef";
const std::string kBannerUnit = "fedcba9876543210";
const std::string kInterstitialUnit = "00000000ffffffff";

// An ad service with short, round timings and a trace of every notification.
struct AdFixture {
  Engine engine;
  // A reference into the engine, so `engine` must stay declared above it: members are initialised
  // in the order of their declaration.
  AdService& ads = engine.Get<AdService>();
  std::vector<std::string> trace;
  std::vector<AdInfo> revenue;

  // The listeners capture `this`, so a fixture must stay where it was built and must not be copied
  // or moved.
  AdFixture() {
    AdSimulation& sim = ads.Simulation();
    sim.initialize_seconds = 0.5f;
    sim.load_seconds = 1.0f;
    sim.rewarded_seconds = 3.0f;
    sim.rewarded_skip_seconds = 1.0f;
    sim.interstitial_seconds = 2.0f;
    ads.on_sdk_initialized.Add([this] { trace.push_back("initialised"); });
    ads.on_ad_loaded.Add([this] { trace.push_back("banner loaded"); });
    ads.on_interstitial_closed.Add([this] { trace.push_back("interstitial closed"); });
    ads.on_rewarded_video_closed.Add([this] { trace.push_back("rewarded closed"); });
    ads.rewarded_result = [this](AdRewardResult r) {
      // Indexed by the numeric value of AdRewardResult, so the order of the names has to match the
      // enum.
      static constexpr const char* kNames[] = {"Failed", "Skipped", "Finished"};
      trace.push_back(std::string("result ") + kNames[static_cast<int>(r)]);
    };
    auto paid = [this](const AdInfo& info) {
      revenue.push_back(info);
      trace.push_back("revenue");
    };
    ads.on_rewarded_revenue_paid.Add(paid);
    ads.on_interstitial_revenue_paid.Add(paid);
    ads.on_banner_revenue_paid.Add(paid);
  }
  bool Initialise() { return ads.Initialize(kKey, {kRewardedUnit}, {kBannerUnit}, {kInterstitialUnit}); }
  // Adds a half before the cast to get the nearest whole number of frames. Without it, a quotient
  // such as 3.9999 would be cut to 3 and the test would stop a frame early.
  void Seconds(float seconds) {
    engine.StepFrames(static_cast<int>(seconds / kTenthSecondFrame + 0.5f), kTenthSecondFrame);
  }
};

TEST(AdService, InitialisesAndLoadsOnRealTimeEvenWhenTheGameIsPaused) {
  AdFixture f;
  // A time scale of 0 stops game time, so the progress below has to come from real time.
  // Initialising takes 0.5 seconds: still pending after 0.4, done after 0.6.
  f.engine.SetTimeScale(0.0f);
  ASSERT_TRUE(f.Initialise());
  EXPECT_FALSE(f.ads.IsInitialized());
  f.Seconds(0.4f);
  EXPECT_FALSE(f.ads.IsInitialized());
  f.Seconds(0.2f);
  EXPECT_TRUE(f.ads.IsInitialized());
  EXPECT_EQ(f.trace, std::vector<std::string>{"initialised"});
  EXPECT_FALSE(f.ads.IsRewardedVideoAvailable());
  f.Seconds(1.1f);
  EXPECT_TRUE(f.ads.IsRewardedVideoAvailable());
  EXPECT_TRUE(f.ads.IsInterstitialReady());
  EXPECT_FALSE(f.Initialise()) << "a second start is refused";
}

TEST(AdService, RewardedVideoReportsTheConfiguredResult) {
  struct Case {
    AdRewardResult result;
    float seconds_to_close;  // real seconds from the show to the result
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {AdRewardResult::Finished, 3.0f, {"revenue", "result Finished", "rewarded closed"}},
      {AdRewardResult::Skipped, 1.0f, {"revenue", "result Skipped", "rewarded closed"}},
      // It never played: no impression, the answer on the next frame.
      {AdRewardResult::Failed, kTenthSecondFrame, {"result Failed", "rewarded closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    AdFixture f;
    f.ads.Simulation().rewarded_result = c.result;
    f.Initialise();
    f.Seconds(2.0f);
    ASSERT_TRUE(f.ads.IsRewardedVideoAvailable());
    f.trace.clear();
    f.ads.ShowRewardedVideo("unlock_area");
    EXPECT_TRUE(f.ads.IsShowingFullscreenAd());
    EXPECT_FALSE(f.ads.IsRewardedVideoAvailable());
    // Stops one frame before the end. For Failed this is zero frames, since its answer comes on
    // the very next one.
    f.Seconds(c.seconds_to_close - kTenthSecondFrame);
    // The last two entries of each expected trace are the result and the close. What remains is
    // one revenue entry for a video that played and none for a failed one.
    EXPECT_EQ(f.trace.size(), c.trace.size() - 2) << "nothing but the impression before the end";
    f.Seconds(kTenthSecondFrame);
    EXPECT_EQ(f.trace, c.trace);
    EXPECT_FALSE(f.ads.IsShowingFullscreenAd());
    f.Seconds(1.0f);
    EXPECT_TRUE(f.ads.IsRewardedVideoAvailable()) << "the next one loads after a close";
  }
  AdFixture f;
  f.Initialise();
  f.Seconds(2.0f);
  f.ads.ShowRewardedVideo("pile");
  // Checked without stepping: the impression is paid when the video is shown, not when it ends.
  ASSERT_EQ(f.revenue.size(), 1u);
  EXPECT_EQ(f.revenue[0].format, AdFormat::Rewarded);
  EXPECT_EQ(f.revenue[0].ad_unit_id, kRewardedUnit);
  EXPECT_EQ(f.revenue[0].placement, "pile");
  EXPECT_EQ(f.revenue[0].network_name, "Simulated Network");
  EXPECT_DOUBLE_EQ(f.revenue[0].revenue, 0.02);
}

TEST(AdService, NoFillKeepsTryingUntilTheNetworkFills) {
  AdFixture f;
  f.ads.Simulation().rewarded_fill = false;
  f.ads.Simulation().interstitial_fill = false;
  f.Initialise();
  f.Seconds(4.0f);
  EXPECT_FALSE(f.ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(f.ads.IsInterstitialReady());
  // A lower bound, so the test shows repeated attempts without fixing their exact number.
  EXPECT_GE(f.ads.NoFillCount(), 4);
  f.ads.ShowRewardedVideo();
  f.ads.ShowInterstitial();
  f.Seconds(1.0f);
  EXPECT_EQ(f.trace, std::vector<std::string>{"initialised"}) << "showing without an ad does nothing";
  // Fills one format again and leaves the other empty, which shows that each retries on its own.
  // No new call asks for the load.
  f.ads.Simulation().rewarded_fill = true;
  f.Seconds(1.1f);
  EXPECT_TRUE(f.ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(f.ads.IsInterstitialReady());
}

TEST(AdService, InterstitialAndBanner) {
  AdFixture f;
  f.Initialise();
  f.Seconds(2.0f);
  f.trace.clear();
  f.ads.ShowInterstitial();
  f.Seconds(1.9f);
  EXPECT_EQ(f.trace, std::vector<std::string>{"revenue"});
  f.Seconds(0.1f);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"revenue", "interstitial closed"}));
  EXPECT_EQ(f.revenue.back().format, AdFormat::Interstitial);

  f.trace.clear();
  f.ads.ShowBanner();  // not loaded yet: nothing
  f.ads.LoadBanner();
  f.Seconds(1.0f);
  EXPECT_EQ(f.trace, std::vector<std::string>{"banner loaded"});
  f.ads.ShowBanner();
  f.ads.SetBannerBackgroundColor(Color::White());
  EXPECT_TRUE(f.ads.IsBannerShown());
  EXPECT_EQ(f.ads.BannerBackgroundColor(), Color::White());
  // One impression comes with showing the banner and the second with the refresh inside these 30
  // seconds. Together with the interstitial that makes the 3 records which must not grow once the
  // banner is hidden.
  f.Seconds(30.0f);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"banner loaded", "revenue", "revenue"}))
      << "one impression per refresh";
  f.ads.HideBanner();
  f.Seconds(30.0f);
  EXPECT_EQ(f.revenue.size(), 3u);
  f.ads.DestroyBanner();
  EXPECT_FALSE(f.ads.IsBannerLoaded());
}

TEST(AdService, MalformedKeyOrUnitsAreRefusedWithoutShowingTheKey) {
  AdFixture bad_key;
  DevLog::Clear();
  // One character short of the 86 a key needs. The log may state the length but must not contain
  // the key itself, so the text is distinctive enough to search for.
  const std::string secret_looking(85, 's');
  EXPECT_FALSE(bad_key.ads.Initialize(secret_looking, {kRewardedUnit}, {kBannerUnit}, {kInterstitialUnit}));
  bad_key.Seconds(2.0f);
  EXPECT_FALSE(bad_key.ads.IsInitialized());
  EXPECT_TRUE(DevLog::Contains("it has 85 characters"));
  EXPECT_FALSE(DevLog::Contains(secret_looking));

  AdFixture bad_unit;
  DevLog::Clear();
  // Uppercase digits make the rewarded unit invalid, yet initialising succeeds because the key has
  // the right form: a bad unit costs its own format and no other.
  ASSERT_TRUE(bad_unit.ads.Initialize(kKey, {"0123456789ABCDEF"}, {kBannerUnit}, {"", kInterstitialUnit}));
  bad_unit.Seconds(3.0f);
  EXPECT_TRUE(DevLog::Contains("rewarded ad unit '0123456789ABCDEF' is not 16 lowercase hexadecimal digits"));
  EXPECT_FALSE(bad_unit.ads.IsRewardedVideoAvailable()) << "no valid unit: never loads";
  EXPECT_TRUE(bad_unit.ads.IsInterstitialReady()) << "an empty unit is skipped";
}

TEST(AdService, TheBuildsSettingsHoldIdentifiersOfTheRightForm) {
  // Climbs from this source file through tests/host and tests to the project root, so moving the
  // file to another depth requires changing the number of steps.
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" /
                    "settings" / "build_settings.json";
  Engine engine;
  BuildSettings& settings = engine.Get<BuildSettings>();
  ASSERT_TRUE(settings.LoadFile(file.string()));
  EXPECT_TRUE(AdService::IsValidSdkKey(settings.GetString("ads.sdk_key")));
  for (const char* unit : {"ads.rewarded_video_ad_unit", "ads.banner_ad_unit", "ads.interstitial_ad_unit"}) {
    EXPECT_TRUE(AdService::IsValidAdUnit(settings.GetString(unit))) << unit;
  }
  // Checks presence alone; the value of this unit is not held to the form required of the three
  // above.
  EXPECT_TRUE(settings.HasKey("ads.rewarded_rich_media_ad_unit"));
}

}  // namespace
}  // namespace garrison
