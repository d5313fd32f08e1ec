#include "platform/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/curve.h"

namespace garrison {
namespace {

// Values worked out by hand from the textbook definitions of each ease.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float overshoot;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, kDefaultOvershoot, 0.3f},
      {Ease::InQuad, 0.5f, kDefaultOvershoot, 0.25f},
      {Ease::OutQuad, 0.5f, kDefaultOvershoot, 0.75f},
      {Ease::InOutQuad, 0.25f, kDefaultOvershoot, 0.125f},
      {Ease::InOutQuad, 0.75f, kDefaultOvershoot, 0.875f},
      {Ease::InSine, 0.5f, kDefaultOvershoot, 0.2928932f},   // 1 - cos(pi/4)
      {Ease::OutSine, 0.5f, kDefaultOvershoot, 0.7071068f},  // sin(pi/4)
      {Ease::InOutSine, 0.25f, kDefaultOvershoot, 0.1464466f},
      {Ease::InCubic, 0.5f, kDefaultOvershoot, 0.125f},
      {Ease::OutCubic, 0.5f, kDefaultOvershoot, 0.875f},
      {Ease::InOutCubic, 0.25f, kDefaultOvershoot, 0.0625f},
      {Ease::InExpo, 0.5f, kDefaultOvershoot, 0.03125f},  // 2^-5
      {Ease::OutExpo, 0.5f, kDefaultOvershoot, 0.96875f},
      // Back pulls below 0 / beyond 1 by an amount set by the overshoot.
      {Ease::InBack, 0.5f, kDefaultOvershoot, -0.0876975f},
      {Ease::OutBack, 0.5f, kDefaultOvershoot, 1.0876975f},
      {Ease::OutBack, 0.5f, 3.0f, 1.25f},
      {Ease::InBack, 0.5f, 3.0f, -0.25f},
      {Ease::InOutBack, 0.25f, kDefaultOvershoot, -0.0996818f},
      {Ease::OutBack, 0.5f, 0.0f, 0.875f},  // no overshoot: a plain cubic out
      {Ease::OutBounce, 0.25f, kDefaultOvershoot, 0.47265625f},
      {Ease::OutBounce, 0.5f, kDefaultOvershoot, 0.765625f},
      {Ease::InBounce, 0.5f, kDefaultOvershoot, 0.234375f},
      {Ease::InOutBounce, 0.25f, kDefaultOvershoot, 0.1171875f},
      {Ease::InOutElastic, 0.5f, kDefaultOvershoot, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot), c.expected, 1e-5f)
        << EaseName(c.ease) << " at " << c.t << " overshoot " << c.overshoot;
  }
}

TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsTime) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << EaseName(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, -2.0f), EaseValue(ease, 0.0f)) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 3.0f), EaseValue(ease, 1.0f)) << EaseName(ease);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  }
  EXPECT_FALSE(EaseFromName("OutQuadratic").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

TEST(Ease, ElasticOvershootsAndSettles) {
  float highest = 0.0f;
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, EaseValue(Ease::OutElastic, i / 100.0f));
  EXPECT_GT(highest, 1.05f);
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.95f), 1.0f, 0.02f);
}

// ---- curves -----------------------------------------------------------------------------------

TEST(AnimationCurve, LinearTangentsGiveStraightLines) {
  const glm::vec2 points[] = {{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, -2.0f}};
  const AnimationCurve curve = AnimationCurve::FromPoints(points, TangentMode::Linear);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), -1.0f);
  // Outside the keys it holds the end values.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), -2.0f);
}

TEST(AnimationCurve, SmoothTangentsPassThroughKeysWithoutKinks) {
  // Two keys with flat ends: the classic smoothstep 3s^2 - 2s^3.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

  AnimationCurve curve;
  curve.AddKey(0.0f, 0.0f);
  curve.AddKey(2.0f, 0.0f);
  curve.AddKey(1.0f, 4.0f);  // out of order on purpose
  ASSERT_EQ(curve.Length(), 3u);
  EXPECT_FLOAT_EQ(curve.Keys()[1].time, 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 4.0f);
  // The peak key's slope is the slope between its neighbours (0), so the curve does not rise
  // past it, and the two sides meet with the same slope.
  const float h = 1e-3f;
  EXPECT_LT(curve.Evaluate(1.0f - h), 4.0f);
  EXPECT_LT(curve.Evaluate(1.0f + h), 4.0f);
  const float left_slope = (curve.Evaluate(1.0f) - curve.Evaluate(1.0f - h)) / h;
  const float right_slope = (curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h;
  EXPECT_NEAR(left_slope, right_slope, 0.1f);
}

TEST(AnimationCurve, EdgeCases) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f) << "an empty curve reads 0";
  AnimationCurve single;
  single.AddKey(Keyframe{1.0f, 7.0f, 0.0f, 0.0f});
  EXPECT_EQ(single.Evaluate(-3.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(3.0f), 7.0f);
  // A key at an existing time replaces it.
  single.AddKey(Keyframe{1.0f, 9.0f, 0.0f, 0.0f});
  EXPECT_EQ(single.Length(), 1u);
  EXPECT_EQ(single.Evaluate(1.0f), 9.0f);
  // An infinite slope makes a step.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
}

}  // namespace
}  // namespace garrison
