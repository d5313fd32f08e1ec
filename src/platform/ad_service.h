#pragma once
// The advertising service behind the publisher's ad manager. Headless it is a simulated ad
// network whose behaviour is set in AdSimulation: how long the SDK takes to report initialised,
// how long ads take to load, whether each format fills, which result a rewarded video reports
// and how long videos play. Every timer runs on real (unscaled) time, as a real ad does while
// the game's time scale is 0.
//
// The SDK key and ad-unit identifiers come from the build settings (never from code). Initialize
// checks their form: the key is 86 letters, digits, '_' or '-'; an ad unit is 16 lowercase
// hexadecimal digits (an empty one is skipped). A bad key leaves the SDK uninitialised; a format
// without a good unit never loads. Warnings never show the key itself.
//
// Flow of a fullscreen ad (rewarded video, interstitial):
//   SDK initialised -> loading (load_seconds) -> ready, or no fill and loading again
//   Show: revenue-paid at once (the impression), then after the video's length the rewarded
//   result (rewarded only), then the closed notification; then it loads the next one.
//   A rewarded video set to report Failed fails to play: no revenue, the result and the closed
//   notification on the next frame.
// Banner: LoadBanner -> loading -> ad-loaded notification; ShowBanner pays an impression at once
// and one per refresh while shown.
//
// Reached by game code as engine.Get<AdService>().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/service_event.h"

namespace garrison {

// Result of a rewarded video.
enum class AdRewardResult { Failed = 0, Skipped = 1, Finished = 2 };

enum class AdFormat { Rewarded, Interstitial, Banner };

// What a revenue-paid notification tells about the impression.
struct AdInfo {
  AdFormat format = AdFormat::Rewarded;
  double revenue = 0.0;      // US dollars
  std::string network_name;  // the network that filled the ad
  std::string ad_unit_id;
  std::string placement;
};

struct AdSimulation {
  float initialize_seconds = 1.0f;  // real seconds from Initialize to SDK-initialised
  float load_seconds = 2.0f;        // real seconds each load takes (also a retry after no fill)
  bool rewarded_fill = true;        // whether a rewarded load fills
  bool interstitial_fill = true;    // whether an interstitial load fills
  bool banner_fill = true;          // whether a banner load fills
  AdRewardResult rewarded_result = AdRewardResult::Finished;  // what the next rewarded videos report
  float rewarded_seconds = 30.0f;        // real seconds a rewarded video plays to its end
  float rewarded_skip_seconds = 5.0f;    // real seconds until a Skipped video is closed
  float interstitial_seconds = 5.0f;     // real seconds an interstitial stays on screen
  float banner_refresh_seconds = 30.0f;  // real seconds between banner impressions while shown
  double rewarded_revenue = 0.02;        // US dollars per impression
  double interstitial_revenue = 0.01;
  double banner_revenue = 0.0005;
  std::string network_name = "Simulated Network";
};

class AdService : public EngineService {
 public:
  static constexpr std::size_t kSdkKeyLength = 86;
  static constexpr std::size_t kAdUnitLength = 16;

  explicit AdService(Engine& engine);
  ~AdService() override;

  // SDK ------------------------------------------------------------------------------------------
  // Starts the SDK; it reports initialised after AdSimulation::initialize_seconds. False (with a
  // warning) when the key is malformed or the SDK was already started.
  bool Initialize(const std::string& sdk_key, const std::vector<std::string>& rewarded_units,
                  const std::vector<std::string>& banner_units,
                  const std::vector<std::string>& interstitial_units);
  bool IsInitialized() const { return initialized_; }
  static bool IsValidSdkKey(const std::string& key);
  static bool IsValidAdUnit(const std::string& unit);

  // Fullscreen ads -------------------------------------------------------------------------------
  bool IsInterstitialReady() const;
  void ShowInterstitial(const std::string& placement = {});
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo(const std::string& placement = {});
  bool IsShowingFullscreenAd() const;

  // Banner ---------------------------------------------------------------------------------------
  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void SetBannerBackgroundColor(Color color) { banner_background_ = color; }
  Color BannerBackgroundColor() const { return banner_background_; }
  bool IsBannerLoaded() const;
  bool IsBannerShown() const { return banner_shown_; }

  // Notifications (the ad manager subscribes) ----------------------------------------------------
  ServiceEvent<> on_sdk_initialized;
  ServiceEvent<> on_ad_loaded;  // the banner asked for by LoadBanner has loaded
  ServiceEvent<> on_interstitial_closed;
  ServiceEvent<> on_rewarded_video_closed;
  std::function<void(AdRewardResult)> rewarded_result;  // one slot: the last one set answers
  ServiceEvent<const AdInfo&> on_interstitial_revenue_paid;
  ServiceEvent<const AdInfo&> on_rewarded_revenue_paid;
  ServiceEvent<const AdInfo&> on_banner_revenue_paid;

  // Simulation and what happened -----------------------------------------------------------------
  AdSimulation& Simulation() { return simulation_; }
  const AdSimulation& Simulation() const { return simulation_; }
  int RewardedShownCount() const { return rewarded_shown_; }
  int InterstitialShownCount() const { return interstitial_shown_; }
  int NoFillCount() const { return no_fill_; }

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  enum class SlotState { Off, Loading, Ready, Showing };
  struct Slot {
    AdFormat format = AdFormat::Rewarded;
    std::string unit;  // empty: this format has no valid ad unit
    SlotState state = SlotState::Off;
    double ends_at = 0.0;           // real time at which Loading or Showing ends
    std::uint64_t since_frame = 0;  // the frame the state began: its timer runs from the next one
    AdRewardResult result = AdRewardResult::Finished;
    std::string placement;
  };

  static Slot MakeSlot(AdFormat format) {
    Slot slot;
    slot.format = format;
    return slot;
  }
  void StartLoading(Slot& slot);
  bool Fills(const Slot& slot) const;
  void AdvanceSlot(Slot& slot);
  double Now() const { return engine_.RealTime(); }
  void FinishShowing(Slot& slot);
  void PayImpression(const Slot& slot, const std::string& placement);
  static std::string PickUnit(const std::vector<std::string>& units, const char* format_name);

  Engine& engine_;
  AdSimulation simulation_;
  bool started_ = false;
  bool initialized_ = false;
  double init_ends_at_ = 0.0;
  std::uint64_t init_frame_ = 0;
  Slot rewarded_ = MakeSlot(AdFormat::Rewarded);
  Slot interstitial_ = MakeSlot(AdFormat::Interstitial);
  Slot banner_ = MakeSlot(AdFormat::Banner);
  bool banner_shown_ = false;
  double banner_refresh_at_ = 0.0;
  Color banner_background_ = Color::Black();
  int rewarded_shown_ = 0;
  int interstitial_shown_ = 0;
  int no_fill_ = 0;
};

}  // namespace garrison
