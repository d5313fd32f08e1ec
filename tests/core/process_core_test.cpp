/*
 * Steps a simulated engine by fixed frames to pin down the life of a timed process: start,
 * preparation, clock, end and forced stop. The fixture builds an entity holding a TestProcess,
 * whose overrides and the subscribed end action write to one shared log, while a separate list
 * keeps the progress values. A test starts the process, advances the engine and compares these
 * records. The clock starts when the preparation callback runs, so a test that prepares on demand
 * has to call the stored callback itself before any progress can appear.
 */
#include "core/process_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::core {
namespace {

enum class Preparation { AtOnce, OnDemand };

// Logs what the base tells it, and what the process looks like at each end event.
struct TestProcess : ProcessCore {
  Preparation preparation = Preparation::AtOnce;
  std::vector<std::string>* log = nullptr;
  std::function<void()> ready;  // the callback kept by an on-demand preparation
  std::vector<float> progress;  // CurrentProcessPercentage seen by every OnProcess
  bool restart_on_end = false;

  // std::to_string prints the bool as 0 or 1 and the float with six decimals, so an idle process
  // gives "end working=0 at=0.000000", the exact text the tests compare.
  std::string Snapshot(const std::string& what) const {
    return what + " working=" + std::to_string(IsWorking()) +
           " at=" + std::to_string(CurrentProcessPercentage);
  }
  void OnProcessStart(std::function<void()> onPreparationCompleted) override {
    // Logged before the callback runs, so "start" comes first even when the preparation completes
    // inside this call.
    log->push_back("start");
    if (preparation == Preparation::AtOnce) {
      onPreparationCompleted();
    } else {
      ready = std::move(onPreparationCompleted);
    }
  }
  void OnProcess() override { progress.push_back(CurrentProcessPercentage); }
  void OnProcessEnd() override {
    log->push_back(Snapshot("end"));
    // Restarting here works because IsWorking is already false when the end is announced; a start
    // made while working is ignored.
    if (restart_on_end) StartProcessing();
  }
};

struct ProcessFixture : ::testing::Test {
  Engine engine;
  std::vector<std::string> log;

  TestProcess& AddProcess(Preparation preparation = Preparation::AtOnce, float duration = 1.0f) {
    // Created inactive so that the duration, preparation and log pointer are in place before the
    // component becomes active.
    Entity& entity = engine.CreateEntity("giver", nullptr, false);
    TestProcess& process = entity.AddComponent<TestProcess>([&](TestProcess& p) {
      p.preparation = preparation;
      p.ProcessingDuration = duration;
      p.log = &log;
    });
    entity.SetActive(true);
    process.OnProcessEndAction.Subscribe(CallbackKey::Of(&log),
                                         [this, &process] { log.push_back(process.Snapshot("action")); });
    return process;
  }
};

// A frame advances a one-second process by 0.125, which binary floats hold exactly, so the
// progress values can be compared with ==: 4 frames give 0.5, 7 give 0.875, and the 8th reaches 1
// and ends it.
TEST_F(ProcessFixture, TimedPartRunsLinearlyThenEndsInOrder) {
  TestProcess& process = AddProcess();
  EXPECT_EQ(process.ProcessingDuration, 1.0f);
  process.StartProcessing();
  EXPECT_TRUE(process.IsWorking());
  engine.StepFrames(4, kEighthSecondFrame);
  EXPECT_EQ(process.CurrentProcessPercentage, 0.5f);
  engine.StepFrames(3, kEighthSecondFrame);
  EXPECT_TRUE(process.IsWorking()) << "one frame short of the duration";
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(process.IsWorking());
  EXPECT_EQ(process.CurrentProcessPercentage, 0.0f);
  EXPECT_EQ(process.progress, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
  // Idle and back at 0 before anyone hears of the end; the subscribers before the kind itself.
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "action working=0 at=0.000000", "end working=0 at=0.000000"}));
}

TEST_F(ProcessFixture, DurationIsGameTime) {
  TestProcess& process = AddProcess();
  // At half speed a frame adds 0.0625: 15 frames reach 0.9375 and the 16th completes the duration.
  engine.SetTimeScale(0.5f);
  process.StartProcessing();
  engine.StepFrames(15, kEighthSecondFrame);
  EXPECT_TRUE(process.IsWorking());
  EXPECT_EQ(process.CurrentProcessPercentage, 0.9375f);
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(process.IsWorking());
}

