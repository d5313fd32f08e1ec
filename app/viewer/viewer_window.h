#pragma once
// `garrison view`: the game in a window, played with the keyboard and the mouse, with the debug
// panel beside it. The game plays fixed 1/60 s frames paced by the wall clock (times the speed),
// exactly the frames a headless run of the same inputs plays.

#include <cstdint>
#include <ostream>

#include "viewer/viewer_session.h"

namespace garrison::viewer {

struct ViewOptions {
  SessionOptions session;
  bool autopilot = false;
  int game_height = 960;        // window pixels for the game's picture; the width follows its shape
  int panel_width = 420;        // window pixels for the debug panel
  std::int64_t exit_after = 0;  // > 0: close by itself after this many drawn frames (smoke tests)
};

int View(const ViewOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison::viewer
