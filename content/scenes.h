#pragma once
// The scene list and the entity templates of the game, built from the loaded content:
//   0  start-up: the loading screen (and the process-wide services as they arrive)
//   1  (free)
//   2  transition: the empty scene the world change passes through
//   3+ one scene per world, world n at index n + 2, each holding its five bases side by side

#include <string>

#include "game_content.h"
#include "platform/engine.h"

namespace garrison::content {

inline constexpr int STARTUP_SCENE_INDEX = 0;
inline constexpr int TRANSITION_SCENE_INDEX = 2;
// Build-settings key of the attribution event token of a base level (2..5):
// "attribution.level_" + level + "_token".
std::string AttributionTokenSettingKey(int base_level);

// Registers every scene and template with the engine. `content` must outlive the engine's use of them.
void RegisterScenesAndTemplates(Engine& engine, const GameContent& content);

}  // namespace garrison::content
