/*
 * Hands the engine the callbacks that build the scenes and the player templates out of the loaded
 * content. The world builder does most of the work: it lays out the bases, puts the player at the
 * first one, then adds the controller that ties them together. The parts of a world meet through
 * shared assets looked up by id, above all the current base level. Entities that need wiring start
 * inactive, so that their components are filled in before they go live.
 */
#include "scenes.h"

#include "core/asset_registry.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "core/value_observer.h"
#include "core/value_setter.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "progression/base_controller.h"
#include "progression/base_enabler.h"
#include "progression/base_level_check.h"
#include "progression/base_level_provider.h"
#include "progression/base_object_enabler.h"
#include "progression/loading_screen.h"
#include "progression/previous_base_exit_door_controller.h"
#include "stand_ins.h"

namespace garrison::content {
namespace {

using progression::BaseController;

constexpr std::size_t ATTRIBUTION_TOKEN_LENGTH = 6;

void BuildStartup(Engine& engine, const GameContent& content) {
  // The process-wide services: the remote manager keeps its entity across scene loads, so the
  // tuned values are fetched once at start-up before any world reads them.
  engine.CreateEntity("Remote Manager").AddComponent<core::RemoteManager>();
  // Created inactive and switched on below, so the loading screen has its minimum wait time before
  // it goes live.
  Entity& screen = engine.CreateEntity("Loading Screen", nullptr, false);
  screen.AddComponent<progression::LoadingScreen>(
      [&](progression::LoadingScreen& s) { s.MinWaitTime = content.Boot().loading_min_wait_time; });
  screen.SetActive(true);
}

void BuildTransition(Engine& engine) {
  engine.CreateEntity("Transition");
}

// The exit of a base: a wall that appears, and a passage that shuts, once the player's base level
// has moved past this base.
void BuildExitDoor(Engine& engine, Entity& base, const BaseLayout& layout, core::IntRef* level) {
  // The components are added in the reverse of the order the signal takes, because each needs a
  // handle to the one it calls. When the level reference changes, the observer calls
  // CheckIfPassed, and the check's RequiredBaseLevelReached event then calls CloseExit on the
  // controller.
  Entity& door = engine.CreateEntity("Exit Door", &base, false);
  door.SetLocalPosition(layout.exit_door);
  Entity& wall = engine.CreateEntity("Exit Wall", &door, false);
  auto& controller = door.AddComponent<progression::PreviousBaseExitDoorController>(
      [&](progression::PreviousBaseExitDoorController& c) {
        c.BaseIndex = layout.base_level;
        c.WallObject = wall.GetHandle();
      });
  auto& check = door.AddComponent<progression::BaseLevelCheck>([&](progression::BaseLevelCheck& c) {
    c.CurrentBaseLevel = level;
    c.RequiredBaseLevelReached.Add(Handle<progression::PreviousBaseExitDoorController>(controller),
                                   &progression::PreviousBaseExitDoorController::CloseExit);
  });
  door.AddComponent<core::ValueObserver>([&](core::ValueObserver& o) {
    o.Reference = level;
    o.OnReferenceChanged.Add(Handle<progression::BaseLevelCheck>(check),
                             &progression::BaseLevelCheck::CheckIfPassed);
  });
  door.SetActive(true);
}

void RegisterPlayerTemplate(Engine& engine, const GameContent& content,
                            const PlayerTemplateSettings& player) {
  core::AssetRegistry& assets = content.Assets();
  auto* player_transform = assets.Find<core::TransformRef>(player.player_transform);
  auto* way_point = assets.Find<core::TransformRef>(player.active_base_way_point);
  // The template callback runs after this function has returned, so it captures by value: the two
  // asset pointers and this copy of the settings, not the caller's record.
  const PlayerTemplateSettings settings = player;
  engine.RegisterTemplate(player.id, [=](Entity& root) {
    root.SetName("Player");
    root.SetTag("Player");
    root.AddComponent<core::ValueSetter>([&](core::ValueSetter& s) {
      s.Reference = player_transform;
      s.SetOn = core::ValueSetter::SetTime::Created;
      s.TransformValue = root.GetHandle();
    });
    root.AddComponent<WalkerStandIn>([&](WalkerStandIn& w) {
      w.ActiveBaseWayPoint = way_point;
      w.WalkSpeed = settings.walk_speed;
    });
  });
}

// The attribution token of a base level from the build settings. A token that is not six
// characters is a mistake in the settings; it is still used (the attribution service refuses it
// and says so), but the world says which key is wrong.
std::string AttributionToken(const BuildSettings& build, int base_level) {
  const std::string key = AttributionTokenSettingKey(base_level);
  std::string token = build.GetString(key);
  if (token.size() != ATTRIBUTION_TOKEN_LENGTH) {
    DevLog::Warning("Build setting " + key + " is \"" + token + "\"; attribution tokens have " +
                    std::to_string(ATTRIBUTION_TOKEN_LENGTH) + " characters");
  }
  return token;
}

void BuildWorld(Engine& engine, const GameContent& content, const WorldLayout& world) {
  core::AssetRegistry& assets = content.Assets();
  // The same pointer goes to the door and marker of each base, to the controller and to the
  // enabler, so one change of the level value reaches them all.
  auto* level = assets.Find<core::IntRef>(world.current_base_level);
  auto* player_transform = assets.Find<core::TransformRef>(world.player_transform);
  auto* way_point = assets.Find<core::TransformRef>(world.active_base_way_point);
  auto* new_base_unlocked = assets.Find<core::GameEvent>(world.new_base_unlocked);

  Entity& root = engine.CreateEntity(world.name);
  std::vector<Handle<Entity>> bases;
  // Filled in step with `bases`: entry i of both lists belongs to world.bases[i]. Skipping a base
  // in one list alone would shift the other against it.
  std::vector<Handle<Entity>> spawn_points;
  for (std::size_t i = 0; i < world.bases.size(); ++i) {
    const BaseLayout& layout = world.bases[i];
    Entity& base = engine.CreateEntity(layout.name, &root, false);
    base.SetLocalPosition(layout.position);
    base.AddComponent<progression::BaseLevelProvider>(
        [&](progression::BaseLevelProvider& p) { p.BaseLevel = layout.base_level; });
    Entity& spawn = engine.CreateEntity("Player Spawn Point", &base);
    spawn.SetLocalPosition(layout.spawn_point);
    // Shown only while this base is the current one (its flag, its arrows, its signs).
    Entity& marker = engine.CreateEntity("Current Base Marker", &base, false);
    marker.AddComponent<progression::BaseObjectEnabler>(
        [&](progression::BaseObjectEnabler& e) { e.CurrentBaseLevel = level; });
    marker.SetActive(true);
    if (layout.has_exit_door) BuildExitDoor(engine, base, layout, level);
    // As authored: the first base of the world and its neighbour; the enabler corrects it for the
    // current base on the first frame.
    base.SetActive(i <= 1);
    bases.push_back(base.GetHandle());
    spawn_points.push_back(spawn.GetHandle());
  }

  // Read after the bases are placed, since a spawn point's position is relative to its base. A
  // world without bases starts the player at the origin.
  const glm::vec3 first_spawn = spawn_points.empty() ? glm::vec3(0.0f) : spawn_points.front()->Position();
  const PlayerTemplateSettings* player = content.PlayerTemplate(world.player_template);
  if (Entity* player_entity = engine.Instantiate(world.player_template, first_spawn)) {
    if (auto* walker = player_entity->GetComponent<WalkerStandIn>();
        walker && player && !world.bases.empty()) {
      const glm::vec2 area = world.bases.front().size;
      // Half the shorter side gives a circle that fits the base whatever its proportions, and the
      // margin is taken off that: a 20 by 30 base with a margin of 2 gives 10 - 2 = 8. A margin
      // larger than the half side would make the radius negative, so it is held at 0.
      walker->WanderRadius = std::max(0.0f, std::min(area.x, area.y) * 0.5f - player->wander_margin);
    }
  }

  // Made after the bases and the player, and activated as the last step, so what it refers to
  // already exists.
  Entity& controller = engine.CreateEntity("Base Controller", nullptr, false);
  BuildSettings& build = engine.Get<BuildSettings>();
  controller.AddComponent<BaseController>([&](BaseController& c) {
    c.CurrentBaseLevel = level;
    c.NewBaseUnlocked = new_base_unlocked;
    c.PlayerTransform = player_transform;
    c.PlayerSpawnPoints = spawn_points;
    c.ActiveBaseWayPoint = way_point;
    for (int l = BaseController::FIRST_TRACKED_LEVEL; l <= BaseController::LAST_TRACKED_LEVEL; ++l) {
      // Slots count from the first tracked level: with levels 2 to 5, level 2 fills slot 0 and
      // level 5 fills slot 3.
      c.AttributionTokens[static_cast<std::size_t>(l - BaseController::FIRST_TRACKED_LEVEL)] =
          AttributionToken(build, l);
    }
  });
  controller.AddComponent<progression::BaseEnabler>([&](progression::BaseEnabler& e) {
    e.BaseEntities = bases;
    e.BaseLevel = level;
  });
  // Zero or a negative time leaves the component out altogether, so the content alone decides
  // whether a world has it.
  if (content.Boot().stand_in_seconds_per_base > 0.0f) {
    controller.AddComponent<BaseProgressStandIn>([&](BaseProgressStandIn& s) {
      s.CurrentBaseLevel = level;
      s.SecondsPerBase = content.Boot().stand_in_seconds_per_base;
    });
  }
  controller.SetActive(true);
}

}  // namespace

std::string AttributionTokenSettingKey(int base_level) {
  return "attribution.level_" + std::to_string(base_level) + "_token";
}

void RegisterScenesAndTemplates(Engine& engine, const GameContent& content) {
  for (const PlayerTemplateSettings& player : content.PlayerTemplates())
    RegisterPlayerTemplate(engine, content, player);
  engine.RegisterScene(STARTUP_SCENE_INDEX, "Start-up",
                       [&content](Engine& e, Scene&) { BuildStartup(e, content); });
  engine.RegisterScene(TRANSITION_SCENE_INDEX, "Transition", [](Engine& e, Scene&) { BuildTransition(e); });
  for (const WorldLayout& world : content.Worlds()) {
    // World 1 lands on FIRST_WORLD_SCENE_INDEX itself, world 2 on the index after it. The callback
    // holds a reference to this entry of the world list, so the list must stay in place, unchanged
    // in size, for as long as the scene can be built.
    engine.RegisterScene(progression::FIRST_WORLD_SCENE_INDEX + world.number - 1, world.name,
                         [&content, &world](Engine& e, Scene&) { BuildWorld(e, content, world); });
  }
}

}  // namespace garrison::content
