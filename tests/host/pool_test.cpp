#include "platform/pool.h"

#include <gtest/gtest.h>

#include "frame_times.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {
namespace {

struct LifeCounter : Component {
  static inline int created = 0;
  static inline int enabled = 0;
  static inline int disabled = 0;
  void OnCreated() override { ++created; }
  void OnEnabled() override { ++enabled; }
  void OnDisabled() override { ++disabled; }
};

TEST(Pool, ReusesCopiesWithoutCreatingTwice) {
  LifeCounter::created = LifeCounter::enabled = LifeCounter::disabled = 0;
  Engine engine;
  engine.RegisterTemplate("coin", [](Entity& root) { root.AddComponent<LifeCounter>(); });
  Pool& pool = engine.Get<Pool>();

  Entity* first = pool.Spawn("coin", {1, 2, 3});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Position(), glm::vec3(1, 2, 3));
  pool.Despawn(*first);
  EXPECT_FALSE(first->ActiveSelf());
  Entity* second = pool.Spawn("coin", {4, 5, 6});
  EXPECT_EQ(second, first) << "the inactive copy is reused";
  EXPECT_EQ(second->Position(), glm::vec3(4, 5, 6));
  Entity* third = pool.Spawn("coin");
  EXPECT_NE(third, first);
  EXPECT_EQ(LifeCounter::created, 2);
  EXPECT_EQ(LifeCounter::enabled, 3);
  EXPECT_EQ(LifeCounter::disabled, 1);
  EXPECT_EQ(pool.CopyCount("coin"), 2u);

  pool.Despawn(*third, 0.5f);
  engine.StepFrames(29, kGameFrame);
  EXPECT_TRUE(third->ActiveSelf());
  engine.StepFrames(2, kGameFrame);
  EXPECT_FALSE(third->ActiveSelf());
  EXPECT_EQ(pool.InactiveCount("coin"), 1u);

  EXPECT_EQ(pool.Spawn("missing"), nullptr);
}

TEST(Pool, ADelayedDespawnEndsOnlyTheSpawnItWasMeantFor) {
  // A shot despawns itself after its lifetime, but hits something first and goes back early; the
  // copy is then reused for the next shot, which the old lifetime must not cut short.
  Engine engine;
  engine.RegisterTemplate("shot", [](Entity&) {});
  Pool& pool = engine.Get<Pool>();
  Entity* shot = pool.Spawn("shot");
  pool.Despawn(*shot, 1.0f);
  engine.StepFrames(15, kGameFrame);
  pool.Despawn(*shot);  // the hit
  engine.StepFrames(15, kGameFrame);
  Entity* next = pool.Spawn("shot");
  ASSERT_EQ(next, shot);
  engine.StepFrames(45, kGameFrame);  // past the first shot's lifetime
  EXPECT_TRUE(next->ActiveSelf());
  pool.Despawn(*next, 0.5f);
  engine.StepFrames(31, kGameFrame);
  EXPECT_FALSE(next->ActiveSelf()) << "its own delayed despawn still works";
}

TEST(Pool, ACopySwitchedOffBeforeItIsDespawnedIsStillReused) {
  // A pickup hides itself when collected and is handed back later: still the pool's to reuse,
  // and handing it back twice parks it once.
  Engine engine;
  engine.RegisterTemplate("gem", [](Entity&) {});
  Pool& pool = engine.Get<Pool>();
  Entity* gem = pool.Spawn("gem");
  gem->SetActive(false);
  pool.Despawn(*gem);
  pool.Despawn(*gem);
  EXPECT_EQ(pool.InactiveCount("gem"), 1u);
  EXPECT_EQ(pool.Spawn("gem"), gem);
  EXPECT_TRUE(gem->ActiveSelf());
  EXPECT_NE(pool.Spawn("gem"), gem) << "parked once, so handed out once";
  EXPECT_EQ(pool.CopyCount("gem"), 2u);
}

}  // namespace
}  // namespace garrison
