/*
 * Records every call that a state's actions receive in one journal and compares its exact order
 * after engine steps and state changes. The manager under test registers a walk state with two
 * actions and a rest state with one, and its Init, run in the first engine frame even when the
 * manager is inactive, enters walk. A frame passes any physics step and then the update to the
 * current state's actions in list order. A change runs entirely inside ChangeState, so its end and
 * start entries appear in the middle of the tick that asked for it.
 */
#include "ai/state_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison::ai::testing {
namespace {

// Missing is left out of RegisterAll, so changing to it exercises the failed lookup unless a test
// registers it.
enum class TestStates { Walk = 0, Rest = 1, Missing = 2 };
std::string_view StateName(TestStates state) {
  switch (state) {
    case TestStates::Walk:
      return "Walk";
    case TestStates::Rest:
      return "Rest";
    case TestStates::Missing:
      return "Missing";
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of the function.
  return "";
}
// Its one value has the number 0, like Walk, so keys that compared numbers alone would take the
// two for equal.
enum class OtherStates { First = 0 };
std::string_view StateName(OtherStates) {
  return "First";
}

// Writes every call it receives into a shared journal, and runs a hook on demand.
class JournalAction final : public StateAction {
 public:
  JournalAction(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnEnd() override { Note("end"); }
  void OnFixedUpdate() override { Note("fixed"); }
  std::function<void(const std::string&)> on_call;

 private:
  // The entry is written before the hook runs, so whatever the hook causes is journalled after the
  // call that caused it.
  void Note(const std::string& what) {
    journal_.push_back(name_ + "." + what);
    if (on_call) on_call(what);
  }
  std::string name_;
  // A reference, so all actions of a manager write into the same list and their order relative to
  // each other can be seen.
  std::vector<std::string>& journal_;
};

class TestManager : public StateManager {
 public:
  std::vector<std::string> journal;
  JournalAction* walk_first = nullptr;
  JournalAction* walk_second = nullptr;
  JournalAction* rest_only = nullptr;
  bool initial_change = true;

  using StateManager::RegisterState;
  using StateManager::UnRegisterState;

  // The plain pointers are taken before the actions move into their state. Moving a unique_ptr
  // leaves the object where it is, so they stay valid for as long as the state lives. A second
  // call points them at the new actions.
  void RegisterAll() {
    State::Actions walk;
    walk.push_back(std::make_unique<JournalAction>("walk1", journal));
    walk.push_back(std::make_unique<JournalAction>("walk2", journal));
    walk_first = static_cast<JournalAction*>(walk[0].get());
    walk_second = static_cast<JournalAction*>(walk[1].get());
    RegisterState(StateKey::Of(TestStates::Walk), std::make_unique<State>(std::move(walk)));
    State::Actions rest;
    rest.push_back(std::make_unique<JournalAction>("rest", journal));
    rest_only = static_cast<JournalAction*>(rest[0].get());
    RegisterState(StateKey::Of(TestStates::Rest), std::make_unique<State>(std::move(rest)));
  }
  void UnRegisterAll() {
    UnRegisterState(StateKey::Of(TestStates::Walk));
    UnRegisterState(StateKey::Of(TestStates::Rest));
  }

 protected:
  void Init() override {
    RegisterAll();
    if (initial_change) ChangeState(TestStates::Walk);
  }
};

class StateManagerTest : public ::testing::Test {
 protected:
  // The log is shared by all tests in the process, so a line from an earlier one could satisfy a
  // check here.
  void SetUp() override { DevLog::Clear(); }
  // No frame has run when this returns, so Init and its change to walk are still to come and a
  // test can set hooks or options on the manager first.
  TestManager& Make(bool active) {
    TestManager& manager = engine.CreateEntity("Unit").AddComponent<TestManager>();
    manager.SetActive(active);
    return manager;
  }
  Engine engine;
};

TEST(StateKeyTest, KeysOfTwoEnumerationsNeverCompareEqual) {
  EXPECT_EQ(StateKey::Of(TestStates::Walk), StateKey::Of(TestStates::Walk));
  EXPECT_FALSE(StateKey::Of(TestStates::Walk) == StateKey::Of(TestStates::Rest));
  EXPECT_FALSE(StateKey::Of(TestStates::Walk) == StateKey::Of(OtherStates::First))
      << "same number, other kind";
  EXPECT_EQ(StateKey::Of(TestStates::Rest).Name(), "Rest");
}

TEST_F(StateManagerTest, FirstTickInitialisesAndTicksReachOnlyTheCurrentStateInListOrder) {
  TestManager& unit = Make(true);
  // Walk has the number 0, so a manager that started with a zero key would wrongly claim to be in
  // it.
  EXPECT_FALSE(unit.CurrentStateIs(TestStates::Walk)) << "no change has happened before the first tick";
  EXPECT_FALSE(unit.CurrentStateIs(TestStates::Rest));
  engine.Step(kGameFrame);
  // Physics steps of 0.02 s: the first 1/60 s frame holds none, the second one.
  EXPECT_EQ(unit.journal,
            (std::vector<std::string>{"walk1.start", "walk2.start", "walk1.update", "walk2.update"}));
  unit.journal.clear();
  engine.Step(kGameFrame);
  EXPECT_EQ(unit.journal,
            (std::vector<std::string>{"walk1.fixed", "walk2.fixed", "walk1.update", "walk2.update"}));
  EXPECT_EQ(unit.StateChangeCount(), 1);
}

// Init and both changes leave their start and end entries, but ten frames add no update or fixed
// entry.
TEST_F(StateManagerTest, AManagerNeverActivatedChangesStatesButNeverTicks) {
  TestManager& unit = Make(false);
  engine.StepFrames(5, kGameFrame);
  unit.ChangeState(TestStates::Rest);
  engine.StepFrames(5, kGameFrame);
  EXPECT_EQ(unit.journal,
            (std::vector<std::string>{"walk1.start", "walk2.start", "walk1.end", "walk2.end", "rest.start"}));
}

// The same key is not a special case: the state ends, starts again and counts as a second change.
TEST_F(StateManagerTest, ChangingToTheCurrentKeyEndsAndRestartsIt) {
  TestManager& unit = Make(false);
  engine.Step(kGameFrame);
  unit.journal.clear();
  unit.ChangeState(TestStates::Walk);
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"walk1.end", "walk2.end", "walk1.start", "walk2.start"}));
  EXPECT_EQ(unit.StateChangeCount(), 2);
}

