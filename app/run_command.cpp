#include "run_command.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "autopilot/autopilot.h"
#include "host/service_setup.h"
#include "host/service_warning.h"
#include "platform/analytics_log.h"
#include "platform/dev_log.h"
#include "platform/save_store.h"
#include "progression/base_progression.h"
#include "run_speed.h"
#include "run_tally.h"
#include "session/game.h"

namespace garrison::app {
namespace {

constexpr double DEFAULT_MINUTES = 3.0;

volatile std::sig_atomic_t g_stop_requested = 0;
void RequestStop(int) {
  g_stop_requested = 1;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

std::string SavePath(const std::string& requested) {
  return requested.empty() ? SaveStore::DefaultPath() : requested;
}

constexpr const char* NO_DATA_FOLDER = "no data folder: set HOME or XDG_DATA_HOME, or pass --save";

std::string DefaultBuildSettingsFile() {
  return std::string(GARRISON_CONTENT_DIR) + "/settings/build_settings.json";
}

// printf-style text (this standard library has no std::format yet).
[[gnu::format(printf, 1, 2)]] std::string Text(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::int64_t FramesToPlay(const RunOptions& options) {
  if (options.frames > 0) return options.frames;
  const double minutes = options.minutes > 0.0 ? options.minutes : DEFAULT_MINUTES;
  return FramesOfMinutes(minutes);
}

// For the length of a run, the services' warnings for the user go to the command's error stream.
class UserWarningsTo {
 public:
  explicit UserWarningsTo(std::ostream& err)
      : previous_(SetUserWarningSink(
            [&err](std::string_view text) { err << "garrison: warning: " << text << "\n"; })) {}
  ~UserWarningsTo() { SetUserWarningSink(std::move(previous_)); }
  UserWarningsTo(const UserWarningsTo&) = delete;
  UserWarningsTo& operator=(const UserWarningsTo&) = delete;

 private:
  UserWarningSink previous_;
};

// A save from a longer game than this content has (a newer version's, or a copy of another
// player's) would keep the loading screen up for ever: it is refused, and left as it is.
bool SaveFitsContent(session::Game& game, const std::string& save_path, std::ostream& err) {
  const int level = progression::SavedBaseLevel(game.GetEngine().Get<SaveStore>());
  const auto worlds = static_cast<std::size_t>(game.WorldCount());
  const int world = progression::WorldOfBaseLevel(level) + 1;
  if (static_cast<std::size_t>(world) <= worlds) return true;
  err << "garrison: the save " << save_path << " is at base level " << level << ", in world " << world
      << ", but this game has only " << worlds << " world" << (worlds == 1 ? "" : "s")
      << " (base levels 1 to " << worlds * progression::BASES_PER_WORLD << "); the save is left untouched. "
      << "To start over, run: garrison reset --save " << save_path << "\n";
  return false;
}

}  // namespace

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  g_stop_requested = 0;
  const UserWarningsTo warnings(err);

  content::ContentErrors errors;
  std::unique_ptr<session::Game> game = session::Game::Create({options.seed, options.data_directory}, errors);
  if (!game) {
    err << "garrison: the content is broken, the game cannot start (" << errors.Count() << " problem"
        << (errors.Count() == 1 ? "" : "s") << "):\n"
        << errors.Report();
    return EXIT_BAD_CONTENT;
  }
  Engine& engine = game->GetEngine();

  // Services before the first scene: every component may read them when it is created.
  const std::string save_path = SavePath(options.save_file);
  std::error_code ec;
  if (!save_path.empty() && std::filesystem::is_directory(save_path, ec)) {
    // A folder is a mistaken argument: say so rather than play a session that is never saved.
    err << "garrison: cannot open the save file " << save_path << ": it is a folder, not a file\n";
    return EXIT_BAD_ARGUMENTS;
  }
  ServiceOptions services;
  services.save_path = save_path;
  services.save_in_memory = save_path.empty();
  services.remote_config_path = options.remote_config_file;
  services.analytics_log_path = options.analytics_log_file;
  services.build_settings_path =
      options.build_settings_file.empty() ? DefaultBuildSettingsFile() : options.build_settings_file;
  // Every problem is shown as a warning by the service that met it; a broken remote configuration
  // plays with the built-in values.
  const ServiceSetupReport setup = ConfigureServices(engine, services);
  if (!services.save_in_memory && !setup.save.opened) {
    err << "garrison: cannot play without the save file " << save_path << "; nothing was played or saved\n";
    return EXIT_BAD_SETUP;
  }
  if (!options.analytics_log_file.empty() && engine.Get<AnalyticsLog>().FilePath().empty()) {
    // Asked for explicitly: a run that quietly writes no log would waste the whole run.
    err << "garrison: cannot write the analytics log " << options.analytics_log_file << "\n";
    return EXIT_BAD_SETUP;
  }
  if (!SaveFitsContent(*game, save_path, err)) return EXIT_SAVE_BEYOND_CONTENT;

  const std::int64_t frames = FramesToPlay(options);
  const std::string save_text = services.save_in_memory
                                    ? std::string("none (") + NO_DATA_FOLDER + "); progress is not kept"
                                    : save_path;
  out << "garrison: seed " << options.seed << ", save " << save_text << ", " << frames << " frames"
      << Text(" (%.1f simulated s)", SimulatedSeconds(frames)) << (options.realtime ? ", in real time" : "")
      << "\n";
  out.flush();

  DevLog::SetEcho(!options.quiet);
  auto previous_int = std::signal(SIGINT, RequestStop);
  auto previous_term = std::signal(SIGTERM, RequestStop);
  const auto wall_start = std::chrono::steady_clock::now();
  const auto frame_duration = std::chrono::duration<double>(session::Game::FRAME_TIME);
  game->Boot();
  std::unique_ptr<autopilot::Autopilot> pilot =
      options.idle ? nullptr : std::make_unique<autopilot::Autopilot>(engine);
  RunTally tally(engine, pilot.get());
  RunSpeed speed;
  const auto progress_line = [&] { return game->ProgressLine() + " | " + tally.ProgressFields(); };
  std::int64_t played = 0;
  while (played < frames && !g_stop_requested) {
    if (pilot) pilot->Act();
    game->Step();
    ++played;
    tally.AfterFrame(SimulatedSeconds(played));
    if (options.realtime) {
      std::this_thread::sleep_until(wall_start +
                                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        frame_duration * static_cast<double>(played)));
    }
    if (played % FRAMES_PER_MINUTE == 0) {
      const double wall =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
      speed.MinutePlayed(wall, tally.BaseLevel(), PeakResidentMegabytes());
      if (!options.quiet) out << progress_line() << std::endl;
    }
  }
  if (!options.quiet && played % FRAMES_PER_MINUTE != 0) out << progress_line() << "\n";
  game->Quit();
  std::signal(SIGINT, previous_int);
  std::signal(SIGTERM, previous_term);
  DevLog::SetEcho(false);
  const double wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  const double simulated_seconds = SimulatedSeconds(played);

