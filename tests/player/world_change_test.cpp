// Leaving world 1 for world 2 with the game's own content: the fall of the last boss walks the
// character out, the transition scene loads the next world, and there the character walks in to
// the first base; a restart in between replays the walk in. Scene starts at bases 1 and 6, a
// boss still standing, and the last world lead nowhere.

#include <gtest/gtest.h>

#include <memory>

#include "ai/boss/boss_health.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "platform/input.h"
#include "platform/save_store.h"
#include "player/player_movement.h"
#include "player/player_world_changer.h"
#include "player/world_change_scene_loader.h"
#include "progression/base_progression.h"
#include "session/game.h"

namespace garrison::player::testing {
namespace {

constexpr int kWorld1 = 3;
constexpr int kWorld2 = 4;
const glm::vec3 kWorld2FirstSpawn{0.0f, 0.0f, -12.0f};
const glm::vec3 kWorld2BeginPoint{-20.0f, 0.0f, -12.0f};

class WorldChangeTest : public ::testing::Test {
 protected:
  // Boots with a saved base level (and the world-change flag) into the world of that level.
  void Boot(int level, bool world_changed = false) {
    content::ContentErrors errors;
    game = session::Game::Create({.seed = 1, .data_directory = {}}, errors);
    ASSERT_TRUE(game) << errors.Report();
    SaveStore& store = Store();
    store.SetInt(progression::CURRENT_BASE_LEVEL_SAVE_KEY, level);
    store.SetBool("FIRST_TIME_PLAYER", false);
    if (world_changed) store.SetBool(PlayerWorldChanger::KEY_IS_WORLD_CHANGED, true);
    game->Boot();
    // A touch of the joystick that moves nothing, as a player's first touch: the stand-in walker
    // steps aside for good.
    StepUntilScene(progression::SceneIndexOfBaseLevel(level), 600);
    Input& input = game->GetEngine().Get<Input>();
    Joystick* joystick = input.GetJoystick("Joystick");
    if (joystick == nullptr) joystick = &input.RegisterJoystick("Joystick");
    joystick->FeedPointerDown({0.0f, 0.0f});
    game->Step();
    joystick->FeedPointerUp();
  }
  SaveStore& Store() { return game->GetEngine().Get<SaveStore>(); }
  int Scene() { return game->GetEngine().ActiveScene()->Index(); }
  // Steps until scene `index` is active; the frames it took (or -1).
  int StepUntilScene(int index, int max_frames) {
    for (int frame = 0; frame < max_frames; ++frame) {
      if (Scene() == index) return frame;
      game->Step();
    }
    return Scene() == index ? max_frames : -1;
  }
  Entity* Player() { return game->GetEngine().FindEntity("Player"); }
  // The entity at a path of names from a root of the scene ("World 1/Bosses/Boss 5").
  Entity* AtPath(const std::string& path) {
    std::size_t start = 0;
    std::size_t slash = path.find('/');
    Entity* entity = game->GetEngine().FindEntity(path.substr(0, slash));
    while (entity != nullptr && slash != std::string::npos) {
      start = slash + 1;
      slash = path.find('/', start);
      entity = entity->FindChild(
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    }
    return entity;
  }
  PlayerWorldChanger* Changer() {
    Entity* entity = game->GetEngine().FindEntity("World Changer");
    return entity ? entity->GetComponent<PlayerWorldChanger>() : nullptr;
  }
  core::IntRef& Level() {
    return *game->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level");
  }
  // Brings the world's last boss in and beats it, as the player's weapon would.
  void BeatBoss(const std::string& path) {
    Entity* boss = AtPath(path);
    ASSERT_NE(boss, nullptr) << path;
    boss->SetActive(true);
    game->Step();
    auto* health = boss->GetComponentInChildren<ai::BossHealth>();
    ASSERT_NE(health, nullptr);
    health->Damage(1e9f, 1.0f, {1.0f, 0.0f, 0.0f}, boss->Position());
  }

  std::unique_ptr<session::Game> game;
};

TEST_F(WorldChangeTest, AFreshGameAtBaseOneDoesNotLeaveItsWorld) {
  Boot(1);
  ASSERT_NE(Changer(), nullptr);
  game->StepFrames(600);
  EXPECT_FALSE(Changer()->IsWalking()) << "the boss of base 5, never enabled, counts as fallen";
  EXPECT_EQ(Scene(), kWorld1);
  EXPECT_FALSE(Store().GetBool(PlayerWorldChanger::KEY_IS_WORLD_CHANGED));
}

TEST_F(WorldChangeTest, AtBaseFiveOrWithTheBossStandingNothingHappens) {
  Boot(5);
  Changer()->TryChangeWorld();
  EXPECT_FALSE(Changer()->IsWalking()) << "base 5 is not over yet";
  Entity* boss = AtPath("World 1/Bosses/Boss 5");
  ASSERT_NE(boss, nullptr);
  boss->SetActive(true);
  game->Step();
  Level().SetValue(6);
  EXPECT_FALSE(Changer()->IsWalking()) << "the last boss still stands";
}

// The whole change: boss 5 falls, the base level moves on to 6, the character walks to where the
// boss stood and out, the transition scene holds at least three seconds, and in world 2 the
// character walks in from the begin point to base 6 before the controls come back.
TEST_F(WorldChangeTest, TheLastBossFallsAndThePlayerWalksOutThroughTheTransitionIntoWorldTwo) {
  Boot(5);
  core::BoolRef& outside =
      *game->GetEngine().Get<core::AssetRegistry>().Find<core::BoolRef>("is_player_outside_the_base");
  outside.SetValue(true);  // out at the boss, beyond the walls
  BeatBoss("World 1/Bosses/Boss 5");
  EXPECT_EQ(Level().Value(), 6);
  ASSERT_TRUE(Changer()->IsWalking());
  Entity* player = Player();
  EXPECT_TRUE(player->GetComponent<combat::HealthBase>()->Immortal) << "nothing hurts a scripted walk";
  EXPECT_FALSE(player->GetComponent<PlayerMovement>()->Running());

  // Boss 5 stood at x = 225: the walk passes there, then goes on to the end point.
  float nearest_to_boss = 1e9f;
  int frames = 0;
  for (; frames < 60 * 40 && Scene() == kWorld1; ++frames) {
    if (Entity* walking = Player())
      nearest_to_boss =
          std::min(nearest_to_boss, glm::distance(walking->Position(), glm::vec3(225.0f, 0.0f, 0.0f)));
    game->Step();
  }
  ASSERT_EQ(Scene(), session::TRANSITION_SCENE_INDEX);
  EXPECT_LT(nearest_to_boss, 0.2f);
  EXPECT_TRUE(Store().GetBool(PlayerWorldChanger::KEY_IS_WORLD_CHANGED));

  const int in_transition = StepUntilScene(kWorld2, 600);
  ASSERT_GE(in_transition, 0) << "world 2 opened";
  EXPECT_GE(in_transition * session::Game::FRAME_TIME, 3.0f) << "the transition shows at least three seconds";

  game->StepFrames(3);
  player = Player();
  ASSERT_NE(player, nullptr);
  EXPECT_LT(glm::distance(player->Position(), kWorld2BeginPoint), 1.0f) << "enters from the begin point";
  EXPECT_FALSE(outside.Value()) << "the new world starts with the player inside its walls";
  EXPECT_TRUE(Changer()->IsWalking());
  int walk_in = 0;
  for (; walk_in < 60 * 8 && Changer()->IsWalking(); ++walk_in) game->Step();
  EXPECT_NEAR(walk_in * session::Game::FRAME_TIME, 7.0f, 0.1f) << "the walk in takes its authored time";
  EXPECT_LT(glm::distance(player->Position(), kWorld2FirstSpawn), 1e-3f)
      << "walked to base 6, now at " << player->Position().x << " " << player->Position().y << " "
      << player->Position().z;
  EXPECT_FALSE(Changer()->IsWalking());
  EXPECT_FALSE(Store().GetBool(PlayerWorldChanger::KEY_IS_WORLD_CHANGED));
  EXPECT_TRUE(player->GetComponent<PlayerMovement>()->Running()) << "the controls are back";
  EXPECT_FALSE(player->GetComponent<combat::HealthBase>()->Immortal);
}

TEST_F(WorldChangeTest, ARestartDuringTheChangeReplaysTheWalkIntoTheNewWorld) {
  Boot(6, /*world_changed=*/true);
  EXPECT_EQ(Scene(), kWorld2);
  game->StepFrames(2);
  ASSERT_TRUE(Changer()->IsWalking());
  EXPECT_LT(glm::distance(Player()->Position(), kWorld2BeginPoint), 1.0f);
  game->StepFrames(60 * 7 + 10);
  EXPECT_LT(glm::distance(Player()->Position(), kWorld2FirstSpawn), 1e-3f);
  EXPECT_FALSE(Store().GetBool(PlayerWorldChanger::KEY_IS_WORLD_CHANGED));
}

TEST_F(WorldChangeTest, ASavedBaseSixOpensWorldTwoWithoutAWalk) {
  Boot(6);
  EXPECT_EQ(Scene(), kWorld2);
  game->StepFrames(60);
  EXPECT_FALSE(Changer()->IsWalking()) << "a scene start at base 6 stays in world 2";
  EXPECT_LT(glm::distance(Player()->Position(), kWorld2FirstSpawn), 1e-3f);
}

TEST_F(WorldChangeTest, TheLastWorldsLastBossLeadsNowhere) {
  Boot(10);
  BeatBoss("World 2/Bosses/Boss 10");
  EXPECT_EQ(Level().Value(), 11);
  EXPECT_FALSE(Changer()->IsWalking()) << "no world 3 to walk to";
  game->StepFrames(600);
  EXPECT_EQ(Scene(), kWorld2);
}

// The transition scene alone: the saved level picks the world, and a world that is ready early
// still waits for the minimum time.
TEST_F(WorldChangeTest, TheTransitionLoadsTheWorldOfTheSavedLevelAfterItsMinimumTime) {
  const std::pair<int, int> cases[] = {{5, kWorld1}, {6, kWorld2}};
  for (const auto& [level, world] : cases) {
    Boot(1);
    Store().SetInt(progression::CURRENT_BASE_LEVEL_SAVE_KEY, level);
    game->GetEngine().LoadScene(session::TRANSITION_SCENE_INDEX);
    const int frames = StepUntilScene(world, 600);
    ASSERT_GE(frames, 0) << "level " << level;
    EXPECT_GE(frames * session::Game::FRAME_TIME, WorldChangeSceneLoader().MinWaitTime) << "level " << level;
    EXPECT_LE(frames * session::Game::FRAME_TIME, 3.0f + WorldChangeSceneLoader::BEFORE_ACTIVATION + 0.2f)
        << "level " << level;
  }
}

}  // namespace
}  // namespace garrison::player::testing
