#pragma once
// The publisher's analytics service: custom events with a name, a level number and ordered
// named parameters (text or double), and the level started / completed / failed reports.
// Headless, every event goes to the AnalyticsLog. An event without a name is refused with a
// warning.
//
// Reached by game code as engine.Get<Analytics>().

#include <string>

#include "platform/analytics_log.h"
#include "platform/engine.h"

namespace garrison {

class Analytics : public EngineService {
 public:
  explicit Analytics(Engine& engine) : engine_(engine) {}

  void CustomEvent(const std::string& name, int level, AnalyticsParams params = {});
  void LevelStarted(int level);
  void LevelCompleted(int level);
  void LevelFailed(int level);

 private:
  Engine& engine_;
};

}  // namespace garrison
