#pragma once
// The level sequencer: a plain level counter, saved under "CurrentLevel", that builds one copy of
// the level template it points at (tutorial levels first, then the regular ones in a loop).

#include <string>
#include <vector>

#include "platform/describe.h"
#include "core/ref_value.h"
#include "platform/component.h"

namespace garrison::progression {

class LevelManager : public Component {
 public:
  static constexpr const char* CURRENT_LEVEL_SAVE_KEY = "CurrentLevel";

  // Configuration -------------------------------------------------------------------------------
  core::IntRef* CurrentLevel = nullptr;
  std::vector<std::string> TutorialLevelTemplates;  // names of entity templates
  std::vector<std::string> LevelTemplates;

  void Describe(FieldVisitor& v) override {
    v.Field("CurrentLevel", CurrentLevel);
    v.Field("TutorialLevelTemplates", TutorialLevelTemplates);
    v.Field("LevelTemplates", LevelTemplates);
    v.Operation("AnalyticsLevelStartedEvent", &LevelManager::AnalyticsLevelStartedEvent);
    v.Operation("AnalyticsLevelFailedEvent", &LevelManager::AnalyticsLevelFailedEvent);
    v.Operation("AnalyticsLevelCompletedEvent", &LevelManager::AnalyticsLevelCompletedEvent);
  }

  void OnCreated() override;

  // Called from authored action lists.
  void AnalyticsLevelStartedEvent();
  void AnalyticsLevelFailedEvent();
  void AnalyticsLevelCompletedEvent();

  // The template a level counter value builds; empty when there is none.
  std::string TemplateForLevel(int level) const;
};

}  // namespace garrison::progression
