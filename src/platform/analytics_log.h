#pragma once
// Where the analytics, attribution and second analytics services send their events headless: an
// in-memory recorder that tests read and, when a file is set (the command's --analytics-log), a
// JSON-lines file with one event per line:
//   {"service":"analytics","kind":"custom","event":"area_unlocked_gate","level":3,
//    "params":[["toLevel",4]],"game_time":12.5,"real_time":12.5,"frame":750}
// Parameters keep their order; a parameter value is a text or a double.
//
// Reached as engine.Get<AnalyticsLog>().

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine.h"

namespace garrison {

using AnalyticsValue = std::variant<std::string, double>;

struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;
  friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};

using AnalyticsParams = std::vector<AnalyticsParam>;

enum class AnalyticsKind {
  Custom,          // publisher's analytics: a named event with a level number
  LevelStarted,    // publisher's analytics
  LevelCompleted,  // publisher's analytics
  LevelFailed,     // publisher's analytics
  Attribution,     // attribution service: `name` is the event token
  Secondary,       // second analytics service: a named event without level
};

struct AnalyticsRecord {
  AnalyticsKind kind = AnalyticsKind::Custom;
  std::string name;  // event name ("level_started" ... for the level events), or the token
  std::optional<int> level;
  AnalyticsParams params;
  double game_time = 0.0;
  double real_time = 0.0;
  std::uint64_t frame = 0;
};

const char* AnalyticsKindName(AnalyticsKind kind);

class AnalyticsLog : public EngineService {
 public:
  explicit AnalyticsLog(Engine& engine);
  ~AnalyticsLog() override;

  // Stamps the record with the engine's times and keeps it (and writes it to the file).
  void Record(AnalyticsRecord record);

  const std::vector<AnalyticsRecord>& Records() const { return records_; }
  // Records of one kind and name, in order.
  std::vector<AnalyticsRecord> Find(AnalyticsKind kind, const std::string& name) const;
  std::size_t Count(AnalyticsKind kind, const std::string& name) const;
  void Clear() { records_.clear(); }
  // The recorder keeps at most this many records (the older half is dropped beyond it), so a
  // long headless run stays bounded; the file keeps every one.
  void SetMemoryLimit(std::size_t records) { memory_limit_ = records < 2 ? 2 : records; }

  // Appends every later record to `path` as JSON lines; false (with a warning) when it cannot be
  // opened. An empty path closes the file.
  bool OpenFile(const std::string& path);
  const std::string& FilePath() const { return path_; }

  // The JSON line of one record (no newline).
  static std::string ToJsonLine(const AnalyticsRecord& record);

 private:
  Engine& engine_;
  std::vector<AnalyticsRecord> records_;
  std::size_t memory_limit_ = 100000;
  std::ofstream file_;
  std::string path_;
  bool reported_write_failure_ = false;
};

}  // namespace garrison
