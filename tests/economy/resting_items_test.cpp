// Items that have landed stop being simulated: a heap of banknotes costs nothing per step, a new
// one landing on it wakes none of the others, and anything that takes, tosses or knocks an item
// brings it (and what lay on it) back to life.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy/resource_magnet.h"
#include "items_fixture.h"

namespace garrison::economy::testing {
namespace {

// Drops banknotes through DropHeap or Spawn, steps until they rest, then disturbs them and looks
// at which ones wake. RestingCount and IsResting tell the item's own view, while AwakeBodyCount
// tells what the physics still simulates; the heap test needs both to agree. The floor's top is at
// y 0 and a banknote is 0.1 m thick, so one lying flat has its centre at 0.05 and one on top of it
// at 0.15. The height limits in the tests build on these figures.
class RestingItems : public ItemsFixture {
 protected:
  // `count` banknotes dropped onto one spot from rising heights; they pile up as they land.
  std::vector<ResourceObject*> DropHeap(int count, glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
    std::vector<ResourceObject*> heap;
    for (int i = 0; i < count; ++i) {
      // Heights grow by 0.15 m against a thickness of 0.1 m, so neighbours do not overlap when
      // spawned. The small sideways steps make them land on each other slightly shifted. In a heap
      // of 40 the last one starts at 0.3 + 39 * 0.15 = 6.15 m.
      const glm::vec3 offset{0.06f * static_cast<float>(i % 3), 0.3f + 0.15f * static_cast<float>(i),
                             0.04f * static_cast<float>(i % 2)};
      heap.push_back(&Spawn("banknote", at + offset));
    }
    return heap;
  }
  static int RestingCount(const std::vector<ResourceObject*>& items) {
    int resting = 0;
    for (const ResourceObject* item : items) resting += item->IsResting() ? 1 : 0;
    return resting;
  }
  Physics& physics() { return engine.Get<Physics>(); }
};

TEST_F(RestingItems, ALandedHeapCostsNothingAndANewBanknoteLandingOnItWakesNone) {
  const std::vector<ResourceObject*> heap = DropHeap(40);
  Frames(60);
  EXPECT_GT(physics().AwakeBodyCount(), 0u) << "falling and settling is simulated";
  Frames(300);
  EXPECT_EQ(RestingCount(heap), 40);
  EXPECT_EQ(physics().AwakeBodyCount(), 0u);
  for (const ResourceObject* item : heap) {
    EXPECT_TRUE(item->Body()->IsSleeping());
    EXPECT_LT(item->GetEntity().Position().y, 2.0f) << "it landed before it came to rest";
  }
  // Positions are compared exactly further down: an item that is not simulated must not shift at
  // all, not even by a rounding error.
  std::vector<glm::vec3> before;
  for (const ResourceObject* item : heap) before.push_back(item->GetEntity().Position());

  ResourceObject& newcomer = Spawn("banknote", {0.0f, 4.0f, 0.0f});
  std::size_t most_awake = 0;
  for (int i = 0; i < 240; ++i) {
    engine.Step(kFrame);
    // The peak over all frames is kept, because a banknote woken briefly by the landing could be
    // asleep again by the end. Exactly 1 also proves that the newcomer itself was simulated.
    most_awake = std::max(most_awake, physics().AwakeBodyCount());
  }
  EXPECT_EQ(most_awake, 1u) << "only the newcomer is simulated while it lands";
  EXPECT_TRUE(newcomer.IsResting());
  EXPECT_LT(newcomer.GetEntity().Position().y, 2.0f) << "it lies on the heap, not in the air";
  EXPECT_EQ(physics().AwakeBodyCount(), 0u);
  for (std::size_t i = 0; i < heap.size(); ++i) {
    EXPECT_EQ(heap[i]->GetEntity().Position(), before[i]) << "banknote " << i << " did not move";
  }
}

TEST_F(RestingItems, AMagnetStillCollectsAWholeRestingHeap) {
  // The heap lies about 1 m from the player at z -20, well within the magnet's 3 m. Its ten
  // banknotes fill the ten slots of the money stack exactly.
  const std::vector<ResourceObject*> heap = DropHeap(10, {0.0f, 0.0f, -19.0f});
  for (ResourceObject* item : heap) item->Collectible()->BeginLying(0.0f);
  Frames(300);
  ASSERT_EQ(RestingCount(heap), 10);
  EXPECT_EQ(ground->Value(), 10);
  // The magnet is added only after the heap has come to rest, so it has to find items that are no
  // longer simulated.
  player->AddComponent<MoneyMagnetToStackArea>([&](MoneyMagnetToStackArea& m) {
    m.ResourceData = money;
    m.CollectibleResourceLayer = {kMoneyLayer};
    m.Radius = 3.0f;
    m.PlayerIsAlive = player_alive;
    m.TargetArea = money_stack;
  });
  Frames(180);
  EXPECT_EQ(money_stack->CountInStack(), 10);
  EXPECT_EQ(ground->Value(), 0);
  EXPECT_EQ(RestingCount(heap), 0);
}

TEST_F(RestingItems, TakingAnItemFromUnderAnotherLetsTheUpperOneFall) {
  ResourceObject& lower = Spawn("banknote", {0.0f, 0.3f, 0.0f});
  ResourceObject& upper = Spawn("banknote", {0.0f, 0.6f, 0.0f});
  // At 0.2 m along z and with a depth of 0.15 m, this one leaves a gap of 0.05 m to the lower
  // banknote and carries nothing.
  ResourceObject& beside = Spawn("banknote", {0.0f, 0.3f, 0.2f});
  Frames(180);
  ASSERT_TRUE(lower.IsResting());
  ASSERT_TRUE(upper.IsResting());
  ASSERT_TRUE(beside.IsResting());
  const float upper_height = upper.GetEntity().Position().y;
  EXPECT_GT(upper_height, 0.12f) << "it lies on the lower one";

  Entity& target = engine.CreateEntity("Target");
  target.SetPosition({0.0f, 1.0f, -10.0f});
  lower.MoveToAndDespawn(target);
  // No frame has run since the take, so the upper item must be woken within the MoveToAndDespawn
  // call itself.
  EXPECT_FALSE(upper.IsResting()) << "what lay on the taken item is simulated again";
  EXPECT_FALSE(upper.Body()->IsKinematic());
  EXPECT_TRUE(beside.IsResting()) << "a neighbour on the floor beside it lies on as it was";
  Frames(180);
  // Lying flat, it drops from about 0.15 to 0.05, a fall of 0.1 m; half of that is enough to pass.
  EXPECT_LT(upper.GetEntity().Position().y, upper_height - 0.05f) << "it fell to the floor";
  EXPECT_TRUE(upper.IsResting()) << "and came to rest there";
}

TEST_F(RestingItems, ATossOrAKnockFromAnythingButAnItemWakesAResting) {
  ResourceObject& tossed = Spawn("banknote", {0.0f, 0.3f, 0.0f});
  ResourceObject& knocked = Spawn("banknote", {5.0f, 0.3f, 0.0f});
  Frames(120);
  ASSERT_TRUE(tossed.IsResting());
  ASSERT_TRUE(knocked.IsResting());

  tossed.Throw({0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(tossed.IsResting());
  Frames(10);
  EXPECT_GT(tossed.GetEntity().Position().y, 0.5f) << "a toss of a resting item flies";

  Entity& ball = engine.CreateEntity("Ball");
  // The ball's front starts at x 3.25 and the banknote's edge is at 4.85. At 4 m/s the 1.6 m take
  // about 0.4 s, or 26 of the 60 frames.
  ball.SetPosition({3.0f, 0.25f, 0.0f});
  ball.AddComponent<SphereCollider>().radius = 0.25f;
  ball.AddComponent<RigidBody>().mass = 5.0f;
  ball.GetComponent<RigidBody>()->SetVelocity({4.0f, 0.0f, 0.0f});
  const glm::vec3 lying_at = knocked.GetEntity().Position();
  bool woke = false;
  float pushed = 0.0f;
  for (int i = 0; i < 60; ++i) {
    engine.Step(kFrame);
    // Both results are gathered over the loop, since the banknote may have come to rest again
    // before the last frame.
    woke = woke || !knocked.IsResting();
    pushed = std::max(pushed, glm::length(knocked.GetEntity().Position() - lying_at));
  }
  EXPECT_TRUE(woke) << "the ball knocked it loose";
  EXPECT_GT(pushed, 0.01f) << "and pushed it";
}

}  // namespace
}  // namespace garrison::economy::testing
