/*
 * Tests how a particle effect starts, ends and reports its end, by stepping a real engine through
 * frames of an eighth of a second. The scene helper sets up an effect that emits for 1 s with
 * particles that live 0.5 s, and a listener notes the game time of each stop, so a full run should
 * leave a single entry of 1.5. An eighth is exact in binary, which lets the tests compare those
 * times with plain equality.
 */
#include "platform/effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison {
namespace {

struct EffectScene {
  Engine engine;
  Entity* entity = nullptr;
  ParticleEffect* effect = nullptr;
  std::vector<double> stopped_at;  // game time of each stopped notification
  explicit EffectScene(bool play_on_awake = false) {
    entity = &engine.CreateEntity("Hit");
    // The settings go in through the AddComponent callback because play_on_awake has to be in
    // place before the effect is enabled.
    effect = &entity->AddComponent<ParticleEffect>([&](ParticleEffect& e) {
      e.duration = 1.0f;
      e.start_lifetime = 0.5f;
      e.play_on_awake = play_on_awake;
    });
    // The listener holds this, so a scene has to stay where it was built: a copy or move would
    // leave it writing to the old object.
    effect->OnStopped.Add([this](ParticleEffect&) { stopped_at.push_back(engine.GameTime()); });
  }
};

TEST(ParticleEffect, ReportsStoppedOnceTheLastParticleIsGone) {
  EffectScene scene;
  EXPECT_FALSE(scene.effect->IsAlive());
  scene.effect->Play();
  EXPECT_TRUE(scene.effect->IsPlaying());
  scene.engine.StepFrames(7, kEighthSecondFrame);
  EXPECT_TRUE(scene.effect->IsEmitting());
  scene.engine.Step(kEighthSecondFrame);  // 1 s: emission over
  EXPECT_FALSE(scene.effect->IsPlaying());
  EXPECT_TRUE(scene.effect->IsAlive()) << "its particles are still out";
  EXPECT_TRUE(scene.stopped_at.empty());
  // Runs on to 2 s, past the expected stop at 1.5 s, so a second notification would show up in the
  // list.
  scene.engine.StepFrames(8, kEighthSecondFrame);
  EXPECT_EQ(scene.stopped_at, std::vector<double>{1.5}) << "after the particles' lifetime, once";
  EXPECT_FALSE(scene.effect->IsAlive());
}

TEST(ParticleEffect, StopAndClearShortenTheLife) {
  struct Case {
    const char* why;
    ParticleStopBehavior behavior;
    bool clear_after;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"stop emitting at 0.25 s: the last particles live 0.5 s more",
       ParticleStopBehavior::StopEmitting,
       false,
       {0.75}},
      {"stop and clear: stopped at once", ParticleStopBehavior::StopEmittingAndClear, false, {0.25}},
      {"stop, then clear: stopped at the clear", ParticleStopBehavior::StopEmitting, true, {0.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EffectScene scene;
    scene.effect->Play();
    scene.engine.StepFrames(2, kEighthSecondFrame);
    scene.effect->Stop(true, c.behavior);
    if (c.clear_after) scene.effect->Clear();
    // With the 2 frames before the stop this reaches 1.5 s, where an effect that ignored the stop
    // would report {1.5}.
    scene.engine.StepFrames(10, kEighthSecondFrame);
    EXPECT_EQ(scene.stopped_at, c.expected);
  }
}

TEST(ParticleEffect, PlayWithChildrenAndLoopingChildren) {
  EffectScene scene;
  Entity& child_entity = scene.engine.CreateEntity("Sparks", scene.entity);
  auto& child = child_entity.AddComponent<ParticleEffect>([](ParticleEffect& e) {
    e.looping = true;
    e.play_on_awake = false;
  });
  scene.effect->Play(false);
  EXPECT_FALSE(child.IsPlaying()) << "without children";
  // Reaches the child although the parent is already playing.
  scene.effect->Play();
  EXPECT_TRUE(child.IsPlaying());
  scene.engine.StepFrames(40, kEighthSecondFrame);
  EXPECT_EQ(scene.stopped_at.size(), 1u);
  EXPECT_TRUE(child.IsPlaying()) << "a looping effect never stops by itself";
  scene.effect->Stop();
  scene.engine.StepFrames(9, kEighthSecondFrame);
  EXPECT_FALSE(child.IsAlive()) << "stopping the parent stopped the child";
}

TEST(ParticleEffect, TimeScaleAndLeavingTheScene) {
  EffectScene scene(/*play_on_awake=*/true);
  EXPECT_TRUE(scene.effect->IsPlaying()) << "plays when enabled";
  scene.engine.SetTimeScale(0.0f);
  scene.engine.StepFrames(40, kEighthSecondFrame);
  EXPECT_TRUE(scene.effect->IsPlaying()) << "paused game, paused effect";
  scene.effect->use_unscaled_time = true;
  // Twelve frames are 1.5 s, just enough for emission plus lifetime. Game time stands still
  // meanwhile, so the number of stops is checked and not their times.
  scene.engine.StepFrames(12, kEighthSecondFrame);
  EXPECT_EQ(scene.stopped_at.size(), 1u) << "real-time effects run on";

  scene.engine.SetTimeScale(1.0f);
  scene.effect->Play();
  scene.entity->SetActive(false);  // despawned mid-play
  // 2.5 s would be long enough for the interrupted run to end and report.
  scene.engine.StepFrames(20, kEighthSecondFrame);
  EXPECT_EQ(scene.stopped_at.size(), 1u) << "taken out of the scene: no stopped notification";
  scene.entity->SetActive(true);
  EXPECT_TRUE(scene.effect->IsPlaying()) << "spawned again: plays again";
}

}  // namespace
}  // namespace garrison
