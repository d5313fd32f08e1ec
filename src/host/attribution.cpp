#include "platform/attribution.h"

#include "host/service_warning.h"
#include "platform/analytics_log.h"

namespace garrison {

bool Attribution::IsValidToken(const std::string& token) {
  if (token.size() != kTokenLength) return false;
  for (char c : token) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

bool Attribution::TrackEvent(const std::string& token) {
  // Levels that have no event of their own pass no token: nothing to send, nothing wrong.
  if (token.empty()) return false;
  if (!IsValidToken(token)) {
    ServiceWarning("attribution: event token '" + token +
                   "' is not six letters or digits; the event is not sent");
    return false;
  }
  AnalyticsRecord record;
  record.kind = AnalyticsKind::Attribution;
  record.name = token;
  engine_.Get<AnalyticsLog>().Record(std::move(record));
  return true;
}

}  // namespace garrison
