#pragma once
// The game's own content, loaded into a bench's engine with its templates registered. Broken
// content stops the bench at once: figures of a half-loaded game would mean nothing.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/asset_registry.h"
#include "game_content.h"
#include "platform/engine.h"
#include "session/game.h"
#include "session/game_kinds.h"

namespace garrison::bench {

inline std::unique_ptr<content::GameContent> LoadGameContent(Engine& engine) {
  content::ContentErrors errors;
  auto content = content::GameContent::Load(session::Game::DefaultDataDirectory(), session::GameKinds(),
                                            engine.Get<core::AssetRegistry>(), errors);
  if (!errors.Empty()) {
    std::fprintf(stderr, "%s\n", errors.Report().c_str());
    std::abort();
  }
  content->RegisterWith(engine);
  return content;
}

}  // namespace garrison::bench