  // The state hash lets two builds (two compilers, two machines) show that they played the same game.
  out << Text(
      "summary: %.1f simulated s in %.3f wall s (%.0fx real time), %lld frames, peak memory %.1f MB, "
      "state hash %016llx%s\n",
      simulated_seconds, wall_seconds, wall_seconds > 0.0 ? simulated_seconds / wall_seconds : 0.0,
      static_cast<long long>(played), PeakResidentMegabytes(),
      static_cast<unsigned long long>(game->StateHash()), g_stop_requested ? ", stopped early" : "");
  out << tally.WinLines();
  // Simulated seconds per wall second: how much faster than a player the machine plays.
  out << Text("realtime_factor %.1f\n", wall_seconds > 0.0 ? simulated_seconds / wall_seconds : 0.0);
  out << speed.SummaryLines(PeakResidentMegabytes());
  return EXIT_OK;
}

int Reset(const ResetOptions& options, std::ostream& out, std::ostream& err) {
  const std::string path = SavePath(options.save_file);
  if (path.empty()) {
    err << "garrison: no save file to reset (" << NO_DATA_FOLDER << ")\n";
    return EXIT_BAD_SETUP;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    err << "garrison: " << path << " is a folder, not a save file; nothing deleted\n";
    return EXIT_BAD_ARGUMENTS;
  }
  // SQLite keeps its write-ahead log and shared-memory index beside the file; a log left without
  // its file is still part of the save.
  const std::vector<std::string> files = {path, path + "-wal", path + "-shm", path + "-journal"};
  if (std::none_of(files.begin(), files.end(), [](const std::string& f) {
        std::error_code missing;
        return std::filesystem::exists(f, missing);
      })) {
    out << "garrison: no save at " << path << ", nothing to reset\n";
    return EXIT_OK;
  }
  out << "garrison: deleting the save " << path << "\n";
  for (const std::string& file : files) {
    std::filesystem::remove(file, ec);
    if (ec) {
      err << "garrison: cannot delete " << file << ": " << ec.message() << "\n";
      return EXIT_BAD_SETUP;
    }
  }
  return EXIT_OK;
}

}  // namespace garrison::app
