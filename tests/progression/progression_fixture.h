/*
 * Gives each progression test its own engine and the shared assets that the components under test
 * are wired to. SetUp creates them; a test then hands the pointers held here to its components and
 * changes the level, and Reports turns the recorded analytics into short strings to compare. A
 * derived fixture that overrides SetUp must call this one first, as the pointers are null until
 * then.
 */
#pragma once
// A small world for the progression components: the shared values, five spawn points 10 m apart,
// a player entity, and the recorders of the analytics and review services.

#include <gtest/gtest.h>

#include <vector>

#include "core/asset_registry.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "platform/analytics_log.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::progression::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class ProgressionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by all engines, so messages of an earlier test could satisfy a later
    // check.
    DevLog::Clear();
    auto& assets = engine.Get<core::AssetRegistry>();
    level = assets.Create<core::IntRef>("current_base_level");
    player_transform = assets.Create<core::TransformRef>("player_transform");
    way_point = assets.Create<core::TransformRef>("active_base_way_point");
    new_base_unlocked = assets.Create<core::GameEvent>("new_base_unlocked");
    new_base_unlocked->OnEventRaised.Subscribe(core::CallbackKey::Of(this), [this] { ++unlocked_raised; });
    for (int i = 0; i < 5; ++i) {
      Entity& spawn = engine.CreateEntity("Spawn " + std::to_string(i));
      spawn.SetPosition({10.0f * static_cast<float>(i), 0.0f, -3.0f});
      spawn_points.push_back(spawn.GetHandle());
    }
    Entity& player = engine.CreateEntity("Player");
    // Away from every spawn point, so that a test can tell whether the player was moved.
    player.SetPosition({-50.0f, 0.0f, 0.0f});
    player_transform->SetValue(player.GetHandle());
  }

  SaveStore& Store() { return engine.Get<SaveStore>(); }
  AnalyticsLog& Log() { return engine.Get<AnalyticsLog>(); }
  Entity& Player() { return *player_transform->Value().Get(); }

  // "started 1", "completed 1", "token b2r7kq": what analytics and attribution were told, in order.
  std::vector<std::string> Reports() const {
    // Find is used because this method is const and the log may not exist yet; without one the
    // result is empty.
    std::vector<std::string> out;
    for (const AnalyticsRecord& r : engine.Find<AnalyticsLog>() ? engine.Find<AnalyticsLog>()->Records()
                                                                : std::vector<AnalyticsRecord>{}) {
      switch (r.kind) {
        case AnalyticsKind::LevelStarted:
          // A record without a level shows up as -1 instead of being dropped.
          out.push_back("started " + std::to_string(r.level.value_or(-1)));
          break;
        case AnalyticsKind::LevelCompleted:
          out.push_back("completed " + std::to_string(r.level.value_or(-1)));
          break;
        case AnalyticsKind::Attribution:
          out.push_back("token " + r.name);
          break;
        default:
          out.push_back(r.name);
          break;
      }
    }
    return out;
  }

  // Declared first and so destroyed last, after the handles in spawn_points.
  Engine engine;
  core::IntRef* level = nullptr;
  core::TransformRef* player_transform = nullptr;
  core::TransformRef* way_point = nullptr;
  core::GameEvent* new_base_unlocked = nullptr;
  std::vector<Handle<Entity>> spawn_points;
  int unlocked_raised = 0;
};

}  // namespace garrison::progression::testing
