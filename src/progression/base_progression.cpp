/*
 * Reads the saved base level and turns anything below 1 into 1, so the scene arithmetic gets a
 * valid base; the value in the store stays as it was.
 */
#include "progression/base_progression.h"

#include <string>

#include "platform/dev_log.h"
#include "platform/save_store.h"

namespace garrison::progression {

int SavedBaseLevel(const SaveStore& store) {
  const int level = store.GetInt(CURRENT_BASE_LEVEL_SAVE_KEY, 1);
  if (level >= 1) return level;
  DevLog::Warning(std::string("Saved ") + CURRENT_BASE_LEVEL_SAVE_KEY + " is " + std::to_string(level) +
                  ", below the first base; starting on base 1");
  return 1;
}

}  // namespace garrison::progression
