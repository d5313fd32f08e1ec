/*
 * Checks that the active scene's list of roots stays dense and in order while roots are destroyed,
 * moved, reparented or marked to survive a load. Each test changes the roots, then compares the
 * names from RootNames with a literal list, and most also compare sibling indices with positions.
 * A destroy made outside a frame is expected to show at once, while destroys asked for during a
 * tick are checked after the step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace garrison {
namespace {

std::vector<std::string> RootNames(const Engine& engine) {
  std::vector<std::string> names;
  // A null root turns into a visible entry, so a gap in the list fails as a name mismatch instead
  // of a crash.
  for (const Entity* root : engine.ActiveScene()->Roots()) names.push_back(root ? root->Name() : "<null>");
  return names;
}

struct RootsTest : ::testing::Test {
  Engine engine;
  std::vector<Entity*> roots;
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d", "e"}) roots.push_back(&engine.CreateEntity(name));
  }
};

TEST_F(RootsTest, DestroyingRootsKeepsTheOthersInOrderWithTheirIndices) {
  struct Case {
    std::vector<int> destroyed;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{0}, {"b", "c", "d", "e"}}, {{4}, {"a", "b", "c", "d"}}, {{1, 3}, {"a", "c", "e"}},
      {{0, 1, 2, 3, 4}, {}},       {{4, 2, 0}, {"b", "d"}},
  };
  for (const Case& c : cases) {
    Engine local;
    std::vector<Entity*> entities;
    for (const char* name : {"a", "b", "c", "d", "e"}) entities.push_back(&local.CreateEntity(name));
    // The indices pick from the creation-order vector, not the live root list, so {4, 2, 0}
    // destroys e, c and a, and leaves b and d.
    for (int i : c.destroyed) local.Destroy(*entities[static_cast<std::size_t>(i)]);
    EXPECT_EQ(RootNames(local), c.left);
    for (std::size_t i = 0; i < local.ActiveScene()->Roots().size(); ++i)
      EXPECT_EQ(local.ActiveScene()->Roots()[i]->SiblingIndex(), i);
    // A root created after the holes goes last.
    local.CreateEntity("z");
    std::vector<std::string> with_new = c.left;
    with_new.push_back("z");
    EXPECT_EQ(RootNames(local), with_new);
  }
}

// A destroy hook that looks at the roots while a batch of roots is going sees no gaps.
class RootCounter : public Component {
 public:
  std::vector<std::size_t>* counts = nullptr;
  void OnDestroyed() override {
    for (const Entity* root : GetEntity().GetEngine().ActiveScene()->Roots()) ASSERT_NE(root, nullptr);
    counts->push_back(GetEntity().GetEngine().ActiveScene()->Roots().size());
  }
};

// Destroys two roots from inside a frame, so both go in the same batch at its end.
class RootsDestroyer : public Component {
 public:
  std::vector<Entity*> victims;
  void OnTick() override {
    for (Entity* victim : victims) GetEngine().Destroy(*victim);
    victims.clear();
  }
};

TEST(RootsBatchTest, HooksDuringABatchOfDestroysSeeNoGaps) {
  std::vector<std::size_t> counts;  // outlives the engine, whose teardown runs the hooks again
  Engine engine;
  std::vector<Entity*> roots;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    roots.push_back(&engine.CreateEntity(name));
    roots.back()->AddComponent<RootCounter>([&](RootCounter& c) { c.counts = &counts; });
  }
  roots[0]->AddComponent<RootsDestroyer>([&](RootsDestroyer& d) { d.victims = {roots[1], roots[3]}; });
  engine.Step(1.0f / 60.0f);
  // The first hook still counts its own root, 5, and the second sees 4: a root leaves the list
  // after its hook and before the next one.
  EXPECT_EQ(counts, (std::vector<std::size_t>{5, 4}));
  EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"a", "c", "e"}));
}

TEST_F(RootsTest, MovingAndReparentingRootsAfterHoles) {
  engine.Destroy(*roots[1]);  // a c d e
  roots[4]->SetSiblingIndex(0);
  EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"e", "a", "c", "d"}));
  EXPECT_EQ(roots[3]->SiblingIndex(), 3u);
  // As a child of a, c leaves the roots, and d moves up from index 3 to 2.
  roots[2]->SetParent(roots[0]);
  EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"e", "a", "d"}));
  EXPECT_EQ(roots[3]->SiblingIndex(), 2u);
  // Losing its parent puts c at the end, not back in its old place.
  roots[2]->SetParent(nullptr);
  EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"e", "a", "d", "c"}));
  EXPECT_EQ(roots[2]->SiblingIndex(), 3u);
  // Here a leaves this scene's roots, so c drops from 3 to 2.
  engine.MarkSurvivesLoad(*roots[0]);
  EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"e", "d", "c"}));
  EXPECT_EQ(roots[2]->SiblingIndex(), 2u);
  EXPECT_EQ(roots[0]->SiblingIndex(), 0u);
}

}  // namespace
}  // namespace garrison
