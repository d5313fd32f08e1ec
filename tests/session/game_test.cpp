// The game session with the real content: boot, the world of the saved level, determinism.
#include "session/game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "content/content_fixture.h"
#include "core/asset_registry.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "economy/unlock_area.h"
#include "platform/analytics_log.h"
#include "platform/pathfinding.h"
#include "platform/save_store.h"
#include "progression/base_controller.h"
#include "progression/loading_screen.h"
#include "session/boot_to_world.h"
#include "session/stand_ins.h"

namespace garrison::session::testing {
namespace {

using content::ContentErrors;
using content::testing::ScratchFolder;

int SceneIndex(Game& game) {
  return game.GetEngine().ActiveScene()->Index();
}

// Steps until the world scene is active (the loading screen takes a little over 2 s).
void StepUntilWorld(Game& game) {
  for (int frame = 0; frame < 600 && SceneIndex(game) < 3; ++frame) game.Step();
  ASSERT_GE(SceneIndex(game), 3);
}

std::size_t LevelStartedReports(Game& game) {
  return game.GetEngine().Get<AnalyticsLog>().Count(AnalyticsKind::LevelStarted, "level_started");
}

glm::vec3 PlayerPosition(Game& game) {
  Entity* player = game.GetEngine().FindEntity("Player");
  return player ? player->Position() : glm::vec3(-999.0f);
}

TEST(Game, TheGamesOwnContentLoadsWithoutProblems) {
  auto game = CreateGame();
  ASSERT_TRUE(game);
  ASSERT_GE(game->WorldCount(), 2);
  for (int world = 1; world <= game->WorldCount(); ++world)
    EXPECT_TRUE(game->GetEngine().HasScene(world + 2)) << "world " << world;
  EXPECT_TRUE(game->GetEngine().HasScene(STARTUP_SCENE_INDEX));
  EXPECT_TRUE(game->GetEngine().HasScene(TRANSITION_SCENE_INDEX));
}

TEST(Game, AFreshInstallOpensTheFirstWorldOnTheFirstBaseAndReportsTheStartOnce) {
  ScratchFolder folder;
  const std::string save = folder.Path("save.sqlite");
  {
    auto game = CreateGame();
    ASSERT_TRUE(game->GetEngine().Get<SaveStore>().OpenFile(save).opened);
    int unlocked = 0;
    auto* event = game->GetEngine().Get<core::AssetRegistry>().Find<core::GameEvent>("new_base_unlocked");
    ASSERT_NE(event, nullptr);
    event->OnEventRaised.Subscribe(core::CallbackKey::Of(&unlocked), [&] { ++unlocked; });
    game->Boot();
    StepUntilWorld(*game);
    EXPECT_EQ(SceneIndex(*game), 3);
    EXPECT_EQ(PlayerPosition(*game), glm::vec3(0.0f, 0.0f, -12.0f)) << "spawn point 0 of world 1";
    game->Step();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(LevelStartedReports(*game), 1u);
    game->Quit();
  }
  auto second = CreateGame();
  ASSERT_TRUE(second->GetEngine().Get<SaveStore>().OpenFile(save).opened);
  second->Boot();
  StepUntilWorld(*second);
  second->StepFrames(10);
  EXPECT_EQ(LevelStartedReports(*second), 0u) << "a second start reports nothing at start-up";
}

TEST(Game, ASavedLevelSevenOpensTheSecondWorldOnItsSecondBase) {
  auto game = CreateGame();
  SaveStore& store = game->GetEngine().Get<SaveStore>();
  store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 7);
  store.SetBool(progression::BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
  game->Boot();
  StepUntilWorld(*game);
  EXPECT_EQ(SceneIndex(*game), 4);
  EXPECT_EQ(PlayerPosition(*game), glm::vec3(50.0f, 0.0f, -12.0f)) << "spawn point 1 of world 2";
  auto* level = game->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level");
  EXPECT_EQ(level->Value(), 7);
  // The enabler shows bases 6, 7 and 8 of the world and hides the last two.
  game->StepFrames(10);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Base 6", true}, {"Base 7", true}, {"Base 8", true}, {"Base 9", false}, {"Base 10", false}};
  for (const auto& [name, active] : expected) {
    Entity* base = game->GetEngine().FindEntity("World 2")->FindChild(name);
    ASSERT_NE(base, nullptr) << name;
    EXPECT_EQ(base->ActiveSelf(), active) << name;
  }
}

TEST(Game, TheExitOfAPassedBaseClosesAndStaysClosedAfterARestart) {
  auto game = CreateGame();
  game->Boot();
  StepUntilWorld(*game);
  game->Step();
  // The exit opens with the next part of the base; the player left through it.
  Entity* base_1 = game->GetEngine().FindEntity("World 1")->FindChild("Base 1");
  base_1->FindChild("Next Part Area")->GetComponent<economy::UnlockArea>()->Unlock();
  game->Step();
  auto* level = game->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level");
  level->SetValue(2);
  SaveStore& store = game->GetEngine().Get<SaveStore>();
  EXPECT_TRUE(store.GetBool("PreviouslyBaseExitDoor1"));
  EXPECT_FALSE(store.HasKey("PreviouslyBaseExitDoor2"));
  Entity* wall = game->GetEngine().FindEntity("World 1")->FindChild("Base 1")->FindChild("Exit Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->ActiveSelf());
  // Back through the loading screen: the saved door closes again as the world is built.
  game->GetEngine().LoadScene(STARTUP_SCENE_INDEX);
  StepUntilWorld(*game);
  game->StepFrames(2);  // the bought next part shows the exit door on its first tick
  wall = game->GetEngine().FindEntity("World 1")->FindChild("Base 1")->FindChild("Exit Wall");
  EXPECT_TRUE(wall->ActiveSelf());
}

// The boss waits in the strip beyond the east wall. The strip is walled off at both ends while its
// base is the current one, so the only way to the boss is the exit door that the base's next part
// opens; once the base is won the ends come down and the way on leads round to the next base. So
// for every base of both worlds, from a save of that base.
TEST(Game, EachBossIsReachedThroughItsExitDoorAndTheWayOnOpensOnceItsBaseIsWon) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("base " + std::to_string(level));
    auto game = BootToWorld(1, [level](Game& fresh) {
      SaveStore& store = fresh.GetEngine().Get<SaveStore>();
      store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, level);
      store.SetBool(progression::BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
    });
    game->StepFrames(10);  // the enabler shows the saved base and its neighbours one per frame
    Engine& engine = game->GetEngine();
    Pathfinding& paths = engine.Get<Pathfinding>();
    const int world = (level - 1) / 5 + 1;
    const float root_x = 50.0f * static_cast<float>((level - 1) % 5);
    const glm::vec3 home{root_x, 0.0f, -12.0f};                // the base's way point
    const glm::vec3 by_the_boss{root_x + 25.0f, 0.0f, 10.8f};  // in the strip, within reach of the boss
    const glm::vec3 strip_north{root_x + 25.0f, 0.0f, 17.0f};
    const glm::vec3 beyond_north{root_x + 25.0f, 0.0f, 24.0f};
    ASSERT_TRUE(paths.EnsureMesh());
    EXPECT_EQ(paths.FindPath(home, by_the_boss).status, PathStatus::Partial) << "the exit is still shut";
    EXPECT_FALSE(paths.IsStraightPathClear(strip_north, beyond_north)) << "the strip's north end is walled";

    Entity* base =
        engine.FindEntity("World " + std::to_string(world))->FindChild("Base " + std::to_string(level));
    ASSERT_NE(base, nullptr);
    base->FindChild("Next Part Area")->GetComponent<economy::UnlockArea>()->Unlock();
    game->StepFrames(2);
    ASSERT_TRUE(paths.EnsureMesh());
    const PathResult way = paths.FindPath(home, by_the_boss);
    EXPECT_EQ(way.status, PathStatus::Complete);
    const bool through_the_door =
        std::any_of(way.waypoints.begin(), way.waypoints.end(), [&](glm::vec3 corner) {
          return std::abs(corner.x - (root_x + 20.0f)) < 2.0f && std::abs(corner.z) < 2.5f;
        });
    EXPECT_TRUE(through_the_door) << "the way leads through the exit door in the east wall";
    EXPECT_FALSE(paths.IsStraightPathClear(strip_north, beyond_north)) << "still walled while the boss lives";
    if (level % 5 == 0) continue;  // the last base of a world is left through the world's end

    engine.Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level")->SetValue(level + 1);
    game->StepFrames(2);
    ASSERT_TRUE(paths.EnsureMesh());
    EXPECT_TRUE(paths.IsStraightPathClear(strip_north, beyond_north))
        << "the way on to the next base is open";
  }
}

// The determinism test below compares whole runs, where one change drags others along (the
// player's walk moves its entity and the transform it is named by). Here each part of the state
// changes alone, so a hash that left out transforms, active flags, reference values or saved keys
// is caught; undoing the change must give the first hash back.
TEST(Game, TheStateHashSeesEachPartOfTheStateAlone) {
  auto game = CreateGame();
  game->Boot();
  StepUntilWorld(*game);
  game->StepFrames(10);
  Engine& engine = game->GetEngine();
  SaveStore& store = engine.Get<SaveStore>();
  auto& assets = engine.Get<core::AssetRegistry>();
  Entity& base_4 = *engine.FindEntity("World 1")->FindChild("Base 4");
  Entity& wall_1 = *engine.FindEntity("World 1")->FindChild("Base 1")->FindChild("Exit Wall");
  auto* counter = assets.Find<core::IntRef>("current_level");
  auto* way_point = assets.Find<core::TransformRef>("active_base_way_point");
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(way_point, nullptr);
  const Handle<Entity> first_way_point = way_point->Value();
  const int first_counter = counter->Value();
  const glm::vec3 first_position = wall_1.LocalPosition();
  auto* walker = engine.FindEntity("Player")->GetComponent<WalkerStandIn>();
  ASSERT_NE(walker, nullptr);

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const std::vector<Case> cases = {
      {"an entity's position (a hidden one)",
       [&] { wall_1.SetLocalPosition(first_position + glm::vec3(0.5f)); },
       [&] { wall_1.SetLocalPosition(first_position); }},
      {"an entity's rotation", [&] { base_4.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); },
       [&] { base_4.SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
      {"an entity's scale", [&] { base_4.SetLocalScale(glm::vec3(2.0f)); },
       [&] { base_4.SetLocalScale(glm::vec3(1.0f)); }},
      {"an entity's active flag", [&] { wall_1.SetActive(!wall_1.ActiveSelf()); },
       [&] { wall_1.SetActive(!wall_1.ActiveSelf()); }},
      {"a reference value no entity shows", [&] { counter->SetValue(first_counter + 1); },
       [&] { counter->SetValue(first_counter); }},
      {"the entity a transform reference names", [&] { way_point->SetValue(base_4.GetHandle()); },
       [&] { way_point->SetValue(first_way_point); }},
      {"a described field of a component", [&] { walker->WalkSpeed += 1.0f; },
       [&] { walker->WalkSpeed -= 1.0f; }},
      {"a component being enabled", [&] { walker->SetEnabled(false); }, [&] { walker->SetEnabled(true); }},
      {"a saved key being there", [&] { store.SetBool("PreviouslyBaseExitDoor4", false); },
       [&] { store.DeleteKey("PreviouslyBaseExitDoor4"); }},
      {"a saved key's value",
       [&] { store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 4); },
       [&] { store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 1); }},
  };
  store.SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 1);  // as after a first change
  ASSERT_FALSE(store.HasKey("PreviouslyBaseExitDoor4"));
  const std::uint64_t first = game->StateHash();
  EXPECT_EQ(game->StateHash(), first) << "the hash only reads the state";
  for (const Case& c : cases) {
    c.change();
    EXPECT_NE(game->StateHash(), first) << c.what;
    c.undo();
    EXPECT_EQ(game->StateHash(), first) << c.what << " undone";
  }
}

// Plays a game and takes the state hash every 10 simulated seconds.
std::vector<std::uint64_t> PlayAndHash(std::uint64_t seed, int saved_level) {
  auto game = CreateGame(seed);
  if (saved_level > 0) {
    game->GetEngine().Get<SaveStore>().SetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY,
                                              saved_level);
  }
  game->Boot();
  std::vector<std::uint64_t> hashes;
  for (int frame = 1; frame <= 60 * 90; ++frame) {
    game->Step();
    if (frame % 600 == 0) hashes.push_back(game->StateHash());
  }
  return hashes;
}

TEST(Game, TheSameSeedAndSaveGiveTheSameGameAndAnotherSeedAnotherOne) {
  const auto first = PlayAndHash(7, 2);
  const auto again = PlayAndHash(7, 2);
  EXPECT_EQ(first, again) << "frame for frame the same state";
  const auto other_seed = PlayAndHash(8, 2);
  EXPECT_NE(first.back(), other_seed.back()) << "the player's walk draws random numbers";
  const auto other_save = PlayAndHash(7, 3);
  EXPECT_NE(first.back(), other_save.back());
}

}  // namespace
}  // namespace garrison::session::testing
