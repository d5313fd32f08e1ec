#include "progression/level_manager.h"

#include <limits>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::progression {

void LevelManager::OnCreated() {
  if (CurrentLevel == nullptr) return;
  const SaveStore& store = GetEngine().Get<SaveStore>();
  CurrentLevel->SetValue(store.HasKey(CURRENT_LEVEL_SAVE_KEY) ? store.GetInt(CURRENT_LEVEL_SAVE_KEY, 1) : 1);
  const std::string name = TemplateForLevel(CurrentLevel->Value());
  if (!name.empty()) GetEngine().Instantiate(name);
}

namespace {

// (a mod b) in 0..b-1 in 64 bits: the counter comes from the save and may sit at either end of
// the int range, where level - 1 no longer fits an int.
std::size_t IndexIn(long long a, long long b) {
  return static_cast<std::size_t>(((a % b) + b) % b);
}

}  // namespace

std::string LevelManager::TemplateForLevel(int level) const {
  const auto tutorials = static_cast<long long>(TutorialLevelTemplates.size());
  const auto levels = static_cast<long long>(LevelTemplates.size());
  if (levels == 0) return {};
  const long long v = level;
  if (v <= tutorials && tutorials > 0) return TutorialLevelTemplates[IndexIn(v - 1, tutorials)];
  return LevelTemplates[IndexIn(v - tutorials - 1, levels)];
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
  // The last int level stays the last rather than wrap to the lowest.
  const int level = CurrentLevel->Value();
  CurrentLevel->SetValue(level < std::numeric_limits<int>::max() ? level + 1 : level);
  SaveStore& store = GetEngine().Get<SaveStore>();
  store.SetInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel->Value());
  store.Save();
}

}  // namespace garrison::progression
