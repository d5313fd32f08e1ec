#include "host/service_warning.h"

#include <spdlog/spdlog.h>

#include "platform/dev_log.h"

namespace garrison {

void ServiceWarning(std::string_view text, WarningAudience audience) {
  DevLog::Warning(text);
  // Store builds have no development log: there, every warning needs its own way out.
  if (audience == WarningAudience::User || !DevLog::Enabled()) spdlog::warn("{}", text);
}

}  // namespace garrison
