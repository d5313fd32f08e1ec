// Items in flight and items back from the pool: a flight follows its target and always reports,
// and a re-used copy carries nothing over from its previous life.
#include <gtest/gtest.h>

#include "economy/player_stack_dropper.h"
#include "items_fixture.h"
#include "platform/tween.h"

namespace garrison::economy::testing {
namespace {

// Follows a banknote's flight from launch to report, and checks what a despawn must clear before
// the next spawn. MoveTo begins with a physics phase, then homes in on its target and calls back
// once; MoveToAndDespawn ends in the pool instead. The re-use tests need the pool to hand out the
// copy just despawned, so they compare addresses before they look at state. Time passes only
// through Frames and engine.Step, at 1/64 s per frame.
class ResourceObjects : public ItemsFixture {};

TEST_F(ResourceObjects, AFlightChasesAMovingTargetAndReportsAt95PercentAfterThePhysicsPhase) {
  ResourceObject& item = Spawn("banknote", {0.0f, 1.0f, 0.0f});
  Entity& target = engine.CreateEntity("Target");
  target.SetPosition({5.0f, 1.0f, 0.0f});
  int arrived = 0;
  double arrived_at = 0.0;
  item.MoveTo(target, [&] {
    ++arrived;
    arrived_at = engine.GameTime();
  });
  Frames(26);  // 0.40625 s: the physics phase is over, homing has begun
  EXPECT_TRUE(item.IsMoving());
  EXPECT_TRUE(item.Body()->IsKinematic());
  EXPECT_FALSE(item.Volume()->Enabled());
  // The target drifts 0.05 m per frame, about 3 m over the 61 frames that 0.95 s takes. An item
  // flying to the place where the target stood at launch would therefore miss the 0.5 m limit
  // below.
  for (int i = 0; i < 64 && arrived == 0; ++i) {
    target.Translate({0.0f, 0.0f, 0.05f});
    engine.Step(kFrame);
  }
  EXPECT_EQ(arrived, 1);
  // 0.95 s of homing after the first homing frame.
  EXPECT_NEAR(arrived_at - 26 * kFrame, 0.95, 2 * kFrame);
  const float distance = glm::length(item.GetEntity().Position() - target.Position());
  EXPECT_GT(distance, 0.0f) << "not snapped onto the target";
  EXPECT_LT(distance, 0.5f) << "it followed the target";
  // Another second of frames shows that the callback does not run again after the arrival.
  Frames(64);
  EXPECT_EQ(arrived, 1);
}

TEST_F(ResourceObjects, AFlightWhoseTargetIsDestroyedStillReportsAndReturnsToThePool) {
  ResourceObject& item = Spawn("banknote");
  Entity& target = engine.CreateEntity("Target");
  target.SetPosition({3.0f, 1.0f, 0.0f});
  item.MoveToAndDespawn(target);
  // 30 frames are 0.47 s, so the target disappears while the item is homing, after the physics
  // phase of about 0.4 s. The flight then has two frames to finish without it.
  Frames(30);
  engine.Destroy(target);
  Frames(2);
  EXPECT_FALSE(item.GetEntity().ActiveInHierarchy());
  EXPECT_EQ(engine.Get<Pool>().InactiveCount("banknote"), 1u);
}

TEST_F(ResourceObjects, AReusedCopyIsCollectibleAgainAndOldCallsCannotTouchIt) {
  ResourceObject& item = Spawn("banknote");
  CollectibleResource& collectible = *item.Collectible();
  // With this flag set, collecting disables the component itself, so the next spawn has to enable
  // it again as well as reset its values.
  collectible.DestroyBehaviorAfterCollect = true;
  collectible.BeginLying(0.0f);
  collectible.Collect();
  EXPECT_FALSE(collectible.Enabled());
  // A flight whose callback would run in the next life.
  Entity& target = engine.CreateEntity("Target");
  target.SetPosition({3.0f, 1.0f, 0.0f});
  int old_callback = 0;
  item.MoveTo(target, [&] { ++old_callback; });
  item.Despawn();

  ResourceObject& again = Spawn("banknote", {10.0f, 0.2f, 10.0f});
  ASSERT_EQ(&again, &item) << "the pool hands the same copy out";
  EXPECT_TRUE(collectible.Enabled()) << "the collectible state is back";
  EXPECT_FALSE(again.IsMoving());
  EXPECT_FALSE(again.HasTarget());
  EXPECT_FALSE(again.Body()->IsKinematic());
  EXPECT_TRUE(again.Volume()->Enabled());
  // The delay is 1 s and 65 frames are 1.016 s, so the item turns collectible just before the
  // check.
  collectible.BeginLying(1.0f);
  Frames(65);
  EXPECT_TRUE(collectible.IsCollectible);
  EXPECT_EQ(old_callback, 0);
  EXPECT_GT(glm::length(again.GetEntity().Position() - target.Position()), 5.0f);
}

TEST_F(ResourceObjects, TweensOfADroppedBoxDieWithItsLife) {
  auto& bullets = MakeStack<PlayerStackArea>(*player, "Bullet Stack", 5, 5);
  auto& dropper = player->AddComponent<PlayerStackDropper>();
  dropper.BulletStackArea = &bullets;
  ResourceObject& box = Stacked(bullets);
  Entity& landing = engine.CreateEntity("Landing");
  landing.SetPosition({4.0f, 0.0f, 0.0f});
  dropper.DropBulletStacks(&landing);
  EXPECT_EQ(bullets.CountInStack(), 0);
  // 8 frames are 0.125 s, still within the 0.2 s lift, so the box is despawned while its tween is
  // running.
  Frames(8);
  EXPECT_TRUE(engine.Get<Tweens>().IsTweening(box.GetEntity().Id()));
  box.Despawn();
  EXPECT_FALSE(engine.Get<Tweens>().IsTweening(box.GetEntity().Id()));
  ResourceObject& again = Spawn("banknote", {-6.0f, 0.2f, 0.0f});
  ASSERT_EQ(&again, &box);
  // Two seconds outlast the whole drop, which takes 1 s at most, so a surviving tween would have
  // pulled the copy from x -6 towards x 4 and despawned it by now.
  Frames(64 * 2);
  EXPECT_TRUE(again.GetEntity().ActiveInHierarchy()) << "the old landing does not despawn the new life";
  EXPECT_LT(again.GetEntity().Position().x, -4.0f);
}

TEST_F(ResourceObjects, ADroppedBoxJumpsToTheTargetAndGoesBackToThePool) {
  auto& bullets = MakeStack<PlayerStackArea>(*player, "Bullet Stack", 5, 5);
  auto& dropper = player->AddComponent<PlayerStackDropper>();
  dropper.BulletStackArea = &bullets;
  Stacked(bullets);
  Stacked(bullets);
  Entity& landing = engine.CreateEntity("Landing");
  landing.SetPosition({4.0f, 0.0f, -20.0f});
  dropper.DropBulletStacks(&landing);
  Frames(64);  // 0.2 s up, at most 0.8 s of jump
  EXPECT_EQ(engine.Get<Pool>().InactiveCount("banknote"), 2u);
}

}  // namespace
}  // namespace garrison::economy::testing
