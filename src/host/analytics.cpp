/*
 * Turns the game's analytics calls into AnalyticsRecord values and passes them to the engine's
 * AnalyticsLog, which stamps the time and frame.
 */
#include "platform/analytics.h"

#include "host/service_warning.h"

namespace garrison {
namespace {

void Send(Engine& engine, AnalyticsKind kind, std::string name, int level, AnalyticsParams params) {
  AnalyticsRecord record;
  record.kind = kind;
  record.name = std::move(name);
  record.level = level;
  record.params = std::move(params);
  engine.Get<AnalyticsLog>().Record(std::move(record));
}

}  // namespace

void Analytics::CustomEvent(const std::string& name, int level, AnalyticsParams params) {
  // Custom events carry a caller's name, so an empty one is refused here; the level events below
  // use fixed names and need no check.
  if (name.empty()) {
    ServiceWarning("analytics: a custom event without a name was refused (level " + std::to_string(level) +
                   ")");
    return;
  }
  Send(engine_, AnalyticsKind::Custom, name, level, std::move(params));
}

void Analytics::LevelStarted(int level) {
  Send(engine_, AnalyticsKind::LevelStarted, "level_started", level, {});
}

void Analytics::LevelCompleted(int level) {
  Send(engine_, AnalyticsKind::LevelCompleted, "level_completed", level, {});
}

void Analytics::LevelFailed(int level) {
  Send(engine_, AnalyticsKind::LevelFailed, "level_failed", level, {});
}

}  // namespace garrison