TEST_F(ProcessFixture, StartWhileWorkingKeepsTheClock) {
  TestProcess& process = AddProcess();
  process.StartProcessing();
  engine.StepFrames(4, kEighthSecondFrame);
  process.StartProcessing();
  EXPECT_EQ(process.CurrentProcessPercentage, 0.5f);
  engine.StepFrames(4, kEighthSecondFrame);
  EXPECT_FALSE(process.IsWorking()) << "ends after the first start's duration, not the second's";
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "action working=0 at=0.000000", "end working=0 at=0.000000"}));
}

TEST_F(ProcessFixture, ForceStopHalfWayEndsSilentlyAndTheNextStartBeginsAtZero) {
  TestProcess& process = AddProcess();
  process.ForceStopProcessing();  // idle: nothing to stop
  process.StartProcessing();
  engine.StepFrames(4, kEighthSecondFrame);
  process.ForceStopProcessing();
  EXPECT_FALSE(process.IsWorking());
  EXPECT_EQ(process.CurrentProcessPercentage, 0.0f);
  // Twice the frames the stopped run still needed, so a clock left running would show up as extra
  // progress or an end event.
  engine.StepFrames(8, kEighthSecondFrame);
  EXPECT_EQ(process.CurrentProcessPercentage, 0.0f);
  EXPECT_EQ(process.progress.size(), 4u) << "no update after the stop";
  EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "no end event";

  process.progress.clear();
  process.StartProcessing();
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(process.CurrentProcessPercentage, 0.125f);
  engine.StepFrames(7, kEighthSecondFrame);
  EXPECT_FALSE(process.IsWorking());
  EXPECT_EQ(process.progress.size(), 8u);
}

TEST_F(ProcessFixture, PreparationThatNeverCallsBackStaysWorkingAtZero) {
  TestProcess& process = AddProcess(Preparation::OnDemand);
  process.StartProcessing();
  // Forty frames are five times the duration; the time spent preparing does not count towards it.
  engine.StepFrames(40, kEighthSecondFrame);
  EXPECT_TRUE(process.IsWorking());
  EXPECT_EQ(process.CurrentProcessPercentage, 0.0f);
  EXPECT_TRUE(process.progress.empty());
  process.ForceStopProcessing();
  EXPECT_FALSE(process.IsWorking());
}

TEST_F(ProcessFixture, LateOrRepeatedPreparationCallbacksAreIgnored) {
  TestProcess& process = AddProcess(Preparation::OnDemand);
  process.StartProcessing();
  // A copy is needed because the next start overwrites ready with its own callback.
  const std::function<void()> stale = process.ready;
  process.ForceStopProcessing();
  stale();  // the stopped process must not come back to life
  engine.StepFrames(8, kEighthSecondFrame);
  EXPECT_FALSE(process.IsWorking());
  EXPECT_TRUE(process.progress.empty());

  process.StartProcessing();
  stale();  // belongs to the stopped process, not to this one
  engine.StepFrames(2, kEighthSecondFrame);
  EXPECT_TRUE(process.progress.empty());
  process.ready();
  engine.StepFrames(4, kEighthSecondFrame);
  process.ready();  // twice: must not start a second clock
  engine.StepFrames(4, kEighthSecondFrame);
  EXPECT_FALSE(process.IsWorking());
  EXPECT_EQ(log, (std::vector<std::string>{"start", "start", "action working=0 at=0.000000",
                                           "end working=0 at=0.000000"}));
  // Frames beyond the end give a leftover second clock time to show itself; it would push progress
  // past 8 entries.
  engine.StepFrames(8, kEighthSecondFrame);
  EXPECT_EQ(process.progress.size(), 8u);
}

TEST_F(ProcessFixture, RestartFromTheEndGivesRepeatingCycles) {
  TestProcess& process = AddProcess(Preparation::AtOnce, 0.5f);
  process.restart_on_end = true;
  process.StartProcessing();
  // Half a second is 4 frames, so 12 frames finish three cycles; their three restarts and the
  // first start make four.
  engine.StepFrames(12, kEighthSecondFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "end working=0 at=0.000000"), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 4);
  EXPECT_TRUE(process.IsWorking()) << "the fourth cycle is under way";
}

TEST_F(ProcessFixture, DestroyedMidProcessNeverCallsBack) {
  TestProcess& process = AddProcess();
  process.StartProcessing();
  engine.StepFrames(4, kEighthSecondFrame);
  engine.Destroy(process.GetEntity());
  engine.StepFrames(8, kEighthSecondFrame);  // a live tween would call into freed memory (ASan run)
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

}  // namespace
}  // namespace garrison::core
