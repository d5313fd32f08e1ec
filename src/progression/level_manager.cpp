#include "progression/level_manager.h"

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "progression/base_progression.h"

namespace garrison::progression {

void LevelManager::OnCreated() {
  if (CurrentLevel == nullptr) return;
  const SaveStore& store = GetEngine().Get<SaveStore>();
  CurrentLevel->SetValue(store.HasKey(CURRENT_LEVEL_SAVE_KEY) ? store.GetInt(CURRENT_LEVEL_SAVE_KEY, 1) : 1);
  const std::string name = TemplateForLevel(CurrentLevel->Value());
  if (!name.empty()) GetEngine().Instantiate(name);
}

std::string LevelManager::TemplateForLevel(int level) const {
  const int tutorials = static_cast<int>(TutorialLevelTemplates.size());
  const int levels = static_cast<int>(LevelTemplates.size());
  if (levels == 0) return {};
  if (level <= tutorials && tutorials > 0) {
    return TutorialLevelTemplates[static_cast<std::size_t>(PositiveModulo(level - 1, tutorials))];
  }
  return LevelTemplates[static_cast<std::size_t>(PositiveModulo(level - tutorials - 1, levels))];
}

void LevelManager::AnalyticsLevelStartedEvent() {
  if (CurrentLevel != nullptr) GetEngine().Get<Analytics>().LevelStarted(CurrentLevel->Value());
}

void LevelManager::AnalyticsLevelFailedEvent() {
  if (CurrentLevel != nullptr) GetEngine().Get<Analytics>().LevelFailed(CurrentLevel->Value());
}

void LevelManager::AnalyticsLevelCompletedEvent() {
  if (CurrentLevel == nullptr) return;
  GetEngine().Get<Analytics>().LevelCompleted(CurrentLevel->Value());
  CurrentLevel->SetValue(CurrentLevel->Value() + 1);
  SaveStore& store = GetEngine().Get<SaveStore>();
  store.SetInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel->Value());
  store.Save();
}

}  // namespace garrison::progression
