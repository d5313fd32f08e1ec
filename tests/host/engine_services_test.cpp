// Engine services: the engine's own frame services exist from the start in a fixed order, hooks go
// only to the services that override them, and a service others may hold is never replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/pathfinding.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace garrison {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

TEST(EngineServices, FrameServicesExistBeforeAnyoneAsks) {
  Engine engine;
  EXPECT_NE(engine.Find<Random>(), nullptr);
  EXPECT_NE(engine.Find<Input>(), nullptr);
  EXPECT_NE(engine.Find<UiEvents>(), nullptr);
  EXPECT_NE(engine.Find<Physics>(), nullptr);
  EXPECT_NE(engine.Find<Pathfinding>(), nullptr);
  EXPECT_NE(engine.Find<Tweens>(), nullptr);
  EXPECT_NE(engine.Find<Animation>(), nullptr);
  EXPECT_NE(engine.Find<ParticleSimulation>(), nullptr);
  EXPECT_NE(engine.Find<Pool>(), nullptr);
  EXPECT_NE(engine.Find<CameraBrain>(), nullptr);
}

std::vector<std::string>* g_calls = nullptr;

// Overrides only Advance and EndOfFrame.
struct Timers : EngineService {
  explicit Timers(Engine&) {}
  void Advance(float, float) override { g_calls->push_back("timers advance"); }
  void EndOfFrame() override { g_calls->push_back("timers end"); }
};

// Overrides every per-frame hook.
struct Everything : EngineService {
  explicit Everything(Engine&) {}
  void PhysicsStep(float) override { g_calls->push_back("all physics"); }
  void SampleInput() override { g_calls->push_back("all input"); }
  void Advance(float, float) override { g_calls->push_back("all advance"); }
  void LateTick() override { g_calls->push_back("all late"); }
  void EndOfFrame() override { g_calls->push_back("all end"); }
};

TEST(EngineServices, HooksGoToTheServicesThatTakeThemInCreationOrder) {
  std::vector<std::string> calls;
  g_calls = &calls;
  for (bool timers_first : {true, false}) {
    SCOPED_TRACE(timers_first ? "timers first" : "timers second");
    calls.clear();
    Engine engine;
    if (timers_first) engine.Get<Timers>();
    engine.Get<Everything>();
    if (!timers_first) engine.Get<Timers>();
    engine.Step(kStep);
    const std::vector<std::string> expected =
        timers_first ? std::vector<std::string>{"all physics", "all input",  "timers advance", "all advance",
                                                "all late",    "timers end", "all end"}
                     : std::vector<std::string>{"all physics", "all input", "all advance", "timers advance",
                                                "all late",    "all end",   "timers end"};
    EXPECT_EQ(calls, expected);
  }
  g_calls = nullptr;
}

// A provided implementation may take more hooks than the kind it stands in for.
struct Clock : EngineService {
  int ticks = 0;
};
struct FakeClock : Clock {
  void Advance(float, float) override { ++ticks; }
};

TEST(EngineServices, AProvidedImplementationGetsItsOwnHooks) {
  Engine engine;
  Clock& clock = engine.Provide<Clock>(std::make_unique<FakeClock>());
  engine.StepFrames(3, kStep);
  EXPECT_EQ(clock.ticks, 3);
  EXPECT_EQ(&engine.Get<Clock>(), &clock);
}

TEST(EngineServices, ProvideNeverReplacesAServiceOthersMayHold) {
  Engine engine;
  Clock& first = engine.Provide<Clock>(std::make_unique<FakeClock>());
  Clock& second = engine.Provide<Clock>(std::make_unique<Clock>());
  EXPECT_EQ(&second, &first);
  engine.Step(kStep);
  EXPECT_EQ(first.ticks, 1);  // still the fake, still advanced once per frame

  // The engine's own services are held from the start: a stand-in for one is refused too.
  Tweens& tweens = engine.Get<Tweens>();
  EXPECT_EQ(&engine.Provide<Tweens>(std::make_unique<Tweens>(engine)), &tweens);
}

}  // namespace
}  // namespace garrison
