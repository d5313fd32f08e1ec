/*
 * Stands between gameplay and the ad service, holding at most one pending reward and the time of
 * the last ad. Once the service reports itself initialized, a banner is loaded, and it is shown
 * when its load is reported. A rewarded request parks its callback in _currentReward until the
 * service's result arrives and PayReward takes it out. Interstitials pass a time check first, and
 * the closing of either kind of full-screen ad restarts their cooldown. With cheats active no
 * video is shown and rewards are paid at once.
 */
#include "services/ad_handler.h"

#include "core/remote_manager.h"
#include "core/rewarded_videos.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "services/cheat_manager.h"

namespace garrison::services {

void AdHandler::OnSingletonCreated() {
  FillIdentifiers();
  // With cheats already on here, the service is neither initialized nor subscribed to; the door
  // below opens all the same, since ShowRewarded can pay without the service.
  if (!CheatManager::IsCheatsActive) InitializeAds();
  // Floor areas and piles live below the services; they reach this handler through the door.
  core::RewardedVideos::Open(
      *this, [this](core::RewardedVideos::Reward reward) { ShowRewarded(std::move(reward)); });
}

void AdHandler::FillIdentifiers() {
  const BuildSettings& build = GetEngine().Get<BuildSettings>();
  _sdkKey = build.GetString(SDK_KEY_SETTING);
  _bannerAdUnits = {build.GetString(BANNER_AD_UNIT_SETTING)};
  _interstitialAdUnits = {build.GetString(INTERSTITIAL_AD_UNIT_SETTING)};
  _rewardedVideoAdUnits = {build.GetString(REWARDED_VIDEO_AD_UNIT_SETTING)};
  _rewardedRichMediaAdUnits = {build.GetString(REWARDED_RICH_MEDIA_AD_UNIT_SETTING)};
}

void AdHandler::InitializeAds() {
  AdService& ads = GetEngine().Get<AdService>();
  ads.Initialize(_sdkKey, _rewardedVideoAdUnits, _bannerAdUnits, _interstitialAdUnits);
  // The callbacks hold a handle instead of this, so one that arrives after the handler is
  // destroyed finds null and does nothing.
  const Handle<AdHandler> self(this);
  ads.rewarded_result = [self](AdRewardResult result) {
    if (AdHandler* handler = self.Get()) handler->RewardedAdResultCallback(result);
  };
  _holdsRewardedSlot = true;
  auto subscribe = [&](ServiceEvent<>& event, void (AdHandler::*method)()) {
    _subscriptions.emplace_back(&event, event.Add([self, method] {
      if (AdHandler* handler = self.Get()) (handler->*method)();
    }));
  };
  subscribe(ads.on_interstitial_closed, &AdHandler::StampLastAdTime);
  subscribe(ads.on_rewarded_video_closed, &AdHandler::RewardedClosedCallback);
  subscribe(ads.on_sdk_initialized, &AdHandler::OnAdsSdkInitialized);
  subscribe(ads.on_ad_loaded, &AdHandler::OnBannerLoaded);
}

void AdHandler::OnDestroyed() {
  core::RewardedVideos::Close(*this);
  for (auto& [event, id] : _subscriptions) event->Remove(id);
  _subscriptions.clear();
  // Only an instance that set the result callback clears it, so destroying one that never
  // initialized ads leaves the callback of another in place.
  if (_holdsRewardedSlot) {
    if (AdService* ads = GetEngine().Find<AdService>()) ads->rewarded_result = nullptr;
  }
}

void AdHandler::OnAdsSdkInitialized() {
  _isSdkInitialized = true;
  GetEngine().Get<AdService>().LoadBanner();
}

void AdHandler::OnBannerLoaded() {
  AdService& ads = GetEngine().Get<AdService>();
  ads.ShowBanner();
  ads.SetBannerBackgroundColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void AdHandler::RewardedClosedCallback() {
  _lastAdTime = Now();
}

void AdHandler::StampLastAdTime() {
  _lastAdTime = Now();
}

// A video that failed to play still pays: the player asked and waited. A skipped one keeps its
// reward waiting until the next request replaces it.
void AdHandler::RewardedAdResultCallback(AdRewardResult result) {
  if (result == AdRewardResult::Failed || result == AdRewardResult::Finished) PayReward();
}

void AdHandler::PayReward() {
  if (!_currentReward) {
    DevLog::Info(REWARD_WAS_NULL);
    return;
  }
  // Cleared before it runs: a reward that asks for another video must not be paid twice.
  const std::function<void()> reward = std::move(_currentReward);
  // A moved-from std::function is not guaranteed to be empty, and both the check above and
  // HasPendingReward rely on an empty one.
  _currentReward = nullptr;
  reward();
}

bool AdHandler::CanShowInterstitialYet() const {
  const float now = Now();
  // Both limits must have passed. With a first time of 60 and a cooldown of 30, an ad closed at
  // 100 allows the next at 130. _lastAdTime starts at 0, so the cooldown also counts from game
  // time 0.
  return now >= core::RemoteManager::FirstInterstitialTime() &&
         now >= _lastAdTime + core::RemoteManager::InterstitialCooldown();
}

void AdHandler::ShowInterstitial(std::function<void()> onInterstitialSuccess) {
  if (!CanShowInterstitialYet()) return;
  if (CheatManager::IsCheatsActive) {
    // Cheats skip the ad but still start the cooldown; the success callback does not run.
    _lastAdTime = Now();
    return;
  }
  AdService& ads = GetEngine().Get<AdService>();
  if (!_isSdkInitialized || !ads.IsInterstitialReady()) return;
  ads.ShowInterstitial();
  // Runs right after the show request, not when the ad closes; the cooldown is stamped later, by
  // the closed event.
  if (onInterstitialSuccess) onInterstitialSuccess();
}

void AdHandler::ShowRewarded(std::function<void()> rewardAction) {
  // Stored before the cheat branch because PayReward takes the reward from this member.
  _currentReward = std::move(rewardAction);
  if (CheatManager::IsCheatsActive) {
    PayReward();
    _lastAdTime = Now();
    return;
  }
  AdService& ads = GetEngine().Get<AdService>();
  if (_isSdkInitialized && ads.IsRewardedVideoAvailable()) ads.ShowRewardedVideo();
}

float AdHandler::Now() const {
  return static_cast<float>(GetEngine().GameTime());
}

}  // namespace garrison::services
