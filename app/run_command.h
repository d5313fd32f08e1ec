#pragma once
// The subcommands of the garrison command.

#include <cstdint>
#include <string>

namespace garrison::app {

struct RunOptions {
  std::uint64_t seed = 1;
  double minutes = 0.0;  // 0: the default length, unless frames are given
  std::int64_t frames = 0;
  std::string save_file;  // empty: the user's data folder
  std::string remote_config_file;
  std::string analytics_log_file;
  std::string data_directory;       // empty: the game's own content/data
  std::string build_settings_file;  // empty: the game's own content/settings/build_settings.json
  bool realtime = false;
  bool quiet = false;
};

struct ResetOptions {
  std::string save_file;
};

// Exit codes.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_BAD_CONTENT = 2;
inline constexpr int EXIT_BAD_SETUP = 3;

int Run(const RunOptions& options);
int Reset(const ResetOptions& options);

}  // namespace garrison::app
