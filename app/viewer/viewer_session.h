#pragma once
// Starts a game for the viewer and the snapshot as `garrison run` does: content checked, services
// pointed at their files, the start-up scene booted. Problems are printed to `err`.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "session/game.h"

namespace garrison::viewer {

struct SessionOptions {
  std::uint64_t seed = 1;
  std::string data_directory;      // empty: the game's own
  std::string save_file;           // empty: see keep_progress
  bool keep_progress = true;       // without a save file: the player's default save, else memory
  std::string remote_config_file;  // empty: every tuned value at its default
};

struct Session {
  std::unique_ptr<session::Game> game;  // null when it could not start
  int exit_code = 0;                    // the command's exit code when it could not
};

Session StartSession(const SessionOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison::viewer