// The old state ends although the new key leads nowhere. The key is kept and the change is
// counted, but no state is current, so the following change has nothing to end and only starts
// rest.
TEST_F(StateManagerTest, AnUnregisteredKeyLeavesNoStateThenTheNextChangeStartsWithoutAnEnd) {
  TestManager& unit = Make(true);
  engine.Step(kGameFrame);
  unit.journal.clear();
  unit.ChangeState(TestStates::Missing);
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"walk1.end", "walk2.end"}));
  EXPECT_TRUE(DevLog::Contains("Missing was not found"));
  EXPECT_TRUE(unit.CurrentStateIs(TestStates::Missing)) << "the requested key, registered or not";
  EXPECT_FALSE(unit.HasCurrentState());
  EXPECT_EQ(unit.StateChangeCount(), 2);
  unit.journal.clear();
  engine.StepFrames(3, kGameFrame);
  EXPECT_TRUE(unit.journal.empty()) << "no state: no ticks";
  unit.ChangeState(TestStates::Rest);
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"rest.start"}));
}

TEST_F(StateManagerTest, AChangeFromAnUpdateRunsInsideTheCallAndTheOldListStillFinishesItsFrame) {
  TestManager& unit = Make(true);
  engine.Step(kGameFrame);
  unit.journal.clear();
  unit.walk_first->on_call = [&](const std::string& what) {
    if (what == "update") unit.ChangeState(TestStates::Rest);
  };
  engine.Step(kGameFrame);
  // After walk1.update the hook ends both walk actions and starts rest, and then the loop goes on
  // with the old list. walk2 therefore gets an update after its own end, and an action must be
  // able to take that.
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"walk1.fixed", "walk2.fixed", "walk1.update", "walk1.end",
                                                    "walk2.end", "rest.start", "walk2.update"}));
  unit.journal.clear();
  engine.Step(kGameFrame);
  // The third frame brings the time to 0.05 s and so holds the second physics step, which now
  // reaches rest alone.
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"rest.fixed", "rest.update"}));
}

