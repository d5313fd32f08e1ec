// A component's sequences are kept on a list of their own, so stopping them (on destroy or
// deactivation) touches only that component's: these tests pin that the others keep running,
// whichever place in its owner's list a stopped or finished sequence had.
#include <gtest/gtest.h>

#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison {
namespace {

class Owner : public Component {};

// Counts the frames in which it resumed; finishes after `frames` of them (never when negative).
Sequence CountFrames(int& count, int frames) {
  for (int i = 0; frames < 0 || i < frames; ++i) {
    co_await WaitNextFrame();
    ++count;
  }
}

TEST(SequenceOwners, StoppingOneOwnerLeavesTheOthersRunning) {
  Engine engine;
  std::vector<Owner*> owners;
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 3; ++i) {
    Owner& owner = engine.CreateEntity("e").AddComponent<Owner>();
    owner.StartSequence(CountFrames(counts[static_cast<std::size_t>(2 * i)], -1));
    owner.StartSequence(CountFrames(counts[static_cast<std::size_t>(2 * i + 1)], -1));
    owners.push_back(&owner);
  }
  engine.StepFrames(2, kGameFrame);
  owners[1]->StopAllSequences();
  engine.Destroy(owners[0]->GetEntity());
  engine.StepFrames(3, kGameFrame);
  EXPECT_EQ(counts, (std::vector<int>{2, 2, 2, 2, 5, 5}));
  EXPECT_EQ(engine.RunningSequenceCount(), 2u);
}

// An owner's list is newest first: stop (or finish) the newest, the middle and the oldest in turn.
TEST(SequenceOwners, AStoppedOrFinishedSequenceAnywhereInTheListLeavesTheRestIntact) {
  for (int removed = 0; removed < 3; ++removed) {
    for (bool finish : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "removed " << removed << (finish ? " finishing" : " stopped"));
      Engine engine;
      Owner& owner = engine.CreateEntity("e").AddComponent<Owner>();
      std::vector<int> counts(3, 0);
      std::vector<std::uint64_t> ids;
      for (int i = 0; i < 3; ++i) {
        const int frames = finish && i == removed ? 1 : -1;
        ids.push_back(owner.StartSequence(CountFrames(counts[static_cast<std::size_t>(i)], frames)));
      }
      if (!finish) owner.StopSequence(ids[static_cast<std::size_t>(removed)]);
      engine.StepFrames(3, kGameFrame);
      for (int i = 0; i < 3; ++i) {
        const int expected = i != removed ? 3 : (finish ? 1 : 0);
        EXPECT_EQ(counts[static_cast<std::size_t>(i)], expected) << "sequence " << i;
      }
      // The survivors are still the owner's: destroying it ends them.
      engine.Destroy(owner);
      engine.StepFrames(2, kGameFrame);
      EXPECT_EQ(engine.RunningSequenceCount(), 0u);
    }
  }
}

// A sequence that destroys its own owner while it runs is stopped at its wait, and the owner's
// other sequences end with the owner.
class SelfDestroyer : public Component {};

Sequence DestroyOwnerAfter(Component& owner, int& after) {
  co_await WaitNextFrame();
  owner.GetEngine().Destroy(owner.GetEntity());
  co_await WaitNextFrame();
  ++after;  // never reached
}

TEST(SequenceOwners, ASequenceThatDestroysItsOwnerEndsWithTheOthers) {
  Engine engine;
  SelfDestroyer& owner = engine.CreateEntity("e").AddComponent<SelfDestroyer>();
  int other = 0;
  int after = 0;
  owner.StartSequence(CountFrames(other, -1));
  owner.StartSequence(DestroyOwnerAfter(owner, after));
  owner.StartSequence(CountFrames(other, -1));
  engine.StepFrames(4, kGameFrame);
  EXPECT_EQ(after, 0);
  EXPECT_LE(other, 2);
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

}  // namespace
}  // namespace garrison
