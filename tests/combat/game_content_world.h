#pragma once
// An engine with the game's own content loaded (its templates registered, its assets in the
// engine's registry) and an on-screen joystick, for tests that place the real player template.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "game_content.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "session/game.h"
#include "session/game_kinds.h"

namespace garrison::combat::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameContentWorld {
 public:
  GameContentWorld() {
    content::ContentErrors errors;
    content_ = content::GameContent::Load(session::Game::DefaultDataDirectory(), session::GameKinds(),
                                          engine.Get<core::AssetRegistry>(), errors);
    EXPECT_TRUE(errors.Empty()) << errors.Report();
    if (content_) content_->RegisterWith(engine);
    joystick = &engine.Get<Input>().RegisterJoystick("Joystick");
  }

  template <class T>
  T& Asset(const std::string& id) {
    T* asset = engine.Get<core::AssetRegistry>().Find<T>(id);
    EXPECT_NE(asset, nullptr) << id;
    return *asset;
  }

  Engine engine;
  Joystick* joystick = nullptr;

 private:
  std::unique_ptr<content::GameContent> content_;
};

}  // namespace garrison::combat::testing
