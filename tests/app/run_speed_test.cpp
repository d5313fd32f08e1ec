/*
 * Checks how a run's speed and memory are recorded per game minute and summarised. Each test calls
 * MinutePlayed once per minute, in order, with the wall seconds since the start, the base level
 * and the peak memory; the minute number is the count of calls, and a minute's cost is the
 * difference from the call before. SummaryLines turns the record into text, given the peak at the
 * end.
 */
#include "run_speed.h"

#include <gtest/gtest.h>

#include "balance_command.h"

namespace garrison::app {
namespace {

TEST(RunSpeed, TheSlowestMinuteIsTheBusiestMomentWithItsBase) {
  RunSpeed speed;
  EXPECT_FALSE(speed.Slowest()) << "nothing played yet";
  // Wall seconds at the end of each game minute: the third minute took 0.5 s, the others 0.1 s.
  const double walls[] = {0.1, 0.2, 0.7, 0.8};
  const int levels[] = {1, 1, 1, 2};
  for (int i = 0; i < 4; ++i) speed.MinutePlayed(walls[i], levels[i], 20.0);
  ASSERT_TRUE(speed.Slowest());
  EXPECT_EQ(speed.Slowest()->minute, 3);
  EXPECT_EQ(speed.Slowest()->base_level, 1);
  EXPECT_NEAR(speed.Slowest()->realtime_factor, 120.0, 1e-6) << "60 game seconds in 0.5 wall seconds";
  ASSERT_EQ(speed.SlowestPerBase().size(), 2u);
  EXPECT_EQ(speed.SlowestPerBase().at(1).minute, 3);
  EXPECT_NEAR(speed.SlowestPerBase().at(2).realtime_factor, 600.0, 1e-6);
  EXPECT_EQ(speed.SummaryLines(20.0),
            "realtime_factor_slowest_minute 120.0 (game minute 3, base level 1)\n"
            "realtime_factor_slowest_minute_base_1 120.0 (game minute 3)\n"
            "realtime_factor_slowest_minute_base_2 600.0 (game minute 4)\n")
      << "no memory line before ten minutes";
}

TEST(RunSpeed, MemoryGrowthIsThePeakNowOverThePeakAfterTenMinutes) {
  RunSpeed speed;
  // Minute 10 records 20.0 MB, so growth is 30 / 20 = 1.50; the later peaks of 21 and 22 do not
  // replace it.
  for (int minute = 1; minute <= 12; ++minute) speed.MinutePlayed(minute * 0.1, 1, 10.0 + minute);
  ASSERT_TRUE(speed.PeakMegabytesAtTenMinutes());
  EXPECT_DOUBLE_EQ(*speed.PeakMegabytesAtTenMinutes(), 20.0);
  const std::string lines = speed.SummaryLines(30.0);
  EXPECT_NE(lines.find("memory_growth 1.50 (peak 30.0 MB now, 20.0 MB after 10 game minutes)\n"),
            std::string::npos)
      << lines;
}

TEST(RunSpeed, AMinuteTooFastToTimeIsNoCandidateForTheSlowest) {
  RunSpeed speed;
  speed.MinutePlayed(0.0, 1, 10.0);
  EXPECT_FALSE(speed.Slowest()) << "no division by a zero wall time";
  // The untimed minute still counts, so this one is minute 2.
  speed.MinutePlayed(0.2, 1, 10.0);
  ASSERT_TRUE(speed.Slowest());
  EXPECT_EQ(speed.Slowest()->minute, 2);
}

TEST(RunSpeed, BalanceStillReadsTheWholeRunsFactor) {
  RunSpeed speed;
  speed.MinutePlayed(0.5, 1, 10.0);
  // The appended lines begin with the same word and hold 120.0, so the reader must match the whole
  // name.
  const std::string output = "realtime_factor 612.5\n" + speed.SummaryLines(10.0);
  EXPECT_DOUBLE_EQ(ReadRunOutput(1, output).realtime_factor, 612.5)
      << "the slowest minute's line is not the run's factor";
}

}  // namespace
}  // namespace garrison::app
