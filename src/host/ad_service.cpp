/*
 * Runs a simulated ad SDK in which three slots, rewarded, interstitial and banner, move between
 * off, loading, ready and showing on timers. Initialize picks the ad units and starts the clock; a
 * later Advance completes the start-up and begins loading the two fullscreen formats, while the
 * banner waits for LoadBanner. Show calls change the slot and report revenue at once, and Advance
 * later closes a fullscreen ad, starts the next load and invokes the callbacks. A banner stays in
 * the ready state while visible, with banner_shown_ marking the visibility.
 */
#include "platform/ad_service.h"

#include "host/service_warning.h"
#include "platform/dev_log.h"

namespace garrison {

AdService::AdService(Engine& engine) : engine_(engine) {}

AdService::~AdService() = default;

bool AdService::IsValidSdkKey(const std::string& key) {
  if (key.size() != kSdkKeyLength) return false;
  for (char c : key) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool AdService::IsValidAdUnit(const std::string& unit) {
  if (unit.size() != kAdUnitLength) return false;
  for (char c : unit) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The first valid unit wins, but the loop goes on so that later malformed units are warned about
// too. With {"", "xyz", "0123456789abcdef"} the empty entry is skipped silently, "xyz" brings a
// warning and the third is returned. An empty result keeps the slot off, because StartLoading
// refuses it.
std::string AdService::PickUnit(const std::vector<std::string>& units, const char* format_name) {
  std::string chosen;
  for (const std::string& unit : units) {
    if (unit.empty()) continue;
    if (!IsValidAdUnit(unit)) {
      ServiceWarning(std::string("ads: ") + format_name + " ad unit '" + unit +
                     "' is not 16 lowercase hexadecimal digits; it is ignored");
      continue;
    }
    if (chosen.empty()) chosen = unit;
  }
  if (chosen.empty()) {
    ServiceWarning(std::string("ads: no valid ") + format_name + " ad unit; " + format_name +
                   " ads will never load");
  }
  return chosen;
}

bool AdService::Initialize(const std::string& sdk_key, const std::vector<std::string>& rewarded_units,
                           const std::vector<std::string>& banner_units,
                           const std::vector<std::string>& interstitial_units) {
  if (started_) {
    ServiceWarning("ads: the SDK was initialised already; the second call is ignored");
    return false;
  }
  // A refused key leaves started_ false, so Initialize can be called again with another one.
  if (!IsValidSdkKey(sdk_key)) {
    // The key is a secret of the build: say what is wrong with it, never what it is.
    ServiceWarning("ads: the SDK key is not " + std::to_string(kSdkKeyLength) +
                   " letters, digits, '_' or '-' (it has " + std::to_string(sdk_key.size()) +
                   " characters); ads stay off");
    return false;
  }
  started_ = true;
  init_ends_at_ = Now() + simulation_.initialize_seconds;
  // The frame is kept beside the end time so that start-up cannot complete in the calling frame,
  // even with a duration of zero.
  init_frame_ = engine_.FrameCount();
  rewarded_.unit = PickUnit(rewarded_units, "rewarded");
  banner_.unit = PickUnit(banner_units, "banner");
  interstitial_.unit = PickUnit(interstitial_units, "interstitial");
  return true;
}

bool AdService::IsInterstitialReady() const {
  return interstitial_.state == SlotState::Ready;
}

bool AdService::IsRewardedVideoAvailable() const {
  return rewarded_.state == SlotState::Ready;
}

bool AdService::IsShowingFullscreenAd() const {
  return rewarded_.state == SlotState::Showing || interstitial_.state == SlotState::Showing;
}

bool AdService::IsBannerLoaded() const {
  return banner_.state == SlotState::Ready;
}

void AdService::ShowInterstitial(const std::string& placement) {
  if (!IsInterstitialReady() || IsShowingFullscreenAd()) {
    DevLog::Info("ads: ShowInterstitial without a ready interstitial does nothing");
    return;
  }
  // The slot changes before PayImpression invokes its handlers, so a nested show call sees a
  // fullscreen ad and returns.
  interstitial_.state = SlotState::Showing;
  interstitial_.ends_at = Now() + simulation_.interstitial_seconds;
  interstitial_.since_frame = engine_.FrameCount();
  interstitial_.placement = placement;
  ++interstitial_shown_;
  PayImpression(interstitial_, placement);
}

void AdService::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable() || IsShowingFullscreenAd()) {
    DevLog::Info("ads: ShowRewardedVideo without an available rewarded video does nothing");
    return;
  }
  rewarded_.state = SlotState::Showing;
  // The result is fixed when the video starts; changing the simulation while it plays does not
  // alter this one.
  rewarded_.result = simulation_.rewarded_result;
  rewarded_.since_frame = engine_.FrameCount();
  rewarded_.placement = placement;
  switch (rewarded_.result) {
    case AdRewardResult::Failed:
      // A failed video still passes through the showing state; since_frame puts its close and its
      // result callback in a later frame.
      rewarded_.ends_at = Now();
      return;  // it never played: no impression
    case AdRewardResult::Skipped:
      rewarded_.ends_at = Now() + simulation_.rewarded_skip_seconds;
      break;
    case AdRewardResult::Finished:
      rewarded_.ends_at = Now() + simulation_.rewarded_seconds;
      break;
  }
  ++rewarded_shown_;
  PayImpression(rewarded_, placement);
}

void AdService::LoadBanner() {
  if (!initialized_) {
    DevLog::Info("ads: LoadBanner before the SDK is initialised does nothing");
    return;
  }
  if (banner_.state == SlotState::Off) StartLoading(banner_);
}

void AdService::ShowBanner() {
  // Hiding and showing again pays another impression and restarts the refresh timer, whereas a
  // repeated call while shown does nothing.
  if (!IsBannerLoaded() || banner_shown_) return;
  banner_shown_ = true;
  banner_refresh_at_ = Now() + simulation_.banner_refresh_seconds;
  PayImpression(banner_, {});
}

void AdService::HideBanner() {
  banner_shown_ = false;
}

void AdService::DestroyBanner() {
  banner_shown_ = false;
  // Off also abandons a load in progress, since AdvanceSlot acts on loading and showing slots
  // only, and it lets LoadBanner start afresh.
  banner_.state = SlotState::Off;
}

void AdService::StartLoading(Slot& slot) {
  if (slot.unit.empty()) {
    slot.state = SlotState::Off;
    return;
  }
  slot.state = SlotState::Loading;
  slot.ends_at = Now() + simulation_.load_seconds;
  slot.since_frame = engine_.FrameCount();
}

bool AdService::Fills(const Slot& slot) const {
  switch (slot.format) {
    case AdFormat::Rewarded:
      return simulation_.rewarded_fill;
    case AdFormat::Interstitial:
      return simulation_.interstitial_fill;
    case AdFormat::Banner:
      return simulation_.banner_fill;
  }
  return false;
}

void AdService::PayImpression(const Slot& slot, const std::string& placement) {
  AdInfo info;
  info.format = slot.format;
  info.network_name = simulation_.network_name;
  info.ad_unit_id = slot.unit;
  info.placement = placement;
  switch (slot.format) {
    case AdFormat::Rewarded:
      info.revenue = simulation_.rewarded_revenue;
      on_rewarded_revenue_paid.Invoke(info);
      break;
    case AdFormat::Interstitial:
      info.revenue = simulation_.interstitial_revenue;
      on_interstitial_revenue_paid.Invoke(info);
      break;
    case AdFormat::Banner:
      info.revenue = simulation_.banner_revenue;
      on_banner_revenue_paid.Invoke(info);
      break;
  }
}

void AdService::FinishShowing(Slot& slot) {
  // Reloading before the callbacks means they no longer see this ad as showing. slot.result
  // survives, as StartLoading leaves it alone.
  StartLoading(slot);  // the SDK loads the next ad as soon as one closes
  if (slot.format == AdFormat::Rewarded) {
    if (rewarded_result) {
      auto callback = rewarded_result;  // the slot may be replaced from inside the callback
      callback(slot.result);
    }
    on_rewarded_video_closed.Invoke();
  } else {
    on_interstitial_closed.Invoke();
  }
}

void AdService::AdvanceSlot(Slot& slot) {
  // A load of 2 seconds begun at time 10 ends on the first later frame whose time is at least 12.
  if (slot.since_frame == engine_.FrameCount() || Now() < slot.ends_at) return;
  if (slot.state == SlotState::Loading) {
    if (Fills(slot)) {
      slot.state = SlotState::Ready;
      if (slot.format == AdFormat::Banner) on_ad_loaded.Invoke();
    } else {
      // Without a fill the slot waits another full load time and tries again, for as long as the
      // simulation refuses.
      ++no_fill_;
      StartLoading(slot);
    }
  } else if (slot.state == SlotState::Showing) {
    FinishShowing(slot);
  }
}

// Timers compare the engine's real time (the sum of the unscaled deltas) with the end time set
// when they started, so a length is reached exactly, without a float running sum drifting.
void AdService::Advance(float /*scaled_delta*/, float /*unscaled_delta*/) {
  if (!started_) return;
  if (!initialized_) {
    if (init_frame_ == engine_.FrameCount() || Now() < init_ends_at_) return;
    initialized_ = true;
    StartLoading(rewarded_);
    StartLoading(interstitial_);
    on_sdk_initialized.Invoke();
    return;
  }
  AdvanceSlot(rewarded_);
  AdvanceSlot(interstitial_);
  AdvanceSlot(banner_);
  if (banner_shown_ && banner_.state == SlotState::Ready && simulation_.banner_refresh_seconds > 0.0f &&
      Now() >= banner_refresh_at_) {
    // The next refresh counts from now, so a long frame pays once instead of catching up: due at
    // 40 with a 30-second interval, a frame at time 105 pays one impression and sets the next for
    // 135.
    banner_refresh_at_ = Now() + simulation_.banner_refresh_seconds;
    PayImpression(banner_, {});
  }
}

}  // namespace garrison
