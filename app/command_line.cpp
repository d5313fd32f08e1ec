#include "command_line.h"

// CLI11's inline string handling trips GCC's -Wnull-dereference analysis (a false positive inside
// libstdc++); the rest of the game keeps the warning.
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#include <charconv>

#include "platform/input_file.h"
#include "run_command.h"
#ifdef GARRISON_HAS_VIEWER
#include "viewer/viewer_commands.h"
#endif

namespace garrison::app {
namespace {

// A number from the command line, or false when the whole text is not one of that type (out of
// range included: a seed of 2^64 must not quietly become 2^64 - 1).
template <class T>
bool ReadNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

CLI::Validator MinutesValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0.0;
        // Below half a frame a run would play nothing at all.
        if (!ReadNumber(text, value) || !(value > 0.0) || value > MAX_MINUTES || FramesOfMinutes(value) < 1) {
          return "expected a number of minutes above 0 (at least one frame, 1/3600 minute) and at most " +
                 std::to_string(MAX_MINUTES) + ", found '" + text + "'";
        }
        return {};
      },
      "MINUTES");
}

CLI::Validator FramesValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long long value = 0;
        if (!ReadNumber(text, value) || value <= 0 || value > MAX_FRAMES) {
          return "expected a whole number of frames from 1 to " + std::to_string(MAX_FRAMES) + ", found '" +
                 text + "'";
        }
        return {};
      },
      "FRAMES");
}

CLI::Validator SeedValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        unsigned long long value = 0;
        if (text.starts_with('-') || !ReadNumber(text, value)) {
          return "expected a whole number from 0 to 18446744073709551615, found '" + text + "'";
        }
        return {};
      },
      "SEED");
}

// A path option's value. An empty one would quietly mean the default file (`reset --save "$UNSET"`
// deleting the real save), and one that starts with '-' is an option swallowed as the value
// (`--save --quiet`).
CLI::Validator PathValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "expected a path, found an empty value";
        if (text.starts_with('-')) {
          return "expected a path, found '" + text + "', which looks like an option (write ./" + text +
                 " for a file of that name)";
        }
        return {};
      },
      "PATH");
}

// A file the command reads whole: it must be a regular file of sensible size (a device or a
// FIFO would be read for ever).
CLI::Validator InputFileValidator() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        const std::string problem = InputFileProblem(path);
        return problem.empty() ? std::string() : "File " + problem + ": " + path;
      },
      "FILE");
}

