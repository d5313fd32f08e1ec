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
// Build-settings keys of the attribution event tokens: the prefix followed by the base level (2..5).
inline constexpr const char* ATTRIBUTION_TOKEN_SETTING_PREFIX = "attribution_token_base_level_";

// Registers every scene and template with the engine. `content` must outlive the engine's use of them.
void RegisterScenesAndTemplates(Engine& engine, const GameContent& content);

}  // namespace garrison::content
