/*
 * Parses the arguments of the two viewer subcommands and runs the chosen one. RunViewerCommand
 * binds each option to a field of a ViewOptions or SnapshotOptions, and the parse checks the texts
 * with the validators here before the fields are used. Bad arguments therefore end the command
 * before any game is started. Option defaults are the initial values of those structs.
 */
#include "viewer/viewer_commands.h"

// CLI11's inline string handling trips GCC's -Wnull-dereference analysis (a false positive inside
// libstdc++); the rest of the viewer keeps the warning.
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#include <charconv>

#include "run_command.h"
#include "viewer/snapshot_command.h"
#include "viewer/viewer_window.h"

namespace garrison::viewer {
namespace {

// The whole text must be the number: "12x" or a seed of 2^64 is refused, not cut short.
template <class T>
bool ReadWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  // from_chars skips no leading spaces and takes no plus sign, and it takes a minus only for
  // signed types, so a seed of "-1" is refused.
  const auto [stop, problem] = std::from_chars(text.data(), end, value);
  return !text.empty() && problem == std::errc() && stop == end;
}

// Builds a check that only judges the text; CLI11 converts it for the field by itself. An empty
// result means accepted. With limits of 16 and 8192, "10" is answered by "expected PIXELS from 16
// to 8192, found '10'". The check keeps the pointer `what`, so pass a string literal.
template <class T>
CLI::Validator WholeNumber(const char* what, T low, T high) {
  return CLI::Validator(
      [what, low, high](std::string& text) -> std::string {
        T value{};
        if (!ReadWhole(text, value) || value < low || value > high) {
          return std::string("expected ") + what + " from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", found '" + text + "'";
        }
        return {};
      },
      what);
}

CLI::Validator Minutes() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0.0;
        // Written as a negated comparison because from_chars also reads "nan", which fails every
        // comparison and would slip past a plain "value < 0".
        if (!ReadWhole(text, value) || !(value >= 0.0) || value > app::MAX_MINUTES) {
          return "expected a number of minutes from 0 to " + std::to_string(app::MAX_MINUTES) + ", found '" +
                 text + "'";
        }
        return {};
      },
      "MINUTES");
}

// The options keep references to the session's fields, so the session must outlive the parse.
// --save is added by each subcommand itself, since its default differs between them.
void AddSessionOptions(CLI::App& command, SessionOptions& session) {
  command.add_option("--seed", session.seed, "Seed of the game's random numbers")
      ->check(WholeNumber<std::uint64_t>("SEED", 0, UINT64_MAX));
  command.add_option("--remote-config", session.remote_config_file, "Remote configuration JSON file")
      ->check(CLI::ExistingFile);
  command
      .add_option("--content", session.data_directory, "Folder of the data files (default: the game's own)")
      ->check(CLI::ExistingDirectory);
}

}  // namespace

// These names must match the subcommands added in RunViewerCommand.
bool IsViewerCommand(const std::string& name) {
  return name == "view" || name == "snapshot";
}

int RunViewerCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app{"Garrison: the idle-defence game, in a window or a picture.", "garrison"};
  // Exactly one subcommand is required, which is why anything other than `view` can be taken as
  // `snapshot` at the end.
  app.require_subcommand(1);

  ViewOptions view;
  CLI::App* view_command = app.add_subcommand("view", "Play the game in a window, with a debug panel");
  AddSessionOptions(*view_command, view.session);
  view_command->add_option("--save", view.session.save_file, "Save file (default: the user's data folder)");
  view_command->add_flag("--autopilot", view.autopilot, "Let the autopilot play");
  view_command->add_option("--height", view.game_height, "Height of the game's picture in window pixels")
      ->check(WholeNumber<int>("PIXELS", 200, 4000));
  view_command->add_option("--exit-after", view.exit_after, "Close by itself after this many drawn frames")
      ->check(WholeNumber<std::int64_t>("FRAMES", 1, app::MAX_FRAMES));

  SnapshotOptions snapshot;
  CLI::App* snapshot_command =
      app.add_subcommand("snapshot", "Play headless for a while, then write a PNG picture of the game");
  AddSessionOptions(*snapshot_command, snapshot.session);
  auto* minutes =
      snapshot_command->add_option("--minutes", snapshot.minutes, "Simulated minutes to play first")
          ->check(Minutes());
  auto* frames =
      snapshot_command->add_option("--frames", snapshot.frames, "Frames of 1/60 s to play first instead")
          ->check(WholeNumber<std::int64_t>("FRAMES", 0, app::MAX_FRAMES));
  // Giving both is a parse error. With neither, both stay 0 and the picture shows the start.
  minutes->excludes(frames);
  snapshot_command->add_option("--out", snapshot.out_file, "The PNG file to write")->required();
  snapshot_command->add_option("--width", snapshot.width, "Picture width in pixels (the height follows)")
      ->check(WholeNumber<int>("PIXELS", 16, 8192));
  snapshot_command->add_option("--save", snapshot.session.save_file,
                               "Play from this save file (default: a fresh game)");

  try {
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 reads them last first
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // A request for help arrives as a ParseError as well, with exit code 0. CLI11 prints the text
    // in either case, and any other code is turned into the command's own code for bad arguments.
    return app.exit(error, out, err) == 0 ? app::EXIT_OK : app::EXIT_BAD_ARGUMENTS;
  }
  if (*view_command) return View(view, out, err);
  return Snapshot(snapshot, out, err);
}

}  // namespace garrison::viewer
