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
  // Through the frame allocator itself: a compiler may keep a short-lived coroutine's frame off the
  // heap altogether (clang does), so a sequence made and dropped in one scope shows nothing.
  using Promise = Sequence::promise_type;
  void* first_frame = Promise::operator new(96);
  Promise::operator delete(first_frame, 96);
  void* second_frame = Promise::operator new(96);
  EXPECT_EQ(second_frame, first_frame);
  Promise::operator delete(second_frame, 96);
  int steps = 0;
  Sequence never_started = WaitOnce(steps);
  never_started.Release().destroy();
  EXPECT_EQ(steps, 0) << "a sequence runs nothing until it is started";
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
