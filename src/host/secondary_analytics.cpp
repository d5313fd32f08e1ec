/*
 * Checks event and parameter names, then passes accepted events to the engine's AnalyticsLog
 * marked as secondary, or counts them as dropped while collection is off. Dependency checks wait
 * in a queue with a due frame and are answered from Advance, not from the call that asks.
 */
#include "platform/secondary_analytics.h"

#include "host/service_warning.h"

namespace garrison {

bool SecondaryAnalytics::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(name.front())) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

void SecondaryAnalytics::LogEvent(const std::string& name, AnalyticsParams params) {
  if (!IsValidName(name)) {
    ServiceWarning("second analytics: event name '" + name +
                   "' is not 1-40 letters, digits or '_' starting with a " + "letter; the event is not sent");
    return;
  }
  for (const AnalyticsParam& p : params) {
    if (!IsValidName(p.name)) {
      ServiceWarning(
          "second analytics: event '" + name + "' has a parameter named '" + p.name +
          "', which is not 1-40 letters, digits or '_' starting with a letter; the event is not sent");
      return;
    }
  }
  // Tested after the names, so a bad name warns even with collection off and is not counted in
  // dropped_.
  if (!collection_enabled_) {
    ++dropped_;
    return;
  }
  AnalyticsRecord record;
  record.kind = AnalyticsKind::Secondary;
  record.name = name;
  record.params = std::move(params);
  engine_.Get<AnalyticsLog>().Record(std::move(record));
}

void SecondaryAnalytics::CheckAndFixDependencies(std::function<void(int status)> on_done) {
  // Asked at frame 100 with check_frames_ at 3, the answer comes in the first Advance at frame 103
  // or later.
  pending_.push_back({engine_.FrameCount() + static_cast<std::uint64_t>(check_frames_), std::move(on_done)});
}

void SecondaryAnalytics::Advance(float /*scaled_delta*/, float /*unscaled_delta*/) {
  if (pending_.empty()) return;
  std::vector<std::function<void(int)>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (engine_.FrameCount() >= it->due_frame) {
      due.push_back(std::move(it->on_done));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Answered after the bookkeeping, so a callback may start another check.
  for (auto& on_done : due) {
    // Read anew for each callback, since an earlier one may change it. The flag is set before the
    // callback runs, so the callback already sees it.
    const int status = dependency_status_;
    if (status == kDependencyAvailable) default_app_available_ = true;
    if (on_done) on_done(status);
  }
}

}  // namespace garrison
