#include "host/service_warning.h"

#include <cstdio>
#include <utility>

#include "platform/dev_log.h"

namespace garrison {
namespace {

UserWarningSink& Sink() {
  static UserWarningSink sink;
  return sink;
}

void ShowToUser(std::string_view text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  std::fprintf(stderr, "garrison: warning: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace

void ServiceWarning(std::string_view text, WarningAudience audience) {
  // Store builds have no development log: there, every warning needs its own way out.
  if (audience == WarningAudience::Developer && DevLog::Enabled()) {
    DevLog::Warning(text);
    return;
  }
  // Shown once: the log keeps the line for tests and developers without echoing it a second time.
  DevLog::Record(LogLevel::Warning, text);
  ShowToUser(text);
}

UserWarningSink SetUserWarningSink(UserWarningSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace garrison
