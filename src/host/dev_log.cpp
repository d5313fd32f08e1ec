/*
 * Collects log lines in one process-wide list that can be read back and searched, and can echo
 * them to stderr. Write records and echoes, while Record only stores; both do nothing when
 * Enabled() is false.
 */
#include "platform/dev_log.h"

#include <cstdio>

namespace garrison {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  bool echo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

// Keeps a long headless run from growing without bound; tests read far fewer lines than this.
constexpr std::size_t kMaxLines = 10000;

}  // namespace

void DevLog::Record(LogLevel level, std::string_view text) {
  if constexpr (!Enabled()) return;
  LogState& state = State();
  // Dropping the oldest 5000 lines at once means the costly shift happens once per 5000 lines, not
  // on each one. References into Lines() do not survive it.
  if (state.lines.size() >= kMaxLines)
    state.lines.erase(state.lines.begin(), state.lines.begin() + kMaxLines / 2);
  state.lines.push_back({level, std::string(text)});
}

void DevLog::Write(LogLevel level, std::string_view text) {
  if constexpr (!Enabled()) return;
  Record(level, text);
  if (State().echo) {
    static constexpr const char* kNames[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()),
                 text.data());
  }
}

const std::vector<LogLine>& DevLog::Lines() {
  return State().lines;
}

bool DevLog::Contains(std::string_view text) {
  for (const LogLine& line : State().lines) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

void DevLog::Clear() {
  State().lines.clear();
}

void DevLog::SetEcho(bool echo) {
  State().echo = echo;
}

}  // namespace garrison
