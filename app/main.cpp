// The garrison command: plays the game headless (`run`) and clears the save (`reset`).
// CLI11's inline string handling trips GCC's -Wnull-dereference analysis (a false positive inside
// libstdc++); the rest of the game keeps the warning.
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "run_command.h"

namespace {

// Whole numbers and minutes above 0, with a message that says what was expected.
const CLI::Validator kPositiveNumber(
    [](std::string& text) -> std::string {
      double value = 0.0;
      if (!CLI::detail::lexical_cast(text, value) || !(value > 0.0)) {
        return "expected a number above 0, found '" + text + "'";
      }
      return {};
    },
    "NUMBER > 0");

const CLI::Validator kPositiveWholeNumber(
    [](std::string& text) -> std::string {
      long long value = 0;
      if (!CLI::detail::lexical_cast(text, value) || value <= 0) {
        return "expected a whole number above 0, found '" + text + "'";
      }
      return {};
    },
    "WHOLE NUMBER > 0");

const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      unsigned long long value = 0;
      if (text.empty() || text[0] == '-' || !CLI::detail::lexical_cast(text, value)) {
        return "expected a whole number from 0 to 18446744073709551615, found '" + text + "'";
      }
      return {};
    },
    "SEED");

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Garrison: the idle-defence game, headless."};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Print the help of every subcommand");

  garrison::app::RunOptions run;
  CLI::App* run_command = app.add_subcommand("run", "Boot the game and play it headless at a fixed frame time of 1/60 s");
  run_command->add_option("--seed", run.seed, "Seed of the game's random numbers")
      ->check(kSeed)
      ->capture_default_str();
  auto* minutes = run_command->add_option("--minutes", run.minutes, "Simulated minutes to play (default 3)")
                      ->check(kPositiveNumber);
  auto* frames = run_command->add_option("--frames", run.frames, "Frames to play instead of minutes")
                     ->check(kPositiveWholeNumber);
  minutes->excludes(frames);
  run_command->add_option("--save", run.save_file, "Save file (default: the user's data folder)");
  run_command->add_option("--remote-config", run.remote_config_file, "Remote configuration JSON file")
      ->check(CLI::ExistingFile);
  run_command->add_option("--analytics-log", run.analytics_log_file, "Write analytics events to this JSON-lines file");
  run_command->add_option("--content", run.data_directory, "Folder of the data files (default: the game's own)")
      ->check(CLI::ExistingDirectory);
  run_command->add_option("--build-settings", run.build_settings_file,
                          "Build settings JSON file (default: the game's own)")
      ->check(CLI::ExistingFile);
  run_command->add_flag("--realtime", run.realtime, "Pace the frames in real time instead of as fast as possible");
  run_command->add_flag("--quiet", run.quiet, "Print only the summary");

  garrison::app::ResetOptions reset;
  CLI::App* reset_command = app.add_subcommand("reset", "Delete the save, so that the next run starts a fresh game");
  reset_command->add_option("--save", reset.save_file, "Save file (default: the user's data folder)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  if (*run_command) return garrison::app::Run(run);
  if (*reset_command) return garrison::app::Reset(reset);
  return 1;
}
