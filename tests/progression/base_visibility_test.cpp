// BaseEnabler, BaseObjectEnabler and BaseLevelCheck: what is shown, and which branch runs, by base level.
#include "platform/action_list.h"
#include "progression/base_enabler.h"
#include "progression/base_level_check.h"
#include "progression/base_level_provider.h"
#include "progression/base_object_enabler.h"
#include "progression_fixture.h"

namespace garrison::progression::testing {
namespace {

using States = std::vector<bool>;

// Adds a row of base roots and a way to read their visibility as one value, so that a whole row
// can be compared in a single expectation.
class BaseVisibilityTest : public ProgressionFixture {
 protected:
  // Five base roots; as authored, the first two shown.
  std::vector<Handle<Entity>> MakeBases() {
    std::vector<Handle<Entity>> bases;
    for (int i = 0; i < 5; ++i) {
      Entity& base = engine.CreateEntity("Base " + std::to_string(i + 1));
      base.SetActive(i <= 1);
      bases.push_back(base.GetHandle());
    }
    return bases;
  }
  // Reads each root's own flag, so the result does not depend on the state of a parent.
  static States ActiveStates(const std::vector<Handle<Entity>>& bases) {
    States states;
    for (const auto& base : bases) states.push_back(base->ActiveSelf());
    return states;
  }
};

TEST_F(BaseVisibilityTest, TheEnablerShowsTheCurrentBaseAndItsNeighboursOneEntityPerFrame) {
  auto bases = MakeBases();
  // Base 3 has index 2, so its neighbours are at indices 1 and 3.
  level->SetValue(3);
  engine.CreateEntity("Enabler").AddComponent<BaseEnabler>([&](BaseEnabler& e) {
    e.BaseEntities = bases;
    e.BaseLevel = level;
  });
  // Bases 1, 2, 3 shown, 0 and 4 hidden. The walk starts on the first tick (base 0) and then
  // takes one base at each end of frame: bases 0 and 1 in frame 1, then one per frame.
  const std::vector<States> after_frame = {
      {false, true, false, false, false}, {false, true, true, false, false}, {false, true, true, true, false},
      {false, true, true, true, false},   {false, true, true, true, false},
  };
  // Compared after every frame, since the end state alone would not show the pace. The last three
  // rows are equal because base 4, reached in frame 4, was hidden from the start and frame 5 has
  // nothing left to do.
  for (std::size_t frame = 0; frame < after_frame.size(); ++frame) {
    engine.Step(kFrame);
    EXPECT_EQ(ActiveStates(bases), after_frame[frame]) << "after frame " << frame + 1;
  }
  EXPECT_EQ(engine.RunningSequenceCount(), 0u) << "the walk ends after the last base";
}

TEST_F(BaseVisibilityTest, OnTheFirstBaseOfAWorldTheEnablerKeepsTheAuthoredStates) {
  // For each of these levels (level - 1) mod 5 is 0: the first bases of three worlds.
  for (int start_level : {1, 6, 11}) {
    // Every round gets its own bases and enabler, so no states carry over from the level before.
    auto bases = MakeBases();
    level->SetValue(start_level);
    engine.CreateEntity("Enabler").AddComponent<BaseEnabler>([&](BaseEnabler& e) {
      e.BaseEntities = bases;
      e.BaseLevel = level;
    });
    // Longer than the four frames a full walk takes, so a walk that did start would have shown its
    // changes by now.
    engine.StepFrames(8, kFrame);
    EXPECT_EQ(ActiveStates(bases), (States{true, true, false, false, false})) << "level " << start_level;
  }
}

TEST_F(BaseVisibilityTest, AnObjectOfABaseIsShownExactlyWhileItsBaseIsCurrent) {
  Entity& base = engine.CreateEntity("Base 2");
  base.AddComponent<BaseLevelProvider>([](BaseLevelProvider& p) { p.BaseLevel = 2; });
  // The holder puts the provider two levels above the marker, so the enabler has to look further
  // up than its direct parent.
  Entity& holder = engine.CreateEntity("Holder", &base);
  Entity& marker = engine.CreateEntity("Marker", &holder);
  marker.AddComponent<BaseObjectEnabler>([&](BaseObjectEnabler& e) { e.CurrentBaseLevel = level; });
  level->SetValue(1);
  EXPECT_TRUE(marker.ActiveSelf()) << "nothing happens before its first tick";
  engine.Step(kFrame);
  EXPECT_FALSE(marker.ActiveSelf());
  // No frame is stepped after this or the next writes: the marker reacts inside SetValue.
  level->SetValue(2);
  EXPECT_TRUE(marker.ActiveSelf()) << "it stays subscribed while hidden, and shows itself again";
  level->SetValue(3);
  EXPECT_FALSE(marker.ActiveSelf());
  // The marker is hidden at this moment, so leaving the subscription must not depend on its being
  // active.
  engine.Destroy(marker);
  level->SetValue(2);  // a destroyed enabler has left the subscription
  EXPECT_EQ(level->OnValueChanged.Count(), 0u);
}

TEST_F(BaseVisibilityTest, LevelChecksTakeTheirBranchByTheCurrentLevel) {
  Entity& base = engine.CreateEntity("Base 3");
  base.AddComponent<BaseLevelProvider>([](BaseLevelProvider& p) { p.BaseLevel = 3; });
  Entity& checker = engine.CreateEntity("Checker", &base);
  std::string branch;
  auto& check = checker.AddComponent<BaseLevelCheck>([&](BaseLevelCheck& c) {
    c.CurrentBaseLevel = level;
    c.RequiredBaseLevelReached.Add([&] { branch = "required"; });
    c.DifferentBaseLevelReached.Add([&] { branch = "different"; });
  });
  // The pointer to member lets one table drive all three checks.
  struct Case {
    void (BaseLevelCheck::*check)();
    const char* name;
    int level;
    const char* expected;
  };
  // The provider says base 3. "Reached" needs level 3 exactly, "passed" needs a level above 3, and
  // "current or previous" accepts 3 and 4, where base 3 is the current base or the one just before
  // it.
  const std::vector<Case> cases = {
      {&BaseLevelCheck::CheckIfReached, "reached", 3, "required"},
      {&BaseLevelCheck::CheckIfReached, "reached", 4, "different"},
      {&BaseLevelCheck::CheckIfPassed, "passed", 3, "different"},
      {&BaseLevelCheck::CheckIfPassed, "passed", 4, "required"},
      {&BaseLevelCheck::CheckIfPassed, "passed", 2, "different"},
      {&BaseLevelCheck::CheckIfCurrentOrPreviousBase, "current or previous", 2, "different"},
      {&BaseLevelCheck::CheckIfCurrentOrPreviousBase, "current or previous", 3, "required"},
      {&BaseLevelCheck::CheckIfCurrentOrPreviousBase, "current or previous", 4, "required"},
      {&BaseLevelCheck::CheckIfCurrentOrPreviousBase, "current or previous", 5, "different"},
  };
  for (const Case& c : cases) {
    level->SetValue(c.level);
    // Emptied before each check, so that one which runs neither branch fails instead of matching
    // the answer left by the row before.
    branch.clear();
    (check.*c.check)();
    EXPECT_EQ(branch, c.expected) << c.name << " at level " << c.level;
  }
}

TEST_F(BaseVisibilityTest, ALevelCheckWithoutAProviderDoesNothing) {
  // It has no parent and no provider of its own, so there is no base level to compare with.
  Entity& loose = engine.CreateEntity("Loose");
  // One counter serves both branches, because neither may run.
  int calls = 0;
  auto& check = loose.AddComponent<BaseLevelCheck>([&](BaseLevelCheck& c) {
    c.CurrentBaseLevel = level;
    c.RequiredBaseLevelReached.Add([&] { ++calls; });
    c.DifferentBaseLevelReached.Add([&] { ++calls; });
  });
  check.CheckIfReached();
  check.CheckIfPassed();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace garrison::progression::testing
