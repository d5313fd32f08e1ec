#pragma once
// `garrison balance`: plays many seeded autopilot games side by side, one `garrison run` process per
// seed on every core, and writes what they show about the game's balance: a CSV of the bases won
// (seed, base, game time to win it, money at the win, deaths in that base), an SVG chart of the time to each
// base across seeds, and a line on where the seeds disagree most.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "run_tally.h"

namespace garrison::app {

struct BalanceOptions {
  std::uint64_t first_seed = 1;
  std::uint64_t last_seed = 20;
  double minutes = 150.0;
  int jobs = 0;                     // 0: one per core
  std::string out_directory = ".";  // where balance.csv and balance.svg go
  std::string data_directory;       // empty: the game's own content
  std::string program;              // the garrison executable; empty: this process's own
};

// "7" or "1-20"; false (and the values untouched) for anything else.
bool ParseSeedRange(const std::string& text, std::uint64_t& first, std::uint64_t& last);

struct SeedResult {
  std::uint64_t seed = 0;
  bool finished = false;  // the run ended with exit 0
  double realtime_factor = 0.0;
  std::vector<BaseWon> wins;
};

// Reads the output of one `garrison run`.
SeedResult ReadRunOutput(std::uint64_t seed, const std::string& output);

std::string BalanceCsv(const std::vector<SeedResult>& results);
std::string BalanceSvg(const std::vector<SeedResult>& results);
// Where the seeds disagree most: the base whose time in it varies most between seeds, and the
// seeds that did not win a base the others won.
std::string Disagreement(const std::vector<SeedResult>& results);

int Balance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison::app
