/*
 * Tests the engine's frame loop from outside: the order of hooks within a frame, the scaled and
 * real clocks, the life of sequences (coroutines owned by a component), scene loads and quitting.
 * Tests of order let components, services and sequences write words to one shared trace and
 * compare it with the full expected list, so an extra or missing call fails as well as a swapped
 * one. The others step a fixed number of frames and look at counters, clocks or handles. Frames of
 * kGameFrame are a sixtieth of a second, so 60 of them make one second.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison {
namespace {

// Points at a vector local to the running test. It must be set before the first hook can fire,
// since the hooks write through it without a null check.
std::vector<std::string>* g_trace = nullptr;

// Component side of the trace; its words differ from the service's, so the list shows which side
// ran first in each phase.
class PhaseTracer : public Component {
 public:
  void OnFirstTick() override { g_trace->push_back("first"); }
  void OnPhysicsStep() override { g_trace->push_back("physics"); }
  void OnTick() override { g_trace->push_back("tick"); }
  void OnLateTick() override { g_trace->push_back("late"); }
};

// Service side of the trace. The engine builds it on Get, which is why the constructor takes an
// Engine.
struct TraceService : EngineService {
  explicit TraceService(Engine&) {}
  void PhysicsStep(float) override { g_trace->push_back("simulate"); }
  void SampleInput() override { g_trace->push_back("input"); }
  void Advance(float, float) override { g_trace->push_back("timers"); }
  void LateTick() override { g_trace->push_back("service-late"); }
  void EndOfFrame() override { g_trace->push_back("service-end"); }
};

// Has no behavior of its own: it gives sequences a component to belong to.
class Host : public Component {};

// Each wait asks for a later point than the one just reached. The physics wait begins at the end
// of the first frame, so it can only be answered in the second.
Sequence TraceWaits() {
  co_await WaitNextFrame();
  g_trace->push_back("seq-next");
  co_await WaitEndOfFrame();
  g_trace->push_back("seq-end");
  co_await WaitPhysicsStep();
  g_trace->push_back("seq-physics");
}

TEST(Frame, StepsRunInTheDocumentedOrder) {
  std::vector<std::string> trace;
  g_trace = &trace;
  Engine engine;
  engine.Get<TraceService>();
  Entity& entity = engine.CreateEntity("e");
  entity.AddComponent<PhaseTracer>();
  Host& host = entity.AddComponent<Host>();
  host.StartSequence(TraceWaits());

  // The first tick comes before physics, and the sequence resumes after the components' ticks but
  // before the services advance.
  engine.Step(0.02f);  // exactly one physics step
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "physics", "simulate", "input", "tick", "seq-next",
                                             "timers", "late", "service-late", "seq-end", "service-end"}));
  trace.clear();
  engine.Step(0.02f);
  // No "first" this time, and the sequence resumes once the services have simulated the step;
  // after that it is finished.
  EXPECT_EQ(trace, (std::vector<std::string>{"physics", "simulate", "seq-physics", "input", "tick", "timers",
                                             "late", "service-late", "service-end"}));
  g_trace = nullptr;
}

TEST(Frame, PhysicsStepsFollowScaledTimeAndAreCapped) {
  struct Counter : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  struct Case {
    const char* why;
    float time_scale;
    float frame;
    int frames;
    int expected_steps;
  };
  // A step is 0.02 s of game time. 60 frames at scale 0.2 are 0.2 s, so 10 steps; the single 1 s
  // frame would need 50 and gets 8.
  const Case cases[] = {
      {"50 steps per second of game time", 1.0f, kGameFrame, 60, 50},
      {"a slowed game steps less", 0.2f, kGameFrame, 60, 10},
      {"a paused game never steps", 0.0f, kGameFrame, 60, 0},
      {"a long frame is capped at 8 steps", 1.0f, 1.0f, 1, 8},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.SetTimeScale(c.time_scale);
    Counter& counter = engine.CreateEntity("e").AddComponent<Counter>();
    engine.StepFrames(c.frames, c.frame);
    EXPECT_EQ(counter.steps, c.expected_steps) << c.why;
  }
}

// What a repeating sequence leaves behind: its finished rounds and the real time of the last one,
// -1 if there was none.
struct Stamp {
  int count = 0;
  double at = -1;
};

// Never returns, so it ends only when something stops it. It keeps references, so the engine and
// the stamp must be alive whenever it resumes.
Sequence CountEvery(Engine& engine, Stamp& stamp, float seconds, bool real) {
  for (;;) {
    if (real) {
      co_await WaitRealSeconds(seconds);
    } else {
      co_await WaitSeconds(seconds);
    }
    ++stamp.count;
    stamp.at = engine.RealTime();
  }
}

TEST(Time, ScaledAndRealWaitsUnderTimeScale) {
  struct Case {
    float time_scale;
    int scaled_expected;
    int real_expected;
  };
  // Two real seconds of frames with a 0.5 s wait of each kind.
  const Case cases[] = {{1.0f, 4, 4}, {0.2f, 0, 4}, {0.0f, 0, 4}};
  for (const Case& c : cases) {
    Engine engine;
    engine.SetTimeScale(c.time_scale);
    Host& host = engine.CreateEntity("e").AddComponent<Host>();
    Stamp scaled, real;
    host.StartSequence(CountEvery(engine, scaled, 0.5f, false));
    host.StartSequence(CountEvery(engine, real, 0.5f, true));
    engine.StepFrames(120, kGameFrame);
    EXPECT_EQ(scaled.count, c.scaled_expected) << "time scale " << c.time_scale;
    EXPECT_EQ(real.count, c.real_expected) << "time scale " << c.time_scale;
    EXPECT_NEAR(engine.GameTime(), 2.0 * c.time_scale, 1e-4);
    EXPECT_NEAR(engine.RealTime(), 2.0, 1e-4);
  }
  // At 0.2 the scaled wait fires once game time passes 0.5 s: after 2.5 real seconds.
  Engine engine;
  engine.SetTimeScale(0.2f);
  Host& host = engine.CreateEntity("e").AddComponent<Host>();
  Stamp scaled;
  host.StartSequence(CountEvery(engine, scaled, 0.5f, false));
  // 2.5 s are 150 frames; the extra one leaves room for rounding, and the tolerance below allows
  // for that same frame.
  engine.StepFrames(151, kGameFrame);
  EXPECT_EQ(scaled.count, 1);
  EXPECT_NEAR(scaled.at, 2.5, kGameFrame + 1e-4);
}

TEST(Time, BrokenTimeValuesLetNoTimePass) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Engine engine;
  engine.StepFrames(6, kGameFrame);
  // Compared exactly later on: a NaN added to a clock would stick, and every later time would be
  // NaN too.
  const double game = engine.GameTime(), real = engine.RealTime();
  engine.SetTimeScale(nan);
  EXPECT_EQ(engine.TimeScale(), 0.0f);
  engine.SetTimeScale(-2.0f);
  EXPECT_EQ(engine.TimeScale(), 0.0f);
  engine.SetTimeScale(1.0f);
  engine.Step(nan);
  engine.Step(-1.0f);
  EXPECT_EQ(engine.GameTime(), game);
  EXPECT_EQ(engine.RealTime(), real);
  engine.Step(kGameFrame);
  EXPECT_GT(engine.GameTime(), game) << "time goes on once the values are sound again";
}

TEST(Sequences, StopOnDeactivationButNotOnDisable) {
  Engine engine;
  Entity& entity = engine.CreateEntity("e");
  Host& host = entity.AddComponent<Host>();
  Stamp stamp;
  host.StartSequence(CountEvery(engine, stamp, 0.15f, false));
  engine.StepFrames(12, kGameFrame);
  EXPECT_EQ(stamp.count, 1);

  host.SetEnabled(false);
  // The rounds are due at 0.15 s and 0.3 s. The first 12 frames reach 0.2 s and these reach 0.4 s,
  // so the second round falls while the host is disabled.
  engine.StepFrames(12, kGameFrame);
  EXPECT_EQ(stamp.count, 2) << "a disabled component keeps its sequences";

  entity.SetActive(false);
  engine.StepFrames(24, kGameFrame);
  EXPECT_EQ(stamp.count, 2) << "leaving the active hierarchy stops them";
  entity.SetActive(true);
  engine.StepFrames(24, kGameFrame);
  EXPECT_EQ(stamp.count, 2) << "they do not come back";
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST(Sequences, StopAllAndDestroyEndThemAndNestedOnesFinishFirst) {
  Engine engine;
  Entity& entity = engine.CreateEntity("e");
  Host& host = entity.AddComponent<Host>();
  std::vector<std::string> log;
  // A lambda coroutine reads its captures from the lambda object, so child and parent are named
  // locals that outlive the frames stepped below.
  auto child = [&](std::string name) -> Sequence {
    co_await WaitSeconds(0.1f);
    log.push_back(name);
  };
  auto parent = [&]() -> Sequence {
    co_await child("a");
    co_await child("b");
    log.push_back("parent");
  };
  host.StartSequence(parent());
  // 0.25 s covers two waits of 0.1 s one after the other; parent goes on only when the child it
  // awaits has finished.
  engine.StepFrames(15, kGameFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "parent"}));

  Stamp one, two;
  host.StartSequence(CountEvery(engine, one, 0.1f, false));
  host.StartSequence(CountEvery(engine, two, 0.1f, true));
  host.StopAllSequences();
  // 0.5 s is several times the 0.1 s wait, so a survivor of either kind would have counted.
  engine.StepFrames(30, kGameFrame);
  EXPECT_EQ(one.count + two.count, 0);

  host.StartSequence(CountEvery(engine, one, 0.1f, false));
  // Destroys just the component, which is enough to end what it started.
  engine.Destroy(host);
  engine.StepFrames(30, kGameFrame);
  EXPECT_EQ(one.count, 0);
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST(Sequences, ASequenceMayDestroyItsOwnEntity) {
  Engine engine;
  Entity& entity = engine.CreateEntity("e");
  Host& host = entity.AddComponent<Host>();
  bool after = false;
  auto suicide = [&]() -> Sequence {
    co_await WaitNextFrame();
    // The coroutine is running at this moment, so it carries on to its next co_await and is
    // dropped there, never reaching the line after it.
    entity.SetActive(false);  // stops this very sequence once it suspends
    co_await WaitNextFrame();
    after = true;
  };
  host.StartSequence(suicide());
  engine.StepFrames(3, kGameFrame);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST(Sequences, WaitUntilChecksOncePerFrame) {
  Engine engine;
  Host& host = engine.CreateEntity("e").AddComponent<Host>();
  bool open = false;
  int passed_at = -1;
  auto gate = [&]() -> Sequence {
    co_await WaitUntil([&] { return open; });
    passed_at = static_cast<int>(engine.FrameCount());
  };
  host.StartSequence(gate());
  engine.StepFrames(5, kGameFrame);
  EXPECT_EQ(passed_at, -1);
  // Opened between frames, so nothing notices until the next step checks the condition. FrameCount
  // already includes the frame under way, hence 6.
  open = true;
  engine.Step(kGameFrame);
  EXPECT_EQ(passed_at, 6);
}

TEST(Sequences, CannotStartOnAnInactiveEntity) {
  Engine engine;
  Entity& entity = engine.CreateEntity("e", nullptr, false);
  Host& host = entity.AddComponent<Host>();
  Stamp stamp;
  // A return of 0 means that nothing was started.
  EXPECT_EQ(host.StartSequence(CountEvery(engine, stamp, 0.1f, false)), 0u);
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST(Scenes, LoadReplacesTheSceneAndKeepsSurvivors) {
  Engine engine;
  engine.RegisterScene(0, "boot", [](Engine& e, Scene&) { e.CreateEntity("boot-thing"); });
  engine.RegisterScene(3, "world", [](Engine& e, Scene&) { e.CreateEntity("world-thing"); });
  engine.LoadScene(0);
  Entity& keeper = engine.CreateEntity("keeper");
  engine.MarkSurvivesLoad(keeper);
  // A handle turns false once its entity is destroyed, so it can be tested after the load, where a
  // raw pointer would dangle.
  Handle<Entity> boot_thing(engine.FindEntity("boot-thing"));
  ASSERT_TRUE(boot_thing);

  // Outside a frame the load happens at once: the new scene is there without a step.
  engine.LoadScene(3);
  EXPECT_FALSE(boot_thing);
  EXPECT_NE(engine.FindEntity("keeper"), nullptr);
  EXPECT_NE(engine.FindEntity("world-thing"), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Index(), 3);
}

TEST(Scenes, AsyncLoadHoldsUntilActivationIsAllowed) {
  Engine engine;
  engine.RegisterScene(0, "boot", [](Engine&, Scene&) {});
  engine.RegisterScene(4, "world", [](Engine& e, Scene&) { e.CreateEntity("world-thing"); });
  engine.LoadScene(0);
  auto load = engine.LoadSceneAsync(4);
  // Has to be cleared before the first step, or the load could complete during the 100 frames.
  load->may_activate = false;
  engine.StepFrames(100, kGameFrame);
  EXPECT_EQ(load->Progress(), 0.9f) << "exactly: callers wait for progress >= 0.9";
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(engine.FindEntity("world-thing"), nullptr);
  load->may_activate = true;
  // One frame is enough to build the scene and report it done.
  engine.Step(kGameFrame);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(engine.ActiveScene()->Index(), 4);
  EXPECT_NE(engine.FindEntity("world-thing"), nullptr);
}

TEST(Scenes, LoadRequestedInsideAFrameHappensAtItsEnd) {
  Engine engine;
  engine.RegisterScene(0, "a", [](Engine& e, Scene&) { e.CreateEntity("a-thing"); });
  engine.RegisterScene(1, "b", [](Engine& e, Scene&) { e.CreateEntity("b-thing"); });
  engine.LoadScene(0);
  struct Loader : Component {
    bool seen_b_during_frame = false;
    void OnTick() override {
      GetEngine().LoadScene(1);
      seen_b_during_frame = GetEngine().FindEntity("b-thing") != nullptr;
    }
  };
  // Loader lives on an entity of the scene it replaces. Loading right away would destroy it inside
  // its own OnTick, so the handle should turn false only once the step is over.
  Handle<Loader> loader(engine.FindEntity("a-thing")->AddComponent<Loader>());
  engine.Step(kGameFrame);
  EXPECT_FALSE(loader);
  EXPECT_NE(engine.FindEntity("b-thing"), nullptr);
  EXPECT_EQ(engine.FindEntity("a-thing"), nullptr);
}

}  // namespace
}  // namespace garrison

namespace garrison {
namespace {

TEST(Frame, QuitTellsComponentsBeforeServices) {
  std::vector<std::string> trace;
  g_trace = &trace;
  struct QuitService : EngineService {
    explicit QuitService(Engine&) {}
    void ApplicationQuit() override { g_trace->push_back("service"); }
  };
  struct Quitter : Component {
    void OnApplicationQuit() override { g_trace->push_back("component"); }
  };
  Engine engine;
  engine.Get<QuitService>();
  engine.CreateEntity("e").AddComponent<Quitter>();
  // Its entity has never been active, so this Quitter is not told: "component" appears once in the
  // trace, not twice.
  engine.CreateEntity("never-created", nullptr, false).AddComponent<Quitter>();
  engine.Quit();
  EXPECT_EQ(trace, (std::vector<std::string>{"component", "service"}));
  g_trace = nullptr;
}

}  // namespace
}  // namespace garrison