#ifdef GARRISON_HAS_VIEWER
constexpr const char* COMMANDS = "run, reset, balance, view or snapshot";
#else
constexpr const char* COMMANDS = "run, reset or balance";
#endif

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err) {
  ParsedCommandLine parsed;
  parsed.exit_code = EXIT_BAD_ARGUMENTS;
  // CLI11 answers a missing or misspelt command with "A subcommand is required"; say what exists.
  if (arguments.empty()) {
    err << "garrison: expected a command: " << COMMANDS << " (see garrison --help)\n";
    return parsed;
  }
  const std::string& first = arguments.front();
  if (!first.starts_with('-') && first != "run" && first != "reset" && first != "balance") {
    err << "garrison: unknown command '" << first << "': expected " << COMMANDS << " (see garrison --help)\n";
    return parsed;
  }

  CLI::App app{"Garrison: the idle-defence game, headless.", "garrison"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Print the help of every subcommand");

  RunOptions& run = parsed.run;
  CLI::App* run_command =
      app.add_subcommand("run", "Boot the game and play it headless at a fixed frame time of 1/60 s");
  run_command->add_option("--seed", run.seed, "Seed of the game's random numbers")
      ->check(SeedValidator())
      ->capture_default_str();
  auto* minutes = run_command->add_option("--minutes", run.minutes, "Simulated minutes to play (default 3)")
                      ->check(MinutesValidator());
  auto* frames =
      run_command->add_option("--frames", run.frames, "Frames of 1/60 s to play instead of minutes")
          ->check(FramesValidator());
  minutes->excludes(frames);
  run_command->add_option("--save", run.save_file, "Save file (default: the user's data folder)")
      ->check(PathValidator());
  run_command->add_option("--remote-config", run.remote_config_file, "Remote configuration JSON file")
      ->check(PathValidator() & InputFileValidator());
  run_command
      ->add_option("--analytics-log", run.analytics_log_file,
                   "Write analytics events to this JSON-lines file")
      ->check(PathValidator());
  run_command
      ->add_option("--content", run.data_directory, "Folder of the data files (default: the game's own)")
      ->check(PathValidator() & CLI::ExistingDirectory);
  run_command
      ->add_option("--build-settings", run.build_settings_file,
                   "Build settings JSON file (default: the game's own)")
      ->check(PathValidator() & InputFileValidator());
  run_command->add_flag("--realtime", run.realtime,
                        "Pace the frames in real time instead of as fast as possible");
  run_command->add_flag("--quiet", run.quiet, "Print only the summary");
  run_command->add_flag("--idle", run.idle, "Play without the autopilot: no one touches the controls");

  CLI::App* reset_command =
      app.add_subcommand("reset", "Delete the save, so that the next run starts a fresh game");
  reset_command->add_option("--save", parsed.reset.save_file, "Save file (default: the user's data folder)")
      ->check(PathValidator());

  BalanceOptions& balance = parsed.balance;
  std::string seeds = "1-20";
  CLI::App* balance_command = app.add_subcommand(
      "balance", "Play seeded autopilot games in parallel and write what they show of the balance");
  balance_command->add_option("--seeds", seeds, "Seeds to play: one number or a range such as 1-20")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            std::uint64_t from = 0, to = 0;
            return ParseSeedRange(text, from, to)
                       ? std::string()
                       : "expected a seed or a range of seeds such as 1-20 (first not above last), found '" +
                             text + "'";
          },
          "SEEDS"))
      ->capture_default_str();
  balance_command->add_option("--minutes", balance.minutes, "Game minutes each seed plays (default 150)")
      ->check(MinutesValidator());
  balance_command->add_option("--jobs", balance.jobs, "Games at a time (default: one per core)")
      ->check(CLI::Range(1, 1024));
  balance_command
      ->add_option("--out", balance.out_directory, "Folder for balance.csv and balance.svg (default .)")
      ->check(PathValidator());
  balance_command
      ->add_option("--content", balance.data_directory, "Folder of the data files (default: the game's own)")
      ->check(PathValidator() & CLI::ExistingDirectory);

  try {
    // CLI11 takes a vector of arguments last one first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // Help is exit 0; every malformed argument is the one "bad arguments" code, whatever CLI11
    // calls the fault, so that scripts need to know a single number.
    parsed.exit_code = app.exit(error, out, err) == 0 ? EXIT_OK : EXIT_BAD_ARGUMENTS;
    return parsed;
  }
  if (*run_command) parsed.command = ParsedCommandLine::Command::Run;
  if (*reset_command) parsed.command = ParsedCommandLine::Command::Reset;
  if (*balance_command) {
    parsed.command = ParsedCommandLine::Command::Balance;
    ParseSeedRange(seeds, balance.first_seed, balance.last_seed);
  }
  return parsed;
}

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
#ifdef GARRISON_HAS_VIEWER
  // The window and the pictures have their own options; the viewer reads them.
  if (!arguments.empty() && viewer::IsViewerCommand(arguments.front()))
    return viewer::RunViewerCommand(arguments, out, err);
#endif
  const ParsedCommandLine parsed = ParseCommandLine(arguments, out, err);
  switch (parsed.command) {
    case ParsedCommandLine::Command::Run:
      return Run(parsed.run, out, err);
    case ParsedCommandLine::Command::Reset:
      return Reset(parsed.reset, out, err);
    case ParsedCommandLine::Command::Balance:
      return Balance(parsed.balance, out, err);
    case ParsedCommandLine::Command::None:
      break;
  }
  return parsed.exit_code;
}

}  // namespace garrison::app
