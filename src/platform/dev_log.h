#pragma once
// The development log: lines the game writes for its developers. It exists only in development
// builds (GARRISON_DEVELOPMENT_BUILD); in store builds every call compiles to nothing. Tests read
// the recorded lines.

#include <string>
#include <string_view>
#include <vector>

namespace garrison {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class DevLog {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // Keeps the line without echoing it: for text the user is already shown another way.
  static void Record(LogLevel level, std::string_view text);

  static const std::vector<LogLine>& Lines();
  static bool Contains(std::string_view text);
  static void Clear();
  // Also print each line on standard error (the garrison command turns this on).
  static void SetEcho(bool echo);
  static constexpr bool Enabled() {
#ifdef GARRISON_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
  }
};

}  // namespace garrison
