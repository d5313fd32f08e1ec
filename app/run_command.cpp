#include "run_command.h"

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "game.h"
#include "platform/analytics_log.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/remote_config.h"
#include "platform/save_store.h"

namespace garrison::app {
namespace {

constexpr double DEFAULT_MINUTES = 3.0;
constexpr std::int64_t FRAMES_PER_MINUTE = 60 * 60;

volatile std::sig_atomic_t g_stop_requested = 0;
void RequestStop(int) { g_stop_requested = 1; }

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

std::string SavePath(const std::string& requested) {
  return requested.empty() ? SaveStore::DefaultPath() : requested;
}

std::string DefaultBuildSettingsFile() { return std::string(GARRISON_CONTENT_DIR) + "/settings/build_settings.json"; }

}  // namespace

int Run(const RunOptions& options) {
  DevLog::SetEcho(true);

  content::ContentErrors errors;
  std::unique_ptr<content::Game> game = content::Game::Create({options.seed, options.data_directory}, errors);
  if (!game) {
    std::fprintf(stderr, "garrison: the content is broken, the game cannot start (%zu problem%s):\n%s",
                 errors.Count(), errors.Count() == 1 ? "" : "s", errors.Report().c_str());
    return EXIT_BAD_CONTENT;
  }
  Engine& engine = game->GetEngine();

  // Services before the first scene: every component may read them when it is created.
  const std::string build_settings =
      options.build_settings_file.empty() ? DefaultBuildSettingsFile() : options.build_settings_file;
  engine.Get<BuildSettings>().LoadFile(build_settings);
  if (!options.remote_config_file.empty()) engine.Get<RemoteConfig>().LoadFile(options.remote_config_file);
  if (!options.analytics_log_file.empty() && !engine.Get<AnalyticsLog>().OpenFile(options.analytics_log_file)) {
    std::fprintf(stderr, "garrison: cannot write the analytics log %s\n", options.analytics_log_file.c_str());
    return EXIT_BAD_SETUP;
  }
  SaveStore& store = engine.Get<SaveStore>();
  const std::string save_path = SavePath(options.save_file);
  std::string save_text = save_path;
  if (save_path.empty()) {
    save_text = "none (no data folder: set HOME or XDG_DATA_HOME, or pass --save); progress is not kept";
  } else {
    const SaveOpenResult opened = store.OpenFile(save_path);
    if (!opened.opened) {
      std::fprintf(stderr, "garrison: cannot open the save file %s: %s\n", save_path.c_str(), opened.message.c_str());
      return EXIT_BAD_SETUP;
    }
  }

  const std::int64_t frames = options.frames > 0
                                  ? options.frames
                                  : static_cast<std::int64_t>((options.minutes > 0.0 ? options.minutes : DEFAULT_MINUTES) *
                                                              static_cast<double>(FRAMES_PER_MINUTE));
  std::printf("garrison: seed %llu, save %s, %lld frames (%.1f simulated minutes)%s\n",
              static_cast<unsigned long long>(options.seed), save_text.c_str(), static_cast<long long>(frames),
              static_cast<double>(frames) / static_cast<double>(FRAMES_PER_MINUTE),
              options.realtime ? ", in real time" : "");
  std::fflush(stdout);

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  const auto wall_start = std::chrono::steady_clock::now();
  const auto frame_duration = std::chrono::duration<double>(content::Game::FRAME_TIME);
  game->Boot();
  std::int64_t played = 0;
  while (played < frames && !g_stop_requested) {
    game->Step();
    ++played;
    if (options.realtime) {
      std::this_thread::sleep_until(wall_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     frame_duration * static_cast<double>(played)));
    }
    if (!options.quiet && played % FRAMES_PER_MINUTE == 0) {
      std::printf("%s\n", game->ProgressLine().c_str());
      std::fflush(stdout);
    }
  }
  if (!options.quiet && played % FRAMES_PER_MINUTE != 0) std::printf("%s\n", game->ProgressLine().c_str());
  game->Quit();
  const double wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  const double simulated_seconds = engine.RealTime();

  std::printf("summary: %.1f simulated s in %.3f wall s (%.0fx real time), %lld frames, peak memory %.1f MB%s\n",
              simulated_seconds, wall_seconds, wall_seconds > 0.0 ? simulated_seconds / wall_seconds : 0.0,
              static_cast<long long>(played), PeakResidentMegabytes(), g_stop_requested ? ", stopped early" : "");
  return EXIT_OK;
}

int Reset(const ResetOptions& options) {
  const std::string path = SavePath(options.save_file);
  if (path.empty()) {
    std::fprintf(stderr, "garrison: no save file to reset (no data folder: set HOME or XDG_DATA_HOME, or pass --save)\n");
    return EXIT_BAD_SETUP;
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::printf("garrison: no save at %s, nothing to reset\n", path.c_str());
    return EXIT_OK;
  }
  std::printf("garrison: deleting the save %s\n", path.c_str());
  // SQLite keeps its write-ahead log and shared-memory index beside the file.
  for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
    std::filesystem::remove(file, ec);
    if (ec) {
      std::fprintf(stderr, "garrison: cannot delete %s: %s\n", file.c_str(), ec.message().c_str());
      return EXIT_BAD_SETUP;
    }
  }
  return EXIT_OK;
}

}  // namespace garrison::app
