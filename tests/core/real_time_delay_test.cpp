#include "core/real_time_delay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison::core {
namespace {

TEST(RealTimeDelaysTest, RunsWhenDueInScheduleOrderWhateverTheTimeScale) {
  Engine engine;
  engine.SetTimeScale(0.0f);
  RealTimeDelays& delays = engine.Get<RealTimeDelays>();
  std::vector<std::string> log;
  delays.Schedule(0.25f, [&] { log.push_back("late"); });
  delays.Schedule(0.125f, [&] { log.push_back("early"); });
  delays.Schedule(0.25f, [&] { log.push_back("late too"); });
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "late too"}));
  EXPECT_EQ(delays.PendingCount(), 0u);
}

// A call that falls due in the same frame as the one cancelling it must not run: cancelling is
// how an owner says "not any more", whichever of the two happens to be scheduled first.
TEST(RealTimeDelaysTest, CancelledByACallOfTheSameFrameDoesNotRun) {
  Engine engine;
  RealTimeDelays& delays = engine.Get<RealTimeDelays>();
  std::vector<std::string> log;
  std::uint64_t victim = 0;
  delays.Schedule(0.125f, [&] {
    log.push_back("canceller");
    delays.Cancel(victim);
    delays.Schedule(0.0f, [&] { log.push_back("scheduled while running"); });
  });
  victim = delays.Schedule(0.125f, [&] { log.push_back("victim"); });
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"canceller"}));
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"canceller", "scheduled while running"}))
      << "a call scheduled while the due ones run waits for the next frame";
}

}  // namespace
}  // namespace garrison::core
