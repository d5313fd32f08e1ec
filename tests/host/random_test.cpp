#include "platform/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace garrison {
namespace {

TEST(Random, MatchesTheReferenceGenerator) {
  // The published PCG32 demo output for seed 42 on stream 54: proves the generator itself.
  Random random(42u, 54u);
  const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                    0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(Random, PinnedFirstValuesOfTheGameStream) {
  // If these change, every saved replay and every seeded test changes with them.
  Random random(1u);
  EXPECT_EQ(random.NextUInt(), 0xf063dc4bu);
  EXPECT_EQ(random.NextUInt(), 0xb1241f91u);
  EXPECT_FLOAT_EQ(random.Value(), 0.969771624f);
  EXPECT_FLOAT_EQ(random.Range(-5.0f, 5.0f), 1.4983263f);
  EXPECT_EQ(random.Range(0, 100), 30);
}

// Every build of the game must draw a vector's components in the same order: with seed 7 the
// first four draws already lie inside the unit ball, so each shape is made of exactly those
// draws, the first one first. g++ and clang++ give these same bits.
TEST(Random, ShapesAreTheSameOnEveryCompiler) {
  const float draws[] = {0.646875381f, -0.462213576f, 0.35170126f, -0.328032076f};
  Random plain(7u);
  for (float draw : draws) EXPECT_EQ(plain.Range(-1.0f, 1.0f), draw);

  Random circle(7u);
  EXPECT_EQ(circle.InsideUnitCircle(), glm::vec2(draws[0], draws[1]));
  Random sphere(7u);
  EXPECT_EQ(sphere.InsideUnitSphere(), glm::vec3(draws[0], draws[1], draws[2]));
  Random direction(7u);
  EXPECT_EQ(direction.OnUnitSphere(), glm::vec3(0.744084179f, -0.531672478f, 0.404552966f));
  Random rotation(7u);
  const glm::quat q = rotation.RandomRotation();
  EXPECT_EQ(glm::vec4(q.w, q.x, q.y, q.z),
            glm::vec4(0.696173787f, -0.497438878f, 0.378504425f, -0.353031397f))
      << "w takes the first draw";
}

TEST(Random, SameSeedSameNumbers) {
  Random a(1234u);
  Random b(1234u);
  Random other(1235u);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float va = a.Range(0.0f, 10.0f);
    EXPECT_EQ(va, b.Range(0.0f, 10.0f));
    EXPECT_EQ(a.Range(-3, 9), b.Range(-3, 9));
    EXPECT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
    differs = differs || va != other.Range(0.0f, 10.0f);
  }
  EXPECT_TRUE(differs);
  // Reseeding starts the same sequence again.
  Random c(99u);
  const std::uint32_t first = c.NextUInt();
  c.NextUInt();
  c.Reseed(99u);
  EXPECT_EQ(c.NextUInt(), first);
  EXPECT_EQ(c.Seed(), 99u);
}

TEST(Random, EngineSeedsTheService) {
  Engine engine(EngineSettings{.seed = 77});
  Random expected(77u);
  EXPECT_EQ(engine.Get<Random>().NextUInt(), expected.NextUInt());
}

TEST(Random, RangesKeepToTheirEnds) {
  Random random(5u);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    const int v = random.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the integer range excludes its top";
    seen.insert(v);
    const float f = random.Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    const float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    const int down = random.Range(5, 2);
    ASSERT_GT(down, 2);
    ASSERT_LE(down, 5);
    const float swapped = random.Range(3.0f, 1.0f);
    ASSERT_GE(swapped, 1.0f);
    ASSERT_LE(swapped, 3.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  // The full int span does not overflow.
  const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, ShapesAreInsideOrOnTheUnitShapes) {
  Random random(8u);
  glm::vec3 mean(0.0f);
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 inside = random.InsideUnitSphere();
    ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
    const glm::vec2 disc = random.InsideUnitCircle();
    ASSERT_LE(glm::length(disc), 1.0f + 1e-6f);
    const glm::vec3 on = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    mean += on;
    const glm::quat q = random.RandomRotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  mean /= static_cast<float>(kDraws);
  EXPECT_LT(glm::length(mean), 0.06f) << "directions spread evenly";
}

}  // namespace
}  // namespace garrison
