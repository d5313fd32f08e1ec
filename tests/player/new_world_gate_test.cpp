// The level gate: the player's body standing in it for its duration fills the bar, then the
// confetti and the level-completed event, once per scene; stepping out half-way starts it over.
#include "player/new_world_gate.h"

#include <gtest/gtest.h>

#include "core/asset_registry.h"
#include "core/game_event.h"
#include "frame_times.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "player/player_collider.h"
#include "presentation/progress_bar.h"

namespace garrison::player::testing {
namespace {

// Each test moves the player by writing its position and stepping the engine, then reads the
// outcome from the bar, the confetti's active flag and `completions`, which the event's listener
// counts up.
class NewWorldGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    completed = engine.Get<core::AssetRegistry>().Create<core::GameEvent>("level_completed");
    completed->OnEventRaised.Add([this] { ++completions; });
    Entity& bar_entity = engine.CreateEntity("Bar", nullptr, false);
    bar = &bar_entity.AddComponent<presentation::ProgressBar>();
    Entity& effects = engine.CreateEntity("FXs");
    confetti = &engine.CreateEntity("Confetti", &effects, false);
    // Created inactive and switched on only after its collider and fields are filled in, so the
    // gate never starts half configured.
    Entity& gate_entity = engine.CreateEntity("Gate", nullptr, false);
    gate_entity.AddComponent<BoxCollider>([](BoxCollider& b) {
      b.is_trigger = true;
      b.size = {2.0f, 2.0f, 2.0f};
      // A box two metres high with its centre at height 1 stands on the ground: it spans x and z
      // from -1 to 1 and y from 0 to 2. The origin is therefore inside and `kAway`, at x = 10,
      // well outside.
      b.center = {0.0f, 1.0f, 0.0f};
    });
    gate = &gate_entity.AddComponent<NewWorldGate>([&](NewWorldGate& g) {
      g.ProcessingDuration = 3.0f;
      g.ProcessProgress = Handle<presentation::ProgressBar>(bar);
      g.LevelCompleted = completed;
      g.FXs = effects.GetHandle();
    });
    gate_entity.SetActive(true);
    player = &engine.CreateEntity("Player", nullptr, false);
    // Kinematic and without gravity, the body stays exactly where a test puts it.
    player->AddComponent<RigidBody>([](RigidBody& b) {
      b.use_gravity = false;
      b.is_kinematic = true;
    });
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<PlayerCollider>();
    player->SetPosition(kAway);
    player->SetActive(true);
    engine.Step(kGameFrame);
  }
  // Adding 0.5 rounds to the nearest frame where the cast alone would cut off: 1.6 s gives 96
  // frames even if the float product falls just short of 96.
  void Step(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f), kGameFrame); }

  static constexpr glm::vec3 kAway{10.0f, 0.0f, 0.0f};
  Engine engine;
  core::GameEvent* completed = nullptr;
  int completions = 0;
  presentation::ProgressBar* bar = nullptr;
  Entity* confetti = nullptr;
  NewWorldGate* gate = nullptr;
  Entity* player = nullptr;
};

TEST_F(NewWorldGateTest, ThreeSecondsInsideCompleteTheLevelOnceWithConfetti) {
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Step(1.5f);
  EXPECT_TRUE(bar->GetEntity().ActiveSelf()) << "the bar shows while it fills";
  EXPECT_NEAR(bar->Progress(), 0.5f, 0.05f);
  EXPECT_EQ(completions, 0);
  // 1.5 s and 1.6 s make 3.1 s, just past the gate's three.
  Step(1.6f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(confetti->ActiveSelf());
  EXPECT_EQ(bar->Progress(), 0.0f);

  // Out and in again: the gate has done its work for this scene.
  player->SetPosition(kAway);
  Step(0.5f);
  player->SetPosition({0.0f, 0.0f, 0.0f});
  // Longer than the full duration, so a gate that had armed itself again would raise a second
  // event here.
  Step(4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(NewWorldGateTest, SteppingOutHalfWayEmptiesTheBarAndTheNextVisitStartsFromNothing) {
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Step(2.0f);
  player->SetPosition(kAway);
  Step(0.1f);
  EXPECT_FALSE(gate->IsTriggered());
  EXPECT_EQ(bar->Progress(), 0.0f);
  EXPECT_FALSE(bar->GetEntity().ActiveSelf());
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Step(2.0f);
  EXPECT_EQ(completions, 0) << "two seconds now and two before are not three";
  // This visit now adds up to 3.2 s without a break, which is enough on its own.
  Step(1.2f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace garrison::player::testing
