#pragma once
// The game's one door to the advertising service. Gameplay asks for a rewarded video with the
// reward to pay (`ShowRewarded`) and for an interstitial (`ShowInterstitial`), and relies on the
// reward running once the player has earned it. One instance lives in the start-up scene and
// survives every scene load; a later copy destroys itself before it touches the service.
//
// A reward callback may outlive the area or button that asked for it (a scene load in between):
// callers hand in callbacks that check their own handles.

#include <functional>
#include <string>
#include <vector>

#include "core/korvane_singleton_persistent.h"
#include "core/ref_value.h"
#include "platform/ad_service.h"
#include "platform/describe.h"
#include "platform/service_event.h"

namespace garrison::services {

class AdHandler : public core::KorvaneSingletonPersistent<AdHandler> {
 public:
  // Build settings holding the advertising identifiers (never in code).
  static constexpr const char* SDK_KEY_SETTING = "ads.sdk_key";
  static constexpr const char* BANNER_AD_UNIT_SETTING = "ads.banner_ad_unit";
  static constexpr const char* INTERSTITIAL_AD_UNIT_SETTING = "ads.interstitial_ad_unit";
  static constexpr const char* REWARDED_VIDEO_AD_UNIT_SETTING = "ads.rewarded_video_ad_unit";
  static constexpr const char* REWARDED_RICH_MEDIA_AD_UNIT_SETTING = "ads.rewarded_rich_media_ad_unit";
  static constexpr const char* REWARD_WAS_NULL = "REWARDED_RESULT REWARD WAS NULL";

  // Configuration -------------------------------------------------------------------------------
  core::IntRef* CurrentLevel = nullptr;  // the current base level

  void Describe(FieldVisitor& v) override { v.Field("CurrentLevel", CurrentLevel); }

  // Operations ----------------------------------------------------------------------------------
  // Starts a rewarded video; `rewardAction` runs once the reward is earned. It replaces a reward
  // still waiting for an earlier video.
  void ShowRewarded(std::function<void()> rewardAction);
  // Shows an interstitial when the remote timing allows one and one is ready; then runs
  // `onInterstitialSuccess` at once.
  void ShowInterstitial(std::function<void()> onInterstitialSuccess);
  // The game time since start is past the first-interstitial time and the cooldown since the last ad.
  bool CanShowInterstitialYet() const;
  // _lastAdTime <- now.
  void StampLastAdTime();

  // State (read by tests and the viewer) ---------------------------------------------------------
  bool IsSdkInitialized() const { return _isSdkInitialized; }
  float LastAdTime() const { return _lastAdTime; }
  bool HasPendingReward() const { return static_cast<bool>(_currentReward); }

  void OnDestroyed() override;

 protected:
  void OnSingletonCreated() override;

 private:
  void FillIdentifiers();
  void InitializeAds();
  void OnAdsSdkInitialized();
  void OnBannerLoaded();
  void RewardedClosedCallback();
  void RewardedAdResultCallback(AdRewardResult result);
  void PayReward();
  float Now() const;

  std::function<void()> _currentReward;
  bool _isSdkInitialized = false;
  float _lastAdTime = 0.0f;
  std::string _sdkKey;
  std::vector<std::string> _bannerAdUnits;
  std::vector<std::string> _interstitialAdUnits;
  std::vector<std::string> _rewardedVideoAdUnits;
  std::vector<std::string> _rewardedRichMediaAdUnits;
  // The service notifications this instance took, given back when it is destroyed.
  std::vector<std::pair<ServiceEvent<>*, ServiceEvent<>::Id>> _subscriptions;
  bool _holdsRewardedSlot = false;
};

}  // namespace garrison::services
