// Running tweens that are changed, killed or outgrown while they play: each change takes effect
// at the tween's own turn in the frame, from the clock it had reached, however the scheduler
// keeps its running tweens.
#include <gtest/gtest.h>

#include <vector>

#include "frame_times.h"
#include "platform/tween.h"

namespace garrison {
namespace {

struct TweenLaneTest : ::testing::Test {
  Tweens tweens;
  float a = -1.0f;
  float b = -1.0f;
  void Frames(int count) {
    for (int i = 0; i < count; ++i) tweens.Advance(kEighthSecondFrame, kEighthSecondFrame);
  }
};

TEST_F(TweenLaneTest, AnEarlierSetterChangesALaterTweenAtItsOwnTurn) {
  Tween later;
  int frame = 0;
  tweens.Value(0.0f, 1.0f, 10.0f, [&](float v) {
    a = v;
    if (++frame == 3) later.SetTimeScale(2.0f);
  });
  later = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_FLOAT_EQ(b, 0.25f);
  Frames(1);  // the earlier tween speeds it up before its turn in this same frame
  EXPECT_FLOAT_EQ(b, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(b, 0.75f);
}

TEST_F(TweenLaneTest, AnEarlierSetterKillsALaterTweenBeforeItWrites) {
  Tween later;
  int frame = 0;
  bool completed = false;
  tweens.Value(0.0f, 1.0f, 10.0f, [&](float v) {
    a = v;
    if (++frame == 3) later.Kill();
  });
  later = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  Frames(2);
  EXPECT_FLOAT_EQ(b, 0.25f);
  Frames(3);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FALSE(later.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenLaneTest, HandleChangesToARunningTweenKeepItsClock) {
  struct Case {
    const char* what;
    void (*change)(Tween&);
    float expected;  // value after 2 frames, the change, then 1 frame (t = 0.375 unless changed)
  };
  const Case cases[] = {
      {"ease", [](Tween& t) { t.SetEase(Ease::InQuad); }, 0.375f * 0.375f},
      {"time scale", [](Tween& t) { t.SetTimeScale(0.0f); }, 0.25f},
      {"loops", [](Tween& t) { t.SetLoops(3, LoopType::Yoyo); }, 0.375f},
      {"paused and played",
       [](Tween& t) {
         t.Pause();
         t.Play();
       },
       0.375f},
      {"paused", [](Tween& t) { t.Pause(); }, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tweens local;
    float value = -1.0f;
    Tween tween = local.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    local.Advance(kEighthSecondFrame, kEighthSecondFrame);
    local.Advance(kEighthSecondFrame, kEighthSecondFrame);
    c.change(tween);
    local.Advance(kEighthSecondFrame, kEighthSecondFrame);
    EXPECT_FLOAT_EQ(value, c.expected);
  }
}

TEST_F(TweenLaneTest, AYoyoChangedMidRunPlaysBackFromWhereItWas) {
  Tween tween = tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear);
  Frames(2);
  tween.SetLoops(2, LoopType::Yoyo);
  Frames(3);  // 0.625 s: 0.125 s into the way back
  EXPECT_FLOAT_EQ(a, 0.75f);
  Frames(3);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLaneTest, ATweenThatKillsItselfInItsSetterWritesNoMore) {
  int writes = 0;
  bool completed = false;
  Tween self;
  self = tweens
             .Value(0.0f, 1.0f, 1.0f,
                    [&](float v) {
                      a = v;
                      if (++writes == 3) self.Kill();
                    })
             .SetLoops(-1)
             .OnComplete([&] { completed = true; });
  Frames(6);
  EXPECT_EQ(writes, 3);
  EXPECT_FALSE(completed);
}

// A setter that creates tweens grows the scheduler's lists while tweens are being written: every
// running tween must still be written once per frame, and the new ones from the next frame on.
TEST_F(TweenLaneTest, SettersThatCreateManyTweensMidFrame) {
  std::vector<float> values(4, -1.0f);
  std::vector<float> created(400, -1.0f);
  int frame = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    tweens
        .Value(0.0f, 1.0f, 1.0f,
               [&, i](float v) {
                 values[i] = v;
                 if (i != 1 || ++frame != 2) return;
                 for (float& value : created)
                   tweens.Value(0.0f, 1.0f, 1.0f, [&value](float w) { value = w; }).SetEase(Ease::Linear);
               })
        .SetEase(Ease::Linear);
  }
  Frames(2);
  for (float v : values) EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FLOAT_EQ(created.front(), -1.0f);
  Frames(1);
  for (float v : values) EXPECT_FLOAT_EQ(v, 0.375f);
  for (float v : created) EXPECT_FLOAT_EQ(v, 0.125f);
}

TEST_F(TweenLaneTest, CompletingAllJumpsRunningTweensToTheirEnds) {
  float kept = -1.0f;
  Tween doomed = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear);
  tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { kept = v; }).SetEase(Ease::Linear);
  Frames(2);
  tweens.KillAll(true);
  EXPECT_FLOAT_EQ(a, 1.0f);  // completed: jumped to its end from where it was
  EXPECT_FLOAT_EQ(kept, 1.0f);
  EXPECT_FALSE(doomed.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace garrison