TEST_F(StateManagerTest, StatesOutliveTheirUnregisteringWhileTheyTick) {
  // The unit dies in the middle of a tick: it unregisters every state and leaves the current one.
  TestManager& unit = Make(true);
  engine.Step(kGameFrame);
  unit.journal.clear();
  // The hook belongs to an action of the very state it unregisters. If the manager destroyed that
  // state at once, the running hook and the loop around it would lose the objects they are working
  // on.
  unit.walk_first->on_call = [&](const std::string& what) {
    if (what != "update") return;
    unit.UnRegisterAll();
    EXPECT_EQ(unit.RegisteredStateCount(), 0u);
  };
  engine.Step(kGameFrame);
  EXPECT_EQ(unit.journal,
            (std::vector<std::string>{"walk1.fixed", "walk2.fixed", "walk1.update", "walk2.update"}))
      << "the rest of the list still runs on the state that was unregistered";
  unit.journal.clear();
  engine.Step(kGameFrame);
  EXPECT_EQ(unit.journal,
            (std::vector<std::string>{"walk1.fixed", "walk2.fixed", "walk1.update", "walk2.update"}))
      << "it stays current until a change replaces it";
  // walk_first still points to a living action, because the unregistered state is kept while it is
  // current.
  unit.walk_first->on_call = [&](const std::string& what) {
    if (what == "update") unit.ChangeState(TestStates::Rest);  // no longer registered
  };
  unit.journal.clear();
  engine.Step(kGameFrame);
  // Rest is unknown by now, so walk ends and nothing starts. The last entry, walk2.update, needs
  // the state to live until its loop is done, although the manager no longer holds it.
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"walk1.fixed", "walk2.fixed", "walk1.update", "walk1.end",
                                                    "walk2.end", "walk2.update"}))
      << "the replaced state finishes its loop after the manager let go of it";
  EXPECT_FALSE(unit.HasCurrentState());
}

TEST_F(StateManagerTest, ReRegisteringAfterUnregisteringWorksAndADuplicateIsRefused) {
  TestManager& unit = Make(true);
  engine.Step(kGameFrame);
  // The return value is the only sign of the refusal; the state registered first keeps its
  // actions.
  EXPECT_FALSE(unit.RegisterState(StateKey::Of(TestStates::Walk), std::make_unique<State>()));
  EXPECT_EQ(unit.RegisteredStateCount(), 2u) << "the first registration stays";
  unit.UnRegisterState(StateKey::Of(TestStates::Missing));  // absent: nothing happens
  unit.UnRegisterAll();
  // Registering walk anew neither starts it nor replaces the current state, which is still the old
  // walk. Both write the same names, so the journal shows one end for each action and no second
  // start.
  unit.RegisterAll();
  unit.journal.clear();
  unit.ChangeState(TestStates::Rest);
  EXPECT_EQ(unit.journal, (std::vector<std::string>{"walk1.end", "walk2.end", "rest.start"}))
      << "the old current state ends, the new registration starts";
}

TEST_F(StateManagerTest, AnEmptyStateTicksAsNothing) {
  TestManager& unit = Make(true);
  engine.Step(kGameFrame);
  // A state without actions is still a state: nothing is written, but HasCurrentState is true,
  // unlike after a change to an unregistered key.
  unit.RegisterState(StateKey::Of(TestStates::Missing), std::make_unique<State>());
  unit.ChangeState(TestStates::Missing);
  unit.journal.clear();
  engine.StepFrames(3, kGameFrame);
  EXPECT_TRUE(unit.journal.empty());
  EXPECT_TRUE(unit.HasCurrentState());
}

TEST_F(StateManagerTest, DebugStateLogsEachChangeWithItsCount) {
  TestManager& unit = Make(true);
  // Set before the first frame, so that the change made by Init is logged too, with count 1.
  unit.DebugState = true;
  engine.Step(kGameFrame);
  EXPECT_TRUE(DevLog::Contains("AI____Walk____count: 1"));
  unit.ChangeState(TestStates::Rest);
  EXPECT_TRUE(DevLog::Contains("AI____Rest____count: 2"));
}

TEST_F(StateManagerTest, SetActiveOnlyGatesTicks) {
  TestManager& unit = Make(true);
  engine.Step(kGameFrame);
  // Switching off is not a state change: walk gets no end now and no start when it is switched on
  // again.
  unit.SetActive(false);
  unit.journal.clear();
  engine.StepFrames(3, kGameFrame);
  EXPECT_TRUE(unit.journal.empty()) << "neither ended nor ticked";
  unit.SetActive(true);
  engine.Step(kGameFrame);
  EXPECT_FALSE(unit.journal.empty());
  // rfind from position 0 tests for a prefix, which accepts walk1.fixed as well as walk1.update,
  // so the check does not depend on whether this frame holds a physics step.
  EXPECT_EQ(unit.journal.front().rfind("walk1.", 0), 0u);
}

}  // namespace
}  // namespace garrison::ai::testing
