/*
 * Steps an engine frame by frame to check two simulated services that answer on a later frame
 * rather than inside the call. The tests set the wanted outcome on a service's Simulation object,
 * make the request, step, and look at what arrived. The social SDK reports through callbacks,
 * while the review service hands back operations to poll with IsDone, and a launch needs the info
 * that an earlier request gave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/review_service.h"
#include "platform/social_sdk.h"

namespace garrison {
namespace {

TEST(SocialSdk, InitialisesOnALaterFrameAndReportsTheGameHidden) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    Engine engine;
    SocialSdk& sdk = engine.Get<SocialSdk>();
    sdk.Simulation().initialize_succeeds = succeeds;
    DevLog::Clear();
    // Too early, this is expected to log and not to count: the total of 1 further down comes from
    // the call in the callback.
    sdk.ActivateApp();
    EXPECT_TRUE(DevLog::Contains("ActivateApp before the SDK is initialised"));
    std::vector<std::string> trace;
    sdk.Initialize(
        [&] {
          // The callback runs after a failed start too, so it has to ask IsInitialized for the
          // outcome.
          trace.push_back(sdk.IsInitialized() ? "ready" : "failed");
          if (sdk.IsInitialized()) sdk.ActivateApp();
        },
        [&](bool hidden) { trace.push_back(hidden ? "hidden" : "shown"); });
    engine.Step(kGameFrame);
    EXPECT_TRUE(trace.empty());
    engine.Step(kGameFrame);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], succeeds ? "ready" : "failed");
    EXPECT_EQ(sdk.ActivationCount(), succeeds ? 1 : 0);
    sdk.SimulateGameHidden(true);
    sdk.SimulateGameHidden(false);
    // Hidden and shown are expected in both passes, so these reports do not depend on a successful
    // start.
    EXPECT_EQ(trace, (std::vector<std::string>{trace[0], "hidden", "shown"}));
  }
}

TEST(ReviewService, RequestThenLaunchWithConfiguredErrors) {
  struct Case {
    const char* why;
    ReviewErrorCode request_error;
    ReviewErrorCode launch_error;
    ReviewErrorCode expected_launch;
    int shown;
  };
  const Case cases[] = {
      {"both succeed", ReviewErrorCode::NoError, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1},
      {"the launch fails", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow,
       ReviewErrorCode::ErrorLaunchingFlow, 0},
      {"no store: no information, so the launch fails", ReviewErrorCode::PlayStoreNotFound,
       ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Engine engine;
    ReviewService& review = engine.Get<ReviewService>();
    review.Simulation().request_error = c.request_error;
    review.Simulation().launch_error = c.launch_error;
    auto request = review.RequestReviewFlow();
    engine.Step(kGameFrame);
    EXPECT_FALSE(request->IsDone());
    engine.Step(kGameFrame);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), c.request_error);
    EXPECT_EQ(request->Info().has_value(), c.request_error == ReviewErrorCode::NoError);
    // A failed request has no info, so an empty one is passed; that is why the third case expects
    // ErrorLaunchingFlow although its launch_error is NoError.
    auto launch = review.LaunchReviewFlow(request->Info().value_or(ReviewInfo{}));
    engine.StepFrames(3, kGameFrame);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), c.expected_launch);
    EXPECT_EQ(review.ShownCount(), c.shown);
  }
  EXPECT_STREQ(ReviewErrorName(ReviewErrorCode::PlayStoreNotFound), "PlayStoreNotFound");
}

TEST(ReviewService, AGrantedFlowServesOneLaunch) {
  Engine engine;
  ReviewService& review = engine.Get<ReviewService>();
  auto request = review.RequestReviewFlow();
  engine.StepFrames(2, kGameFrame);
  const ReviewInfo info = request->Info().value();
  auto first = review.LaunchReviewFlow(info);
  // Started before the first launch has finished, with the same info, which the first has already
  // used up.
  auto second = review.LaunchReviewFlow(info);
  engine.StepFrames(3, kGameFrame);
  EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(second->Error(), ReviewErrorCode::ErrorLaunchingFlow);
}

}  // namespace
}  // namespace garrison
