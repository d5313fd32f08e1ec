#pragma once
// The subcommands of the garrison command.

#include <cmath>
#include <cstdint>
#include <ostream>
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
  bool idle = false;  // no one at the controls: the game plays without a player
};

struct ResetOptions {
  std::string save_file;  // empty: the user's data folder
};

// Longest run the command accepts: about two years of play, far past any real session, and small
// enough that the frame count stays exact.
inline constexpr double MAX_MINUTES = 1000000.0;
inline constexpr std::int64_t MAX_FRAMES = 3600LL * 1000000LL;

inline constexpr std::int64_t FRAMES_PER_MINUTE = 60 * 60;
// The frames a number of minutes plays, to the nearest whole frame: minutes * 3600 is rarely exact
// in binary (1.13 * 3600 comes out just below 4068), and cutting it off would drop a frame.
inline std::int64_t FramesOfMinutes(double minutes) {
  return std::llround(minutes * static_cast<double>(FRAMES_PER_MINUTE));
}
// The seconds a number of frames plays, in double precision: the engine's frame time is a float
// (1/60 rounded), and 57,600,000 of those are not quite 960,000 s.
inline double SimulatedSeconds(std::int64_t frames) {
  return static_cast<double>(frames) * 60.0 / static_cast<double>(FRAMES_PER_MINUTE);
}

// Exit codes of the garrison command.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_BAD_ARGUMENTS = 1;
inline constexpr int EXIT_BAD_CONTENT = 2;
inline constexpr int EXIT_BAD_SETUP = 3;
inline constexpr int EXIT_SAVE_BEYOND_CONTENT = 4;  // the save has reached worlds this content lacks

int Run(const RunOptions& options, std::ostream& out, std::ostream& err);
int Reset(const ResetOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison::app
