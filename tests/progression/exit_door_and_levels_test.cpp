// PreviousBaseExitDoorController and LevelManager: what they save and restore.
#include <limits>

#include "progression/level_manager.h"
#include "progression/previous_base_exit_door_controller.h"
#include "progression_fixture.h"

namespace garrison::progression::testing {
namespace {

// Builds exit doors with a chosen base index and counts how often each one closes.
class ExitDoorTest : public ProgressionFixture {
 protected:
  // Borrowed pointers to what the engine created; they stay usable only while the door exists.
  struct Door {
    Entity* entity;
    Entity* wall;
    Component* trigger;
    PreviousBaseExitDoorController* controller;
  };
  // A trigger stand-in: any component can be the passage the door switches off.
  struct Passage : Component {};

  // The callback keeps closed_count, so the counter must live as long as the door can still close.
  // The door is wired while inactive and switched on last. One that was saved as closed has
  // therefore already closed, and counted once, when this returns.
  Door MakeDoor(int base_index, int* closed_count) {
    Entity& door = engine.CreateEntity("Exit Door", nullptr, false);
    // An inactive wall means an open passage; closing the door shows it.
    Entity& wall = engine.CreateEntity("Wall", &door, false);
    Passage& trigger = door.AddComponent<Passage>();
    auto& controller =
        door.AddComponent<PreviousBaseExitDoorController>([&](PreviousBaseExitDoorController& c) {
          c.BaseIndex = base_index;
          c.WallObject = wall.GetHandle();
          c.TriggerControl = Handle<Component>(trigger);
          c.OnClosed.Add([closed_count] { ++*closed_count; });
        });
    door.SetActive(true);
    return {&door, &wall, &trigger, &controller};
  }
};

TEST_F(ExitDoorTest, AnOpenDoorStaysOpenUntilClosedAndThenClosesOnEveryEnable) {
  int closed = 0;
  Door door = MakeDoor(2, &closed);
  EXPECT_FALSE(door.wall->ActiveSelf());
  EXPECT_TRUE(door.trigger->Enabled());
  EXPECT_EQ(closed, 0);

  door.controller->CloseExit();
  // The key ends in the door's base index, so each base keeps its own state.
  EXPECT_TRUE(Store().GetBool("PreviouslyBaseExitDoor2"));
  EXPECT_TRUE(door.wall->ActiveSelf());
  EXPECT_FALSE(door.trigger->Enabled());
  EXPECT_EQ(closed, 1);

  // CloseExit made the count 1 and each enable adds one more, so the count equals the round
  // number.
  for (int round = 2; round <= 3; ++round) {
    // Something else reopens the passage; the next enable closes it again.
    door.wall->SetActive(false);
    door.trigger->SetEnabled(true);
    door.entity->SetActive(false);
    door.entity->SetActive(true);
    EXPECT_TRUE(door.wall->ActiveSelf()) << "enable " << round;
    EXPECT_FALSE(door.trigger->Enabled()) << "enable " << round;
    EXPECT_EQ(closed, round);
  }
}

TEST_F(ExitDoorTest, ASavedDoorIsClosedWhenItAppearsAndOthersAreNot) {
  // Stored before the doors exist, because they read it when they become active.
  Store().SetBool("PreviouslyBaseExitDoor3", true);
  int closed_3 = 0, closed_4 = 0;
  Door door_3 = MakeDoor(3, &closed_3);
  Door door_4 = MakeDoor(4, &closed_4);
  EXPECT_TRUE(door_3.wall->ActiveSelf());
  EXPECT_EQ(closed_3, 1);
  EXPECT_FALSE(door_4.wall->ActiveSelf());
  EXPECT_EQ(closed_4, 0);
}

TEST(LevelManager, PicksTutorialLevelsFirstThenLoopsTheRegularOnes) {
  // Choosing a template needs no engine, so the manager stands alone here.
  LevelManager manager;
  manager.TutorialLevelTemplates = {"t1", "t2"};
  manager.LevelTemplates = {"a", "b", "c"};
  // Past the tutorials the index is (level - tutorials - 1) mod regular levels: level 6 gives (6 -
  // 2 - 1) mod 3 = 0, "a" again. Levels below 1 wrap within the tutorials without a negative
  // index: 0 gives (0 - 1) mod 2 = 1, "t2".
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "t1"}, {2, "t2"}, {3, "a"}, {4, "b"}, {5, "c"}, {6, "a"}, {0, "t2"}, {-1, "t1"},
  };
  for (const auto& [level, expected] : cases) EXPECT_EQ(manager.TemplateForLevel(level), expected) << level;
  // With no tutorials the regular levels start at level 1, and level 4 is back at index (4 - 1)
  // mod 3 = 0.
  manager.TutorialLevelTemplates.clear();
  EXPECT_EQ(manager.TemplateForLevel(1), "a");
  EXPECT_EQ(manager.TemplateForLevel(4), "a");
  manager.TutorialLevelTemplates = {"t1"};
  manager.LevelTemplates.clear();
  EXPECT_EQ(manager.TemplateForLevel(1), "") << "no regular levels: nothing, tutorials or not";
}

