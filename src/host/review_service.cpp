/*
 * Simulates a review flow spread over frames: requesting and launching only queue an operation,
 * and Advance completes it when its due frame arrives. A successful request grants an id, which a
 * launch must present and uses up.
 */
#include "platform/review_service.h"

#include <algorithm>

namespace garrison {

const char* ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  return "Unknown";
}

std::shared_ptr<const ReviewOperation> ReviewService::Schedule(int frames, ReviewErrorCode error,
                                                               bool is_launch) {
  auto operation = std::make_shared<ReviewOperation>();
  // At least one frame passes, so no operation is done on return: 0 frames asked at frame 10 falls
  // due at frame 11.
  const auto wait = static_cast<std::uint64_t>(frames < 1 ? 1 : frames);
  pending_.push_back({operation, engine_.FrameCount() + wait, error, is_launch});
  return operation;
}

std::shared_ptr<const ReviewOperation> ReviewService::RequestReviewFlow() {
  ++requests_;
  return Schedule(simulation_.request_frames, simulation_.request_error, false);
}

std::shared_ptr<const ReviewOperation> ReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  ++launches_;
  auto granted = std::find(granted_.begin(), granted_.end(), info.id);
  ReviewErrorCode error = simulation_.launch_error;
  if (info.id == 0 || granted == granted_.end()) {
    error = ReviewErrorCode::ErrorLaunchingFlow;
  } else {
    // The id is spent at the call, even when the simulated launch is set to fail, so a second
    // launch with it gets ErrorLaunchingFlow.
    granted_.erase(granted);
  }
  return Schedule(simulation_.launch_frames, error, true);
}

void ReviewService::Advance(float /*scaled_delta*/, float /*unscaled_delta*/) {
  const std::uint64_t now = engine_.FrameCount();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (now < it->due_frame) {
      ++it;
      continue;
    }
    ReviewOperation& op = *it->operation;
    op.error_ = it->error;
    // Only a successful request receives a new id; launches and failed requests leave `info_`
    // untouched.
    if (!it->is_launch && it->error == ReviewErrorCode::NoError) {
      op.info_ = ReviewInfo{++last_info_};
      granted_.push_back(last_info_);
    }
    if (it->is_launch && it->error == ReviewErrorCode::NoError) ++shown_;
    // Set after the error and info, so an operation seen as done already carries its result.
    op.done_ = true;
    it = pending_.erase(it);
  }
}

}  // namespace garrison
