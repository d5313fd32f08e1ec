/*
 * Simulates an SDK whose initialisation completes in Advance, some frames after Initialize asks
 * for it.
 */
#include "platform/social_sdk.h"

#include "host/service_warning.h"

namespace garrison {

void SocialSdk::Initialize(std::function<void()> on_initialized, std::function<void(bool)> on_game_hidden) {
  on_initialized_ = std::move(on_initialized);
  on_game_hidden_ = std::move(on_game_hidden);
  pending_ = true;
  // At least one frame: 0 configured at frame 10 gives due frame 11.
  const int frames = simulation_.initialize_frames < 1 ? 1 : simulation_.initialize_frames;
  due_frame_ = engine_.FrameCount() + static_cast<std::uint64_t>(frames);
}

void SocialSdk::ActivateApp() {
  if (!initialized_) {
    ServiceWarning("social SDK: ActivateApp before the SDK is initialised is ignored");
    return;
  }
  ++activations_;
}

void SocialSdk::SimulateGameHidden(bool hidden) {
  if (on_game_hidden_) {
    // Runs a copy, because the callback may call Initialize, which replaces the stored function.
    auto callback = on_game_hidden_;
    callback(hidden);
  }
}

void SocialSdk::Advance(float /*scaled_delta*/, float /*unscaled_delta*/) {
  if (!pending_ || engine_.FrameCount() < due_frame_) return;
  pending_ = false;
  if (simulation_.initialize_succeeds) initialized_ = true;
  // Called after a failed initialisation too; only initialized_ tells them apart.
  if (on_initialized_) {
    auto callback = on_initialized_;
    callback();
  }
}

}  // namespace garrison
