/*
 * Keeps analytics records in a bounded in-memory list and, when a file is open, also appends them
 * to it as one JSON object per line. Record stamps the engine's times and frame, writes the line,
 * then stores the record; Find and Count search what memory still holds. OpenFile switches the
 * file on, over or off without touching the stored records.
 */
#include "platform/analytics_log.h"

#include <nlohmann/json.hpp>

#include "host/service_warning.h"

namespace garrison {

const char* AnalyticsKindName(AnalyticsKind kind) {
  switch (kind) {
    case AnalyticsKind::Custom:
      return "custom";
    case AnalyticsKind::LevelStarted:
      return "level_started";
    case AnalyticsKind::LevelCompleted:
      return "level_completed";
    case AnalyticsKind::LevelFailed:
      return "level_failed";
    case AnalyticsKind::Attribution:
      return "attribution";
    case AnalyticsKind::Secondary:
      return "secondary";
  }
  return "?";
}

AnalyticsLog::AnalyticsLog(Engine& engine) : engine_(engine) {}

AnalyticsLog::~AnalyticsLog() = default;

void AnalyticsLog::Record(AnalyticsRecord record) {
  record.game_time = engine_.GameTime();
  record.real_time = engine_.RealTime();
  record.frame = engine_.FrameCount();
  if (file_.is_open()) {
    file_ << ToJsonLine(record) << '\n';
    file_.flush();  // a crashed run still leaves every event it sent
    // One warning per opened file: a failed stream stays failed, so later writes do nothing and
    // would otherwise warn for each event.
    if (!file_ && !reported_write_failure_) {
      reported_write_failure_ = true;
      ServiceWarning("analytics log '" + path_ + "' could not be written; later events stay in memory only",
                     WarningAudience::User);
    }
  }
  // At the limit the older half goes in one erase, which spares shifting the list for each new
  // record. With a limit of 1000, the next record leaves 501.
  if (records_.size() >= memory_limit_) {
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(memory_limit_ / 2));
  }
  records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsLog::Find(AnalyticsKind kind, const std::string& name) const {
  std::vector<AnalyticsRecord> out;
  for (const AnalyticsRecord& r : records_) {
    if (r.kind == kind && r.name == name) out.push_back(r);
  }
  return out;
}

std::size_t AnalyticsLog::Count(AnalyticsKind kind, const std::string& name) const {
  std::size_t n = 0;
  for (const AnalyticsRecord& r : records_) n += r.kind == kind && r.name == name ? 1 : 0;
  return n;
}

bool AnalyticsLog::OpenFile(const std::string& path) {
  file_.close();
  // Drops error flags left by the previous file, or by closing a stream that was not open.
  file_.clear();
  path_.clear();
  reported_write_failure_ = false;
  // An empty path means no file is wanted, which counts as success.
  if (path.empty()) return true;
  file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!file_.is_open()) {
    ServiceWarning(
        "analytics log '" + path + "' cannot be opened for writing; events are kept in memory only",
        WarningAudience::User);
    return false;
  }
  path_ = path;
  return true;
}

std::string AnalyticsLog::ToJsonLine(const AnalyticsRecord& record) {
  // Indexed by the enum's numeric value, so a new or reordered AnalyticsKind needs the same change
  // here.
  static constexpr const char* kServices[] = {"analytics", "analytics",   "analytics",
                                              "analytics", "attribution", "secondary_analytics"};
  nlohmann::ordered_json line;
  line["service"] = kServices[static_cast<int>(record.kind)];
  line["kind"] = AnalyticsKindName(record.kind);
  line["event"] = record.name;
  if (record.level) line["level"] = *record.level;
  // Parameters become [name, value] pairs in an array, such as [["coins",5.0],["mode","hard"]],
  // which keeps their order and any duplicate names.
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const AnalyticsParam& p : record.params) {
    if (const auto* text = std::get_if<std::string>(&p.value)) {
      params.push_back({p.name, *text});
    } else {
      params.push_back({p.name, std::get<double>(p.value)});
    }
  }
  line["params"] = std::move(params);
  line["game_time"] = record.game_time;
  line["real_time"] = record.real_time;
  line["frame"] = record.frame;
  // Game text is not always valid UTF-8 (names built from authored keys): replace, never throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace garrison
