#pragma once
// The in-app review service: request a review flow (answered later with review information or an
// error code), then launch the flow with that information (answered later with an error code).
// A request's information serves one launch. Simulated: the frames each step takes and the error
// each reports are configurable.
//
// Callers keep the returned operation and wait until IsDone() (a timed sequence's WaitUntil).
//
// Reached by game code as engine.Get<ReviewService>().

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine.h"

namespace garrison {

enum class ReviewErrorCode {
  NoError = 0,
  PlayStoreNotFound = 1,
  ErrorRequestingFlow = 2,
  ErrorLaunchingFlow = 3,
};

const char* ReviewErrorName(ReviewErrorCode code);

// What a granted request hands over to the launch.
struct ReviewInfo {
  std::uint64_t id = 0;  // 0 is never granted
};

class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  ReviewErrorCode Error() const { return error_; }
  // The granted flow's information (request operations without error only).
  const std::optional<ReviewInfo>& Info() const { return info_; }

 private:
  friend class ReviewService;
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> info_;
};

struct ReviewSimulation {
  int request_frames = 2;  // frames until a request completes (at least 1)
  int launch_frames = 3;   // frames until a launched flow completes (at least 1)
  ReviewErrorCode request_error = ReviewErrorCode::NoError;
  ReviewErrorCode launch_error = ReviewErrorCode::NoError;
};

class ReviewService : public EngineService {
 public:
  explicit ReviewService(Engine& engine) : engine_(engine) {}

  std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  // Information that this service did not grant, or that was launched already, fails with
  // ErrorLaunchingFlow.
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  ReviewSimulation& Simulation() { return simulation_; }
  int RequestCount() const { return requests_; }
  int LaunchCount() const { return launches_; }
  int ShownCount() const { return shown_; }  // flows that completed without error

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    std::uint64_t due_frame;
    ReviewErrorCode error;
    bool is_launch;
  };
  std::shared_ptr<const ReviewOperation> Schedule(int frames, ReviewErrorCode error, bool is_launch);

  Engine& engine_;
  ReviewSimulation simulation_;
  std::vector<Pending> pending_;
  std::vector<std::uint64_t> granted_;  // information not launched yet
  std::uint64_t last_info_ = 0;
  int requests_ = 0;
  int launches_ = 0;
  int shown_ = 0;
};

}  // namespace garrison
