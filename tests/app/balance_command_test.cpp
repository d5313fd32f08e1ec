// The balance report: seed ranges, reading back what `garrison run` prints, and the summary of
// where seeds disagree.
#include "balance_command.h"

#include <gtest/gtest.h>

namespace garrison::app {
namespace {

TEST(BalanceSeeds, RangesAreReadOrRefused) {
  struct Case {
    const char* text;
    bool ok;
    std::uint64_t first, last;
  };
  const Case cases[] = {
      {"7", true, 7, 7},     {"1-20", true, 1, 20}, {"3-3", true, 3, 3},
      {"20-1", false, 0, 0}, {"", false, 0, 0},     {"-5", false, 0, 0},
      {"1-", false, 0, 0},   {"a-b", false, 0, 0},  {"1-2-3", false, 0, 0},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a refusal that writes a partly read range shows up: for "1-" a leaked
    // 1 would fail the check below. The zeros in the refused rows are not compared.
    std::uint64_t first = 99, last = 99;
    EXPECT_EQ(ParseSeedRange(c.text, first, last), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(first, c.first) << c.text;
      EXPECT_EQ(last, c.last) << c.text;
    } else {
      EXPECT_EQ(first, 99u) << c.text << ": left untouched";
    }
  }
}

TEST(BalanceReport, ReadsTheWinLinesARunPrints) {
  const std::string output =
      "garrison: seed 4, save x, 100 frames\n"
      "summary: 600.0 simulated s in 1.000 wall s (600x real time)\n"
      "won base 1 after 540.5 game s (540.5 s in the base), money 35, deaths 1\n"
      "won base 2 after 1200.0 game s (659.5 s in the base), money 0, deaths 1\n"
      "realtime_factor 612.5\n";
  // The text holds two speeds, 600x in the summary and 612.5 on a line of its own; the result must
  // take the second.
  const SeedResult result = ReadRunOutput(4, output);
  // Stops here if a win line was not read, because the checks below index wins[1].
  ASSERT_EQ(result.wins.size(), 2u);
  EXPECT_EQ(result.wins[1].base_level, 2);
  EXPECT_DOUBLE_EQ(result.wins[1].game_seconds, 1200.0);
  EXPECT_DOUBLE_EQ(result.wins[1].seconds_in_base, 659.5);
  EXPECT_EQ(result.wins[0].money, 35);
  EXPECT_EQ(result.wins[0].deaths, 1);
  EXPECT_DOUBLE_EQ(result.realtime_factor, 612.5);
  EXPECT_EQ(BalanceCsv({result}),
            "seed,base,game_seconds_to_win,seconds_in_base,money_at_win,deaths\n"
            "4,1,540.5,540.5,35,1\n"
            "4,2,1200.0,659.5,0,1\n");
}

TEST(BalanceReport, NamesTheBaseWhereSeedsDifferMostAndTheSeedsThatMissedABase) {
  // Base 1 took 600, 660 and 630 s, a spread of one minute; base 2 took 600 and 1800 s, a spread
  // of twenty. The report compares time spent in the base: the win times of 1200 and 2460 s would
  // read as 20.0 and 41.0 minutes.
  const std::vector<SeedResult> results = {
      {1, true, 0.0, {{1, 600, 600, 0, 0}, {2, 1200, 600, 0, 0}}},
      {2, true, 0.0, {{1, 660, 660, 0, 0}, {2, 2460, 1800, 0, 0}}},
      {3, true, 0.0, {{1, 630, 630, 0, 0}}},
  };
  const std::string report = Disagreement(results);
  EXPECT_NE(report.find("disagree most on base 2: 10.0 game minutes in it for seed 1, 30.0 for seed 2"),
            std::string::npos)
      << report;
  // Seed 3 has no win for base 2. It must be named here and not counted as zero minutes, which
  // would make it the fastest seed in the line checked above.
  EXPECT_NE(report.find("base 2 was not won by seed(s) 3"), std::string::npos) << report;
  EXPECT_EQ(report.find("base 1 was not won"), std::string::npos) << report;
  const std::string svg = BalanceSvg(results);
  EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n') > 0, true);
  EXPECT_EQ(svg.find("<polyline") != std::string::npos, true);
  // A seed that stopped after one base still gets its place in the chart.
  EXPECT_NE(svg.find("<title>seed 3</title>"), std::string::npos);
  EXPECT_EQ(Disagreement({{9, true, 0.0, {}}}), "no seed won a base, so there is nothing to compare\n");
}

}  // namespace
}  // namespace garrison::app