TEST_F(ExitDoorTest, TheLevelManagerRestoresBuildsReportsAndAdvancesTheCounter) {
  auto* current_level = engine.Get<core::AssetRegistry>().Create<core::IntRef>("current_level");
  int built = 0;
  // Counts the builds of the second template only, the one level 2 must pick: (2 - 0 - 1) mod 2 is
  // 1.
  engine.RegisterTemplate("level b", [&](Entity&) { ++built; });
  Store().SetInt(LevelManager::CURRENT_LEVEL_SAVE_KEY, 2);
  auto& manager =
      engine.CreateEntity("Levels", nullptr, false).AddComponent<LevelManager>([&](LevelManager& m) {
        m.CurrentLevel = current_level;
        m.LevelTemplates = {"level a", "level b"};
      });
  // Activation restores the counter and builds the level; the checks below run without a frame.
  manager.GetEntity().SetActive(true);
  EXPECT_EQ(current_level->Value(), 2);
  EXPECT_EQ(built, 1);
  manager.AnalyticsLevelStartedEvent();
  manager.AnalyticsLevelFailedEvent();
  // Reports the level just played and then advances, so the log says 2 while the counter and the
  // store hold 3. The failure before it leaves the counter alone.
  manager.AnalyticsLevelCompletedEvent();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"started 2", "level_failed", "completed 2"}));
  EXPECT_EQ(current_level->Value(), 3);
  EXPECT_EQ(Store().GetInt(LevelManager::CURRENT_LEVEL_SAVE_KEY), 3);
}

// A damaged save can hold any int; the counter must neither pick its template nor advance by
// overflowing.
TEST_F(ExitDoorTest, TheLevelCounterAtTheEndsOfTheIntRangeNeitherOverflowsNorWraps) {
  LevelManager picker;
  picker.TutorialLevelTemplates = {"t1", "t2", "t3"};
  picker.LevelTemplates = {"a", "b"};
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // (kMin - 1) mod 3 is 0; (kMax - 3 - 1) mod 2 is 1.
  EXPECT_EQ(picker.TemplateForLevel(kMin), "t1");
  // The tutorial count is taken off first, so the largest level still gives a valid index into the
  // two regular ones.
  EXPECT_EQ(picker.TemplateForLevel(kMax), "b");

  auto* current_level = engine.Get<core::AssetRegistry>().Create<core::IntRef>("current_level");
  Store().SetInt(LevelManager::CURRENT_LEVEL_SAVE_KEY, kMax);
  auto& manager = engine.CreateEntity("Levels").AddComponent<LevelManager>(
      [&](LevelManager& m) { m.CurrentLevel = current_level; });
  // The completion is still reported at the upper limit; just the step to the next level is left
  // out.
  manager.AnalyticsLevelCompletedEvent();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"completed " + std::to_string(kMax)}));
  EXPECT_EQ(current_level->Value(), kMax) << "the last level stays the last, it does not wrap to the lowest";
  EXPECT_EQ(Store().GetInt(LevelManager::CURRENT_LEVEL_SAVE_KEY), kMax);
}

TEST_F(ExitDoorTest, WithoutASavedCounterTheLevelManagerStartsAtOne) {
  auto* current_level = engine.Get<core::AssetRegistry>().Create<core::IntRef>("current_level");
  // A leftover value that must not survive: without a saved counter the manager writes 1 over it.
  current_level->SetValue(9);
  engine.CreateEntity("Levels").AddComponent<LevelManager>(
      [&](LevelManager& m) { m.CurrentLevel = current_level; });
  EXPECT_EQ(current_level->Value(), 1);
}

}  // namespace
}  // namespace garrison::progression::testing
