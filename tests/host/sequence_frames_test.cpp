#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/sequence.h"

namespace garrison {
namespace {

Sequence WaitOnce(int& steps) {
  ++steps;
  co_await WaitSeconds(0.1f);
  ++steps;
}

// The frames of sequences that end are handed to the next sequence of the same size, so a unit
// that starts one per strike does not go to the heap each time.
TEST(SequenceFrames, AFinishedFramesBlockServesTheNextSequenceOfItsSize) {
  int steps = 0;
  Sequence first = WaitOnce(steps);
  Sequence::Handle first_handle = first.Release();
  void* first_frame = first_handle.address();
  first_handle.destroy();
  Sequence second = WaitOnce(steps);
  Sequence::Handle second_handle = second.Release();
  EXPECT_EQ(second_handle.address(), first_frame);
  second_handle.destroy();
  EXPECT_EQ(steps, 0) << "never started";
}

TEST(SequenceFrames, RecycledFramesRunLikeNewOnes) {
  Engine engine;
  Component& owner = engine.CreateEntity("Owner").AddComponent<Component>();
  int steps = 0;
  for (int round = 0; round < 3; ++round) {
    owner.StartSequence(WaitOnce(steps));
    owner.StartSequence(WaitOnce(steps));
    engine.StepFrames(10, 0.05f);
  }
  EXPECT_EQ(steps, 12);
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

}  // namespace
}  // namespace garrison
