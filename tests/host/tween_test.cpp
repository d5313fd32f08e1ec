/*
 * Drives tweens through a real engine and checks the values they write at exact frames. Frames
 * steps the engine in eighths of a second unless told otherwise, so 4 frames are 0.5 s and 8 are a
 * full second, and the expected numbers follow from that clock, the ease, the start and the goal.
 * A tween reads its start when it begins to play, then writes through its target or setter until
 * it completes, is killed or loses its target. Many tests reuse one box, so a later part starts
 * where the earlier part left it.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace garrison {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Declared first because tweens and box are initialised from it, and members are initialised in
  // the order of their declaration.
  Engine engine;
  Tweens& tweens = engine.Get<Tweens>();
  Entity& box = engine.CreateEntity("box");

  // An eighth of a second is exact in binary floating point, so frame times add up without drift
  // and a boundary such as 0.5 s is met exactly.
  void Frames(int count, float frame_time = kEighthSecondFrame) { engine.StepFrames(count, frame_time); }
  float X() const { return box.Position().x; }
};

// To 1e-4: eased positions and scales carry more rounding than a single maths call.
void ExpectCloseVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, EachEaseShapesAMoveAtKnownPoints) {
  // A move from x = 0 to 10 over 1 s, read at 0.5 s; values from the eases' definitions.
  struct Case {
    Ease ease;
    float overshoot;
    float expected;
  };
  // Half way, InQuad gives 0.5 * 0.5 = 0.25, so x is 2.5, and OutQuad mirrors it at 7.5. OutBack
  // with overshoot 3 gives 1 + 4 * (-0.5)^3 + 3 * (-0.5)^2 = 1.25, so x is 12.5, already past the
  // goal.
  const Case cases[] = {
      {Ease::Linear, kDefaultOvershoot, 5.0f},
      {Ease::InQuad, kDefaultOvershoot, 2.5f},
      {Ease::OutQuad, kDefaultOvershoot, 7.5f},
      {Ease::InOutQuad, kDefaultOvershoot, 5.0f},
      {Ease::InSine, kDefaultOvershoot, 2.928932f},
      {Ease::OutSine, kDefaultOvershoot, 7.071068f},
      {Ease::InOutSine, kDefaultOvershoot, 5.0f},
      {Ease::InBack, kDefaultOvershoot, -0.876975f},
      {Ease::OutBack, 3.0f, 12.5f},
      {Ease::InBounce, kDefaultOvershoot, 2.34375f},
      {Ease::OutBounce, kDefaultOvershoot, 7.65625f},
  };
  for (const Case& c : cases) {
    // The case before left the box on the goal, and a move from 10 to 10 would show nothing of the
    // ease.
    box.SetPosition({0, 0, 0});
    Tween t = tweens.Move(box, {10, 0, 0}, 1.0f).SetEase(c.ease, c.overshoot);
    Frames(4);
    EXPECT_NEAR(X(), c.expected, 1e-4f) << EaseName(c.ease);
    Frames(4);
    EXPECT_NEAR(X(), 10.0f, 1e-5f) << EaseName(c.ease) << " ends on the goal";
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesCanReplaceIt) {
  float value = 0.0f;
  // No ease is set, and 1 - (1 - 0.5)^2 = 0.75 after half a second is OutQuad's value.
  tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
  Frames(4);
  EXPECT_FLOAT_EQ(value, 0.75f);

  // A designer's curve: up to 1 at a quarter, then back to 0.5.
  const glm::vec2 points[] = {{0.0f, 0.0f}, {0.25f, 1.0f}, {1.0f, 0.5f}};
  // The first tween has half a second left and writes the same variable. This one was created
  // later and must write after it in a frame for the check at a quarter second to hold.
  tweens.Value(0.0f, 8.0f, 1.0f, [&](float v) { value = v; })
      .SetEase(AnimationCurve::FromPoints(points, TangentMode::Linear));
  Frames(2);
  EXPECT_FLOAT_EQ(value, 8.0f);
  // The curve ends at 0.5, so the value ends at 8 * 0.5 = 4: with a curve the last value need not
  // be the goal.
  Frames(6);
  EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    const char* why;
    int loops;
    LoopType type;
    // Every second sample falls on a whole second, which is the end of a 1 s loop.
    std::vector<float> x_after_each_half_second;
    bool active_at_end;
  };
  // On a loop boundary before the last, a restart reads 0, the start of the new loop, while a yoyo
  // reads its turning point, 10 or 0. The two-loop yoyo is over after 2 s, so its last samples
  // stay at 0.
  const Case cases[] = {
      {"restart plays each loop from the start", 3, LoopType::Restart, {5, 0, 5, 0, 5, 10}, false},
      {"yoyo plays every second loop back", 2, LoopType::Yoyo, {5, 10, 5, 0, 0, 0}, false},
      {"an odd yoyo count ends on the goal", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, false},
      {"endless yoyo keeps going", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, true},
  };
  for (const Case& c : cases) {
    box.SetPosition({0, 0, 0});
    int completions = 0;
    Tween t =
        tweens.Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
          ++completions;
        });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.x_after_each_half_second.size(); ++i) {
      Frames(4);
      // Rounded to thousandths so that the samples can be compared with == as a vector.
      seen.push_back(std::round(X() * 1000.0f) / 1000.0f);
    }
    EXPECT_EQ(seen, c.x_after_each_half_second) << c.why;
    EXPECT_EQ(t.IsActive(), c.active_at_end) << c.why;
    // Completion belongs to the whole run, not to each loop: three loops still count one.
    EXPECT_EQ(completions, c.active_at_end ? 0 : 1) << c.why;
    t.Kill();
  }
}

TEST_F(TweenTest, EndlessLoopsStayAccurateOverLongRuns) {
  Tween t = tweens.Move(box, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // In 1000 s there are 2000 loops of 0.5 s, so a forward loop has just begun; the extra 0.125 s
  // is a quarter of it, hence x = 0.25.
  Frames(8000 + 1);  // 1000 s and one frame: an even number of loops plus a quarter
  EXPECT_NEAR(X(), 0.25f, 1e-4f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, RelativeGoalsAddToTheValueAtTheStartAfterTheDelay) {
  box.SetPosition({1, 0, 0});
  tweens.Move(box, {0, 0, 5}, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(2);
  box.SetPosition({2, 0, 0});  // moved during the delay: the start is read when the tween starts
  // These two frames use up the rest of the 0.5 s delay exactly, so the tween stands at its start
  // and z is still 0.
  Frames(2);
  ExpectCloseVec(box.Position(), {2, 0, 0});
  Frames(4);
  ExpectCloseVec(box.Position(), {2, 0, 2.5f});
  Frames(4);
  ExpectCloseVec(box.Position(), {2, 0, 5});

  // Relative rotations turn the full angle, even past 180 degrees.
  tweens.RotateLocal(box, {0, 350, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
  // Half of 350 is 175. Taking the shortest way would turn 10 degrees backward and read 355 here.
  Frames(4);
  EXPECT_NEAR(box.LocalEulerAngles().y, 175.0f, 1e-2f);
  Frames(4);
  EXPECT_NEAR(box.LocalEulerAngles().y, 350.0f, 1e-2f);
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
  box.SetPosition({0, 0, 0});
  bool done = false;
  // With SetSpeedBased the 5 is units per second, not seconds: 10 units take 2 s, or 16 frames.
  tweens.Move(box, {10, 0, 0}, 5.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Frames(8);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  EXPECT_FALSE(done);
  Frames(8);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(X(), 10.0f);

  // Rotation speed in degrees per second: 90 degrees at 180/s takes half a second.
  box.SetLocalRotation(Euler({0, 90, 0}));
  Tween turn = tweens.RotateLocal(box, {0, 0, 0}, 180.0f).SetSpeedBased().SetEase(Ease::Linear);
  // Half of the half-second turn is done, so 45 of the 90 degrees to the identity rotation remain.
  Frames(2);
  EXPECT_NEAR(Angle(box.LocalRotation(), glm::quat(1, 0, 0, 0)), 45.0f, 1e-2f);
  Frames(2);
  EXPECT_FALSE(turn.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  int completions = 0;
  Tween a = tweens.Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(4);
  // Without an argument, Kill neither jumps to the goal nor runs OnComplete.
  a.Kill();
  EXPECT_FALSE(a.IsActive());
  Frames(8);
  EXPECT_FLOAT_EQ(X(), 5.0f) << "a killed tween leaves the value where it was";
  EXPECT_EQ(completions, 0);

  Tween b = tweens.Move(box, {20, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Frames(1);
  b.Kill(true);
  EXPECT_FLOAT_EQ(X(), 20.0f) << "kill with complete jumps to the end";
  EXPECT_EQ(completions, 1);
  b.Kill(true);
  b.Complete();
  EXPECT_EQ(completions, 1) << "a dead handle does nothing";

  // By target: only that target's tweens, also inside sequences; the others run on.
  Entity& other = engine.CreateEntity("other");
  tweens.Move(box, {0, 0, 0}, 1.0f);
  tweens.Scale(box, 2.0f, 1.0f);
  Tween seq = tweens.Sequence().Append(tweens.MoveLocal(box, {0, 5, 0}, 1.0f)).AppendInterval(1.0f);
  Tween others = tweens.Move(other, {3, 0, 0}, 1.0f);
  EXPECT_TRUE(tweens.IsTweening(box.Id()));
  // Counts the move, the scale and the MoveLocal that seq has taken over, hence 3.
  EXPECT_EQ(tweens.Kill(box), 3);
  EXPECT_FALSE(tweens.IsTweening(box.Id()));
  EXPECT_TRUE(others.IsActive());
  EXPECT_TRUE(seq.IsActive()) << "the sequence itself is not the box's";
  // Long enough for the killed tweens to have finished, so the unchanged position and scale show
  // that they wrote nothing.
  Frames(8);
  EXPECT_FLOAT_EQ(X(), 20.0f);
  ExpectCloseVec(box.LocalScale(), {1, 1, 1});
  EXPECT_FLOAT_EQ(other.Position().x, 3.0f);

  // Kill by target with complete sends each to its end.
  tweens.Move(box, {7, 0, 0}, 1.0f);
  // Takes effect inside the call: x is read below with no frame in between.
  EXPECT_EQ(tweens.Complete(box.Id()), 1);
  EXPECT_FLOAT_EQ(X(), 7.0f);
}

TEST_F(TweenTest, ATargetDestroyedMidTweenKillsItsTweens) {
  Entity& doomed = engine.CreateEntity("doomed");
  bool completed = false;
  int updates = 0;
  Tween move = tweens.Move(doomed, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
  Tween inside = tweens.Scale(doomed, 3.0f, 2.0f);
  bool sequence_done = false;
  Tween seq = tweens.Sequence().Append(inside).OnComplete([&] { sequence_done = true; });
  // A value tween tied to a component through its target.
  auto& holder = doomed.AddComponent<Component>();
  float value = 0.0f;
  // A value tween gets just a setter, so nothing links it to an object until SetTarget names one.
  Tween tied = tweens
                   .Value(0.0f, 1.0f, 1.0f,
                          [&](float v) {
                            value = v;
                            ++updates;
                          })
                   .SetTarget(holder.Id());
  // Destroyed from inside a frame (at 0.25 s): it goes at the end of that frame.
  tweens.DelayedCall(0.25f, [&] { engine.Destroy(doomed); });
  // At 0.25 s the delayed call has asked for the destroy, but move still counts as active right
  // after that frame.
  Frames(2);
  EXPECT_TRUE(move.IsActive());
  // Runs on to 2.75 s, past the 2 s of the sequence, so its completion can be checked.
  Frames(20);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(tied.IsActive());
  EXPECT_FALSE(completed) << "a killed tween does not complete";
  // One write in each of the first two frames. The destroy falls at the end of the second, so the
  // write due at 0.375 s must not come.
  EXPECT_EQ(updates, 2) << "no writes after the target is gone";
  EXPECT_TRUE(sequence_done) << "the sequence plays on without the dead child";
  EXPECT_FALSE(seq.IsActive());
  EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, ASequenceTiedToATargetEndsWithIt) {
  // A sequence whose callbacks work on a component is tied to it; once the component is gone the
  // callbacks would touch freed memory, so the sequence is killed and nothing further runs.
  struct Counter : Component {
    int calls = 0;
  };
  Entity& owner = engine.CreateEntity("owner");
  Counter& counter = owner.AddComponent<Counter>();
  // Mirrors the second callback in a local, since counter.calls must not be read once the
  // component is destroyed.
  int later = 0;
  bool completed = false;
  Tween seq = tweens.Sequence()
                  .AppendCallback([&counter] { ++counter.calls; })
                  .AppendInterval(0.5f)
                  .AppendCallback([&counter, &later] {
                    ++counter.calls;
                    ++later;
                  })
                  .OnComplete([&] { completed = true; })
                  .SetTarget(counter.Id());
  // The first callback sits at time 0 and so runs in the first frame; the second is due at 0.5 s.
  Frames(1);
  EXPECT_EQ(counter.calls, 1);
  // Just the component goes and its entity stays, so the tie has to follow the component's own id.
  engine.Destroy(counter);
  Frames(8);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(completed) << "a killed sequence does not complete";
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, APausedTweenGoesWithItsTarget) {
  Entity& crate = engine.CreateEntity("crate");
  Tween move = tweens.Move(crate, {5, 0, 0}, 1.0f);
  // A paused tween does not advance, so a target check made only while advancing would miss the
  // destroyed crate.
  move.Pause();
  Frames(1);
  ASSERT_TRUE(move.IsActive());
  // Taken with the paused tween included, which shows that it holds a slot and that exactly one is
  // given back.
  const std::size_t before = tweens.ActiveCount();
  engine.Destroy(crate);
  Frames(1);
  EXPECT_FALSE(move.IsActive()) << "paused, it must still not keep its slot for a freed target";
  EXPECT_EQ(tweens.ActiveCount(), before - 1);
}

TEST_F(TweenTest, SequenceTimeline) {
  std::vector<std::string> log;
  // Makes a callback that logs its name and the game time at which it runs. The name is captured
  // by copy because the parameter is gone by then.
  auto mark = [&](std::string what) {
    return [&log, what, this] { log.push_back(what + "@" + std::to_string(engine.GameTime())); };
  };
  Entity& b = engine.CreateEntity("b");
  TweenSequence seq = tweens.Sequence();
  // In seconds, the first move takes 0 to 1 with the joined one from 0 to 0.5, the interval lasts
  // to 1.5, the second move waits to 1.75 and runs to 2.75. Insert and InsertCallback take a time
  // on this timeline and do not lengthen it here.
  seq.AppendCallback(mark("begin"))
      .Append(tweens.Move(box, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(mark("first")))
      .Join(tweens.Move(b, {0, 2, 0}, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(tweens.Move(box, {1, 1, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f))
      .InsertCallback(0.75f, mark("inserted"))
      .Insert(0.0f, tweens.Scale(b, 2.0f, 0.25f).SetEase(Ease::Linear))
      .AppendCallback(mark("end"))
      .OnComplete(mark("complete"));
  EXPECT_FLOAT_EQ(seq.Duration(), 2.75f);
  // At 0.25 s the first move is a quarter done, b's half-second move is half done and the scale
  // has just ended.
  Frames(2);
  ExpectCloseVec(box.Position(), {0.25f, 0, 0});
  ExpectCloseVec(b.Position(), {0, 1, 0});
  ExpectCloseVec(b.LocalScale(), {2, 2, 2});
  Frames(6);
  ExpectCloseVec(box.Position(), {1, 0, 0});
  Frames(6);  // 1.75 s: the second move has waited its own delay and is just starting
  ExpectCloseVec(box.Position(), {1, 0, 0});
  Frames(4);
  ExpectCloseVec(box.Position(), {1, 0.5f, 0});
  Frames(4);
  ExpectCloseVec(box.Position(), {1, 1, 0});
  // Times are those of the frame that ran the callback, so begin, due at 0, is logged at 0.125.
  // Order follows the timeline rather than the calls above: inserted comes before first. At 2.75
  // the last callback runs before the sequence's own OnComplete.
  const std::vector<std::string> expected = {"begin@0.125000", "inserted@0.750000", "first@1.000000",
                                             "end@2.750000", "complete@2.750000"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBack) {
  // Wait, move out and back in one sequence: restart loops rewind the children to their start.
  int callbacks = 0;
  TweenSequence seq = tweens.Sequence()
                          .AppendInterval(0.5f)
                          .Append(tweens.MoveLocal(box, {0, 0, 2}, 1.0f).SetEase(Ease::Linear))
                          .Append(tweens.MoveLocal(box, {0, 0, 1}, 1.0f).SetEase(Ease::Linear))
                          .AppendCallback([&] { ++callbacks; })
                          .SetLoops(2, LoopType::Restart);
  // This is 2.375 s into a loop of 2.5 s, so the way from 2 back to 1 has run 0.875 s: 2 - 0.875 =
  // 1.125.
  Frames(19);
  EXPECT_NEAR(box.LocalPosition().z, 1.125f, 1e-4f);
  Frames(3);  // in the second loop's opening interval: back at the start
  EXPECT_EQ(callbacks, 1);
  EXPECT_NEAR(box.LocalPosition().z, 0.0f, 1e-4f);
  // At 3.25 s the second loop is 0.75 s old. Less its 0.5 s wait, the first move is a quarter
  // done: 2 * 0.25 = 0.5.
  Frames(4);
  EXPECT_NEAR(box.LocalPosition().z, 0.5f, 1e-4f);
  Frames(14);
  EXPECT_NEAR(box.LocalPosition().z, 1.0f, 1e-4f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(seq.IsActive());

  // Yoyo: the second loop plays the timeline backward.
  box.SetLocalPosition({0, 0, 0});
  tweens.Sequence()
      .Append(tweens.MoveLocal(box, {0, 0, 4}, 1.0f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Frames(6);
  EXPECT_NEAR(box.LocalPosition().z, 3.0f, 1e-4f);
  // At 1.5 s the second loop is half way back from 4, hence 2.
  Frames(6);
  EXPECT_NEAR(box.LocalPosition().z, 2.0f, 1e-4f);
  Frames(4);
  EXPECT_NEAR(box.LocalPosition().z, 0.0f, 1e-4f);
}

TEST_F(TweenTest, SequencesRejectTweensTheyCannotOwn) {
  Tween running = tweens.Move(box, {1, 0, 0}, 1.0f);
  Frames(1);
  // Append leaves out a tween that has already advanced, so just the interval counts: 1 s, not 2.
  TweenSequence seq = tweens.Sequence().Append(running).AppendInterval(1.0f);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f) << "a started tween is not taken";
  TweenSequence other = tweens.Sequence();
  Tween child = tweens.Move(box, {2, 0, 0}, 1.0f);
  seq.Append(child);
  // The child already belongs to seq, so this adds nothing and other keeps a length of 0.
  other.Append(child);
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f) << "a tween belongs to one sequence";
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  engine.SetTimeScale(0.0f);
  float scaled = 0.0f;
  float real = 0.0f;
  tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
  Frames(4);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  engine.SetTimeScale(1.0f);
  // The scaled tween starts moving here and gets to 0.5, while the real-time one already had half
  // a second and ends.
  Frames(4);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(real, 1.0f);

  // A tween's own time scale: the way back from slow motion runs 1 / 0.2 times faster.
  engine.SetTimeScale(0.2f);
  float back = 0.0f;
  tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { back = v; }).SetEase(Ease::Linear).SetTimeScale(5.0f);
  // The two scales multiply: 4 * 0.125 * 0.2 * 5 = 0.5.
  Frames(4);
  EXPECT_NEAR(back, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallsScaledAndReal) {
  struct Case {
    float time_scale;
    bool real_time;
    int frames_until_call;  // of 0.125 s each, for a 1-second delay
  };
  // At scale 0.2 a frame adds 0.025 s of game time, so one second takes 40 frames. In real time it
  // takes 8 at any of these scales, even 0.
  const Case cases[] = {
      {1.0f, false, 8}, {1.0f, true, 8}, {0.2f, false, 40},
      {0.2f, true, 8},  {0.0f, true, 8}, {0.0f, false, -1},  // never while the game is paused
  };
  for (const Case& c : cases) {
    engine.SetTimeScale(c.time_scale);
    int fired_at = -1;
    int frame = 0;
    Tween call = tweens.DelayedCall(
        1.0f, [&] { fired_at = frame; }, c.real_time);
    // Counts in the outer variable, because the callback reads frame by reference to record when
    // it fired. The limit of 60 leaves room for the longest wait, 40.
    for (frame = 1; frame <= 60; ++frame) Frames(1);
    EXPECT_EQ(fired_at, c.frames_until_call) << "scale " << c.time_scale << " real " << c.real_time;
    EXPECT_EQ(call.IsActive(), c.frames_until_call < 0);
    // In the paused case the call is still waiting, and its callback refers to locals that end
    // with this pass.
    call.Kill();
  }
  engine.SetTimeScale(1.0f);
  bool cancelled_ran = false;
  Tween cancelled = tweens.DelayedCall(0.5f, [&] { cancelled_ran = true; });
  Frames(2);
  cancelled.Kill();
  bool tied_ran = false;
  tweens.DelayedCall(0.5f, [&] { tied_ran = true; }).SetTarget(box.Id());
  // With a target set, a delayed call can be killed like any other tween of the box.
  EXPECT_EQ(tweens.Kill(box), 1);
  Frames(8);
  EXPECT_FALSE(cancelled_ran);
  EXPECT_FALSE(tied_ran);

  // A call tied to an entity that is destroyed before it fires never runs.
  Entity& gone = engine.CreateEntity("gone");
  bool gone_ran = false;
  Tween orphan = tweens.DelayedCall(0.5f, [&] { gone_ran = true; }).SetTarget(gone.Id());
  // Stops well before the call is due at 0.5 s, so the destroy comes first.
  Frames(1);
  engine.Destroy(gone);
  Frames(8);
  EXPECT_FALSE(gone_ran);
  EXPECT_FALSE(orphan.IsActive());
}

TEST_F(TweenTest, HandlesGoStaleAndNeverTouchANewerTween) {
  Tween old = tweens.Move(box, {1, 0, 0}, 0.125f);
  Frames(1);
  EXPECT_FALSE(old.IsActive());
  Frames(1);  // the slot is free for reuse now
  Tween fresh = tweens.Move(box, {5, 0, 0}, 1.0f);
  // The rest depends on this: had the slot not been reused, calls through the old handle would
  // prove nothing about the new tween.
  EXPECT_EQ(fresh.Id().index, old.Id().index) << "the slot was reused";
  old.Kill();
  old.SetLoops(-1);
  EXPECT_TRUE(fresh.IsActive());
  Frames(8);
  EXPECT_FALSE(fresh.IsActive()) << "the old handle did not make the new tween endless";
  EXPECT_FALSE(Tween().IsActive());
  Tween().SetEase(Ease::InBack).Kill();  // an empty handle does nothing
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  // Declared before the tween exists so that its own callback can capture the handle by reference;
  // it is assigned before the first frame runs.
  Tween self;
  int updates = 0;
  self = tweens.Move(box, {10, 0, 0}, 1.0f).OnUpdate([&] {
    if (++updates == 2) self.Kill();
  });
  Tween chained;
  tweens.DelayedCall(0.25f, [&] {
    // KillAll runs here while the scheduler is still handling this tween's completion, so it has
    // to cope with its tweens being dropped in the middle of a frame.
    chained = tweens.Scale(box, 3.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { tweens.KillAll(); });
  });
  // Lasts 5 s and the test runs for 0.5 s, so KillAll is what ends it.
  Tween survivor = tweens.Move(engine.CreateEntity("far"), {1, 1, 1}, 5.0f);
  Frames(2);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(chained.IsActive());
  Frames(1);
  ExpectCloseVec(box.LocalScale(), {2, 2, 2});  // created in a callback: it first advanced this frame
  Frames(1);
  ExpectCloseVec(box.LocalScale(), {3, 3, 3});
  EXPECT_FALSE(survivor.IsActive()) << "KillAll from a completion callback";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, JumpsHopAboveTheLineAndLand) {
  box.SetPosition({0, 1, 0});
  // After the goal come the hop height, the number of hops and the seconds. Half way through a
  // single hop the box is at its top: y = 1 + 2 = 3.
  tweens.Jump(box, {4, 1, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  ExpectCloseVec(box.Position(), {2, 3, 0});
  Frames(4);
  ExpectCloseVec(box.Position(), {4, 1, 0});

  box.SetPosition({0, 0, 0});
  bool landed = false;
  tweens.Jump(box, {0, 0, 8}, 1.0f, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
  // Two hops in 1 s take half a second each, so 0.25 s is the top of the first, with z a quarter
  // of the way to 8. At 0.5 s the box touches the line between the hops, at z = 4.
  Frames(2);
  ExpectCloseVec(box.Position(), {0, 1, 2});
  Frames(2);
  ExpectCloseVec(box.Position(), {0, 0, 4});
  Frames(4);
  EXPECT_TRUE(landed);
  ExpectCloseVec(box.Position(), {0, 0, 8});
}

TEST_F(TweenTest, PunchScaleSpringsBackToRest) {
  box.SetLocalScale({1, 1, 1});
  float highest = 1.0f;
  float lowest = 1.0f;
  tweens.PunchScale(box, {0.5f, 0.5f, 0.5f}, 1.0f, 4, 0.0f).SetEase(Ease::Linear).OnUpdate([&] {
    // Extremes are gathered at every update because the scale is back at rest by the time the
    // frames are over.
    highest = std::max(highest, box.LocalScale().x);
    lowest = std::min(lowest, box.LocalScale().x);
  });
  Frames(1);  // the first swing peaks at 1/8 of the way
  // The full punch is added to the rest scale: 1 + 0.5.
  EXPECT_NEAR(box.LocalScale().x, 1.5f, 1e-4f);
  Frames(7);
  ExpectCloseVec(box.LocalScale(), {1, 1, 1});
  EXPECT_NEAR(highest, 1.5f, 1e-4f);
  EXPECT_GE(lowest, 1.0f) << "no elasticity: never below the rest scale";

  // Reset for the second punch, which is judged by its lowest point alone.
  lowest = 1.0f;
  tweens.PunchScale(box, {0.5f, 0.5f, 0.5f}, 1.0f, 4, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    lowest = std::min(lowest, box.LocalScale().x);
  });
  Frames(8);
  EXPECT_LT(lowest, 0.8f) << "full elasticity swings past the rest scale";
  ExpectCloseVec(box.LocalScale(), {1, 1, 1});
}

TEST_F(TweenTest, RotationsToAnglesAndToAPoint) {
  box.SetRotation(glm::quat(1, 0, 0, 0));
  tweens.Rotate(box, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  // Compares rotations by the angle between them, since different Euler angles can describe the
  // same rotation.
  EXPECT_NEAR(Angle(box.Rotation(), Euler({0, 45, 0})), 0.0f, 1e-2f);
  Frames(4);
  EXPECT_NEAR(Angle(box.Rotation(), Euler({0, 90, 0})), 0.0f, 1e-2f);

  // Beyond 360: the angles themselves move, so a full turn is a turn and not a standstill.
  box.SetRotation(glm::quat(1, 0, 0, 0));
  tweens.Rotate(box, {0, 360, 0}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(Angle(box.Rotation(), Euler({0, 180, 0})), 0.0f, 1e-2f);
  Frames(4);

  box.SetPosition({0, 0, 0});
  box.SetRotation(glm::quat(1, 0, 0, 0));
  tweens.LookAt(box, {-5, 0, 0}, 0.5f);
  // The whole half-second turn is played, so the default ease makes no difference to the result.
  Frames(4);
  ExpectCloseVec(box.Forward(), {-1, 0, 0});
}

TEST_F(TweenTest, ColourAndVectorValues) {
  Color colour = Color::Black();
  // ToColor, ToVec3 and ToFloat take a getter for the start and a setter for each write, so they
  // work on plain variables that no entity owns.
  tweens.ToColor([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 1.0f)
      .SetEase(Ease::Linear);
  glm::vec3 weights(0.0f);
  tweens.ToVec3([&] { return weights; }, [&](glm::vec3 v) { weights = v; }, {2, 4, 6}, 1.0f)
      .SetEase(Ease::Linear);
  float gain = 3.0f;
  tweens.ToFloat([&] { return gain; }, [&](float v) { gain = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_FLOAT_EQ(colour.r, 0.5f);
  EXPECT_FLOAT_EQ(colour.g, 0.25f);
  // Alpha goes from black's 1 to 0, so it is tweened like the other channels.
  EXPECT_FLOAT_EQ(colour.a, 0.5f);
  ExpectCloseVec(weights, {1, 2, 3});
  EXPECT_FLOAT_EQ(gain, 1.5f);
}

TEST_F(TweenTest, PauseHoldsAndShakeReturnsToRest) {
  Tween t = tweens.Move(box, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // These frames must not count: the box holds at 2, and after Play two more frames bring it to 4.
  // Had the clock run on, it would be at 8 by then.
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 2.0f);
  t.Play();
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 4.0f);

  box.SetLocalRotation(glm::quat(1, 0, 0, 0));
  float largest = 0.0f;
  tweens.ShakeRotation(box, 1.0f, {0, 0, 20}, 8, 30.0f).SetEase(Ease::Linear).OnUpdate([&] {
    largest = std::max(largest, Angle(box.LocalRotation(), glm::quat(1, 0, 0, 0)));
  });
  // Just bounds are checked: a clear swing, none beyond the strength of 20 degrees, and rest at
  // the end.
  Frames(8);
  EXPECT_GT(largest, 5.0f);
  EXPECT_LE(largest, 20.0f + 1e-3f);
  EXPECT_NEAR(Angle(box.LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(TweenTest, EdgeCasesOfTimeAndCompletion) {
  // A zero-length tween lands on its goal in its first update.
  bool zero_done = false;
  tweens.Move(box, {3, 0, 0}, 0.0f).OnComplete([&] { zero_done = true; });
  Frames(1);
  EXPECT_TRUE(zero_done);
  EXPECT_FLOAT_EQ(X(), 3.0f);

  // OnStart runs once, when the delay is over; the tween counts as playing while it waits.
  int starts = 0;
  Tween delayed = tweens.Move(box, {0, 0, 0}, 1.0f).SetDelay(0.5f).SetLoops(3).OnStart([&] { ++starts; });
  // At 0.375 s the tween is still inside its 0.5 s delay.
  Frames(3);
  EXPECT_TRUE(delayed.IsPlaying());
  EXPECT_EQ(starts, 0);
  // Now 2.375 s past the delay, so the third loop is running, and a start reported once per loop
  // would have counted 3.
  Frames(20);
  EXPECT_EQ(starts, 1);
  // It has 0.625 s left and moves the same box, so it would disturb the next part.
  delayed.Kill();

  // Completing an endless tween ends its current loop.
  box.SetPosition({0, 0, 0});
  int completions = 0;
  Tween endless =
      tweens.Move(box, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
      });
  Frames(12);  // half way back in the second loop
  // The current loop is the way back, so its end is x = 0 and not the goal of 4.
  endless.Complete();
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(endless.IsActive());

  // Completing a sequence runs the callbacks it has not reached yet, once.
  int reached = 0;
  TweenSequence seq = tweens.Sequence()
                          .Append(tweens.Move(box, {1, 1, 1}, 1.0f))
                          .AppendCallback([&] { ++reached; })
                          .AppendInterval(1.0f)
                          .AppendCallback([&] { ++reached; });
  Frames(1);
  // The callbacks are due at 1 s and 2 s, and 0.125 s has run, so both calls come from Complete.
  seq.Complete();
  EXPECT_EQ(reached, 2);
  ExpectCloseVec(box.Position(), {1, 1, 1});
}

TEST_F(TweenTest, NestedSequencesAndKillsFromInside) {
  Entity& b = engine.CreateEntity("b");
  TweenSequence inner = tweens.Sequence()
                            .Append(tweens.MoveLocal(b, {0, 0, 1}, 0.5f).SetEase(Ease::Linear))
                            .Append(tweens.MoveLocal(b, {0, 0, 3}, 0.5f).SetEase(Ease::Linear));
  bool outer_done = false;
  TweenSequence outer = tweens.Sequence()
                            .Append(tweens.MoveLocal(box, {2, 0, 0}, 1.0f).SetEase(Ease::Linear))
                            .Append(inner)
                            .OnComplete([&] { outer_done = true; });
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  Frames(10);  // 1.25 s: half way through the inner sequence's first move
  EXPECT_NEAR(b.LocalPosition().z, 0.5f, 1e-4f);
  // At 1.75 s the inner sequence is 0.75 s in, half way through its second move: z = 1 + 2 * 0.5 =
  // 2.
  Frames(4);
  EXPECT_NEAR(b.LocalPosition().z, 2.0f, 1e-4f);
  // The first move has already ended and is still counted, so a sequence keeps its finished
  // children while it runs.
  EXPECT_EQ(tweens.Kill(b), 2) << "both moves of the inner sequence are b's";
  // Goes past the outer sequence's 2 s: with b's moves killed, z stays put but the outer sequence
  // still completes.
  Frames(4);
  EXPECT_NEAR(b.LocalPosition().z, 2.0f, 1e-4f);
  EXPECT_TRUE(outer_done);

  // A sequence killed by one of its own callbacks stops at once.
  int after = 0;
  TweenSequence self;
  self = tweens.Sequence()
             .AppendCallback([&] { self.Kill(); })
             .AppendCallback([&] { ++after; })
             .Append(tweens.Move(box, {9, 9, 9}, 0.1f));
  // Half a second is far more than the 0.1 s move needs, so x different from 9 shows that the move
  // did not run.
  Frames(4);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(self.IsActive());
  EXPECT_NE(box.Position().x, 9.0f);

  // A real-time sequence plays while the game is paused.
  engine.SetTimeScale(0.0f);
  bool paused_done = false;
  // SetRealTime on the sequence covers the interval and callback inside it.
  tweens.Sequence().AppendInterval(0.25f).AppendCallback([&] { paused_done = true; }).SetRealTime();
  Frames(2);
  EXPECT_TRUE(paused_done);
}

}  // namespace
}  // namespace garrison
