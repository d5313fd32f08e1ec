#pragma once
// `garrison snapshot`: plays a seeded game headless for a while and writes a PNG of that moment.

#include <cstdint>
#include <ostream>
#include <string>

#include "viewer/viewer_session.h"

namespace garrison::viewer {

struct SnapshotOptions {
  SessionOptions session;  // keep_progress is ignored: see Snapshot
  double minutes = 0.0;    // 0: frames decide (or the start, when both are 0)
  std::int64_t frames = 0;
  std::string out_file;
  int width = 621;  // pixels; the height follows the game screen's shape
};

int Snapshot(const SnapshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace garrison::viewer
