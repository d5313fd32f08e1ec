/*
 * Pins down when a timer fed with frame deltas fires, and that the shared development log records
 * lines where it is enabled and stays empty elsewhere.
 */
#include "platform/frame_timer.h"

#include <gtest/gtest.h>

#include "platform/dev_log.h"

namespace garrison {
namespace {

TEST(FrameTimer, FiresOnReachingTheIntervalAndDropsTheOvershoot) {
  FrameTimer timer{.interval = 0.5f};
  // The sums run 0.2, 0.4, 0.6 and fire; from 0 again they run 0.2, 0.4, 0.5. Carrying the 0.1
  // over would fire on the fifth frame.
  const float deltas[] = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.1f};
  const bool fires[] = {false, false, true, false, false, true};  // 0.6 fires and restarts at 0, not 0.1
  for (int i = 0; i < 6; ++i) EXPECT_EQ(timer.Advance(deltas[i]), fires[i]) << "frame " << i;
  FrameTimer exact{.interval = 0.25f};
  EXPECT_TRUE(exact.Advance(0.25f)) << "reaching the interval exactly is enough";
}

TEST(DevLog, RecordsLinesInDevelopmentBuilds) {
  DevLog::Clear();
  DevLog::Warning("Nothing to spawn");
  if constexpr (DevLog::Enabled()) {
    ASSERT_EQ(DevLog::Lines().size(), 1u);
    EXPECT_EQ(DevLog::Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(DevLog::Contains("Nothing to spawn"));
  } else {
    EXPECT_TRUE(DevLog::Lines().empty());
  }
  DevLog::Clear();
}

}  // namespace
}  // namespace garrison
