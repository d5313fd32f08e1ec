/*
 * Plays each seed in a child process of its own, with a limit on how many run at once, and turns
 * what the children print into tables and text. Balance drives it: StartChild launches a game,
 * waitpid tells which one ended, ReadRunOutput parses that game's output file, and the results,
 * sorted by seed, go to the CSV, the chart and the report. Wins reach the parent only as printed
 * lines, so what Run prints and what is parsed here must stay in step.
 */
#include "balance_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "run_command.h"

// POSIX leaves this declaration to the program. It must stay outside the namespaces to name the C
// library's variable, which hands the children this process's environment.
extern char** environ;

namespace garrison::app {
namespace {

namespace fs = std::filesystem;

// The whole text must be digits: from_chars takes no sign or leading space for an unsigned type,
// reports a value beyond 64 bits as an error, and stops early at a stray character, which the
// comparison with end catches ("12x" stops at the x).
bool ReadUnsigned(std::string_view text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

// Follows Linux's link to the running executable; an empty string means it could not be read,
// which Balance turns into an error message.
std::string OwnProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// A file that cannot be opened gives an empty string, which ReadRunOutput turns into a result
// without wins.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One `garrison run` child with its output going to a file.
struct Child {
  std::uint64_t seed = 0;
  // The key by which Balance matches what waitpid returns to a seed.
  pid_t pid = -1;
  fs::path output;
};

bool StartChild(const BalanceOptions& options, const std::string& program, const fs::path& folder,
                std::uint64_t seed, Child& child) {
  child.seed = seed;
  child.output = folder / ("seed-" + std::to_string(seed) + ".out");
  // Each game starts from a fresh save of its own, so no seed sees another's progress.
  const std::string save = (folder / ("seed-" + std::to_string(seed) + ".sqlite")).string();
  char minutes[32];
  std::snprintf(minutes, sizeof minutes, "%.4f", options.minutes);
  // Even with --quiet, Run prints its win lines and the realtime_factor line, which are the ones
  // ReadRunOutput looks for.
  std::vector<std::string> arguments = {
      program, "run", "--seed", std::to_string(seed), "--minutes", minutes, "--quiet", "--save", save};
  if (!options.data_directory.empty()) {
    arguments.push_back("--content");
    arguments.push_back(options.data_directory);
  }
  // These pointers borrow the strings' own buffers, so arguments must not change from here until
  // posix_spawn returns. The list must end with a null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, child.output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child's messages are dropped, so a failed game shows in the parent only through its exit
  // status.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The program is taken as a path, with no search through PATH. The call returns an error number
  // instead of setting errno, and 0 means the child was started.
  const int failed = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0;
}

double WinMinutes(const BaseWon& win) {
  return win.game_seconds / 60.0;
}

}  // namespace

// Works on local copies and assigns both outputs only at the end, which is how they stay untouched
// on failure. "1-20" gives 1 and 20, and "7" gives 7 and 7. "-5" and "5-" fail on their empty
// half, "1-2-3" fails because "2-3" is not a number, and "20-1" fails because the range runs
// backwards.
bool ParseSeedRange(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
  const std::size_t dash = text.find('-');
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (dash == std::string::npos) {
    if (!ReadUnsigned(text, a)) return false;
    b = a;
  } else if (!ReadUnsigned(std::string_view(text).substr(0, dash), a) ||
             !ReadUnsigned(std::string_view(text).substr(dash + 1), b) || b < a) {
    return false;
  }
  first = a;
  last = b;
  return true;
}

// Tries each line as a win and as the speed line, and passes over lines that are neither. The
// finished flag stays false here, since only the caller knows the exit status.
SeedResult ReadRunOutput(std::uint64_t seed, const std::string& output) {
  SeedResult result;
  result.seed = seed;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (auto win = ParseWinLine(line)) result.wins.push_back(*win);
    double factor = 0.0;
    if (std::sscanf(line.c_str(), "realtime_factor %lf", &factor) == 1) result.realtime_factor = factor;
  }
  return result;
}

// Writes one row per win, so a seed that won nothing has no row.
std::string BalanceCsv(const std::vector<SeedResult>& results) {
  std::string csv = "seed,base,game_seconds_to_win,seconds_in_base,money_at_win,deaths\n";
  char row[160];
  for (const SeedResult& result : results) {
    for (const BaseWon& win : result.wins) {
      std::snprintf(row, sizeof row, "%llu,%d,%.1f,%.1f,%d,%d\n",
                    static_cast<unsigned long long>(result.seed), win.base_level, win.game_seconds,
                    win.seconds_in_base, win.money, win.deaths);
      csv += row;
    }
  }
  return csv;
}

std::string BalanceSvg(const std::vector<SeedResult>& results) {
  constexpr double WIDTH = 640.0, HEIGHT = 400.0, LEFT = 60.0, BOTTOM = 40.0, TOP = 20.0, RIGHT = 20.0;
  // Starting at 1 base and 1 minute keeps the axes drawable, and the division in y_of away from
  // zero, when no seed won anything.
  int bases = 1;
  double longest = 1.0;
  for (const SeedResult& result : results) {
    for (const BaseWon& win : result.wins) {
      bases = std::max(bases, win.base_level);
      longest = std::max(longest, WinMinutes(win));
    }
  }
  // Spreads the bases evenly over the 560 units between the margins: with 3 bases they sit at 60,
  // 340 and 620. A lone base goes in the middle, as the formula would otherwise divide zero by
  // zero.
  const auto x_of = [&](int base) {
    return LEFT + (WIDTH - LEFT - RIGHT) * (bases == 1 ? 0.5 : (base - 1.0) / (bases - 1.0));
  };
  // SVG's y grows downwards, so more minutes means a smaller y: 0 minutes lies on the axis at 360
  // and the longest time at 20, the top margin.
  const auto y_of = [&](double minutes) {
    return HEIGHT - BOTTOM - (HEIGHT - BOTTOM - TOP) * minutes / longest;
  };
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << LEFT
      << "\" y=\"14\" font-size=\"12\">game minutes to win each base, one line per seed</text>\n"
      << "<line x1=\"" << LEFT << "\" y1=\"" << HEIGHT - BOTTOM << "\" x2=\"" << WIDTH - RIGHT << "\" y2=\""
      << HEIGHT - BOTTOM << "\" stroke=\"black\"/>\n"
      << "<line x1=\"" << LEFT << "\" y1=\"" << TOP << "\" x2=\"" << LEFT << "\" y2=\"" << HEIGHT - BOTTOM
      << "\" stroke=\"black\"/>\n";
  for (int base = 1; base <= bases; ++base) {
    svg << "<text x=\"" << x_of(base) << "\" y=\"" << HEIGHT - BOTTOM + 16
        << "\" font-size=\"11\" text-anchor=\"middle\">base " << base << "</text>\n";
  }
  // Five labels at quarters of the longest time: for 60 minutes they read 0.0, 15.0, 30.0, 45.0
  // and 60.0.
  for (int tick = 0; tick <= 4; ++tick) {
    const double minutes = longest * tick / 4.0;
    char label[32];
    std::snprintf(label, sizeof label, "%.1f", minutes);
    svg << "<text x=\"" << LEFT - 6 << "\" y=\"" << y_of(minutes) + 4
        << "\" font-size=\"11\" text-anchor=\"end\">" << label << "</text>\n";
  }
  for (std::size_t i = 0; i < results.size(); ++i) {
    const SeedResult& result = results[i];
    if (result.wins.empty()) continue;
    // Spaces the hues evenly around the colour wheel by position in the results: four seeds get 0,
    // 90, 180 and 270. A seed without wins is not drawn but still uses up its hue.
    const int hue = static_cast<int>((i * 360) / std::max<std::size_t>(results.size(), 1));
    svg << "<polyline fill=\"none\" stroke=\"hsl(" << hue << ",70%,45%)\" stroke-width=\"1.5\" points=\"";
    for (const BaseWon& win : result.wins) svg << x_of(win.base_level) << "," << y_of(WinMinutes(win)) << " ";
    svg << "\"><title>seed " << result.seed << "</title></polyline>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

// Compares the time spent inside each base, not the time since the start that the chart shows, so
// a slow early base does not count against later ones.
std::string Disagreement(const std::vector<SeedResult>& results) {
  // Per base: the fastest and slowest seed in it.
  struct Spread {
    // Start values beyond real times, so that the first win in a base sets both ends.
    double fastest = 1e300, slowest = -1.0;
    std::uint64_t fastest_seed = 0, slowest_seed = 0;
    std::set<std::uint64_t> winners;
  };
  std::map<int, Spread> spreads;
  for (const SeedResult& result : results) {
    for (const BaseWon& win : result.wins) {
      Spread& spread = spreads[win.base_level];
      spread.winners.insert(result.seed);
      if (win.seconds_in_base < spread.fastest) {
        spread.fastest = win.seconds_in_base;
        spread.fastest_seed = result.seed;
      }
      if (win.seconds_in_base > spread.slowest) {
        spread.slowest = win.seconds_in_base;
        spread.slowest_seed = result.seed;
      }
    }
  }
  if (spreads.empty()) return "no seed won a base, so there is nothing to compare\n";
  // The widest gap wins: with 300 to 420 s in base 1 and 600 to 900 s in base 2, the gaps are 120
  // and 300, so base 2 is reported as 10.0 and 15.0 minutes. On a tie the lower base stays, as the
  // map is in base order.
  auto widest = spreads.begin();
  for (auto it = spreads.begin(); it != spreads.end(); ++it) {
    if (it->second.slowest - it->second.fastest > widest->second.slowest - widest->second.fastest)
      widest = it;
  }
  char text[256];
  std::snprintf(text, sizeof text,
                "seeds disagree most on base %d: %.1f game minutes in it for seed %llu, %.1f for seed %llu\n",
                widest->first, widest->second.fastest / 60.0,
                static_cast<unsigned long long>(widest->second.fastest_seed), widest->second.slowest / 60.0,
                static_cast<unsigned long long>(widest->second.slowest_seed));
  std::string report = text;
  for (const auto& [base, spread] : spreads) {
    std::string missing;
    // Goes through all results, so seeds whose game failed to start or finish are listed too if
    // they have no win in this base.
    for (const SeedResult& result : results) {
      if (!spread.winners.contains(result.seed)) missing += " " + std::to_string(result.seed);
    }
    if (!missing.empty())
      report += "base " + std::to_string(base) + " was not won by seed(s)" + missing + "\n";
  }
  return report;
}

int Balance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
  const std::string program = options.program.empty() ? OwnProgram() : options.program;
  if (program.empty()) {
    err << "garrison: balance cannot find its own program to start the games\n";
    return EXIT_BAD_SETUP;
  }
  std::error_code ec;
  fs::create_directories(options.out_directory, ec);
  // The process id keeps the saves and outputs of two balance commands running at once apart.
  const fs::path scratch = fs::temp_directory_path(ec) / ("garrison-balance-" + std::to_string(getpid()));
  fs::create_directories(scratch, ec);
  if (ec) {
    err << "garrison: balance cannot make its scratch folder " << scratch << ": " << ec.message() << "\n";
    return EXIT_BAD_SETUP;
  }
  // hardware_concurrency may return 0 when the count is unknown; at least one job is needed for
  // the loop below to start anything.
  const int jobs =
      options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  out << "garrison: balance of seeds " << options.first_seed << " to " << options.last_seed << ", "
      << options.minutes << " game minutes each, " << jobs << " at a time\n";
  out.flush();

  std::vector<SeedResult> results;
  std::vector<Child> running;
  std::uint64_t next = options.first_seed;
  bool done_starting = false;
  // Fills the free slots, then waits for one game to end, and repeats. With seeds 1 to 5 and 2
  // jobs, games 1 and 2 start together and seed 3 starts as soon as either ends.
  while (!done_starting || !running.empty()) {
    while (!done_starting && static_cast<int>(running.size()) < jobs) {
      Child child;
      if (!StartChild(options, program, scratch, next, child)) {
        err << "garrison: cannot start the game of seed " << next << " (" << program << ")\n";
        // A seed that could not start is kept as an unfinished result, so it still appears in the
        // report and makes the exit code a failure. It takes no slot.
        results.push_back({next, false, 0.0, {}});
      } else {
        running.push_back(child);
      }
      // Tested before the increment, because the last seed may be 2^64 - 1, where next wraps to 0
      // and a "next <= last" loop would never end. This relies on first_seed not being above
      // last_seed, which ParseSeedRange ensures.
      done_starting = next == options.last_seed;
      ++next;
    }
    // When the last starts failed there is no child left to wait for.
    if (running.empty()) break;
    int status = 0;
    const pid_t ended = waitpid(-1, &status, 0);
    if (ended < 0) break;
    const auto it =
        std::find_if(running.begin(), running.end(), [ended](const Child& c) { return c.pid == ended; });
    // waitpid(-1) reports any child of this process, so one not started here is passed over.
    if (it == running.end()) continue;
    // The child has exited by now, so its output file is complete.
    SeedResult result = ReadRunOutput(it->seed, ReadFile(it->output));
    // A game killed by a signal or ending with another exit code counts as unfinished, but the
    // wins it printed are kept.
    result.finished = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_OK;
    if (!result.finished) err << "garrison: the game of seed " << it->seed << " did not finish\n";
    results.push_back(std::move(result));
    running.erase(it);
  }
  fs::remove_all(scratch, ec);
  // Games end in any order; sorting makes the rows, the line colours and the report follow the
  // seeds rather than the timing.
  std::sort(results.begin(), results.end(),
            [](const SeedResult& a, const SeedResult& b) { return a.seed < b.seed; });

  const fs::path csv = fs::path(options.out_directory) / "balance.csv";
  const fs::path svg = fs::path(options.out_directory) / "balance.svg";
  std::ofstream(csv) << BalanceCsv(results);
  std::ofstream(svg) << BalanceSvg(results);
  for (const SeedResult& result : results) {
    out << "seed " << result.seed << ": " << result.wins.size() << " base(s) won";
    for (const BaseWon& win : result.wins) {
      char text[48];
      std::snprintf(text, sizeof text, ", base %d at %.1f min", win.base_level, WinMinutes(win));
      out << text;
    }
    char factor[48];
    std::snprintf(factor, sizeof factor, "; realtime_factor %.0f", result.realtime_factor);
    out << factor << (result.finished ? "" : " (did not finish)") << "\n";
  }
  out << Disagreement(results) << "wrote " << csv.string() << " and " << svg.string() << "\n";
  const bool all_finished =
      std::all_of(results.begin(), results.end(), [](const SeedResult& r) { return r.finished; });
  // The files and the report are written even when some games failed; the exit code is what tells
  // a script that the data is incomplete.
  return all_finished ? EXIT_OK : EXIT_BAD_SETUP;
}

}  // namespace garrison::app
