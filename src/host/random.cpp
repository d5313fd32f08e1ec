#include "platform/random.h"

#include <cmath>

namespace garrison {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// The game's stream: every seed uses it, only the starting state differs.
constexpr std::uint64_t kStream = 0xda3e39cb94b95bdbULL;
// 2^24 - 1: Value() maps the top 24 bits onto [0, 1] so that both ends are reachable and every
// result is exact in a float.
constexpr float kUnitScale = 1.0f / 16777215.0f;

}  // namespace

Random::Random(Engine& engine) : Random(engine.Settings().seed) {}

Random::Random(std::uint64_t seed) : Random(seed, kStream) {}

Random::Random(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
  Reseed(seed);
}

void Random::Reseed(std::uint64_t seed) {
  // The reference PCG32 seeding procedure.
  seed_ = seed;
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::Value() {
  return static_cast<float>(NextUInt() >> 8u) * kUnitScale;
}

float Random::Range(float min, float max) {
  const float v = Value();
  if (v >= 1.0f) return max;
  const float result = min + (max - min) * v;
  // Rounding must never step outside the two ends.
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  return result < low ? low : (result > high ? high : result);
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  const bool ascending = min < max;
  const auto span = static_cast<std::uint32_t>(ascending ? static_cast<std::int64_t>(max) - min
                                                         : static_cast<std::int64_t>(min) - max);
  // Unbiased bounded integer (Lemire): multiply, and reject the few low products that would
  // favour some results.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  const auto offset = static_cast<std::int64_t>(product >> 32u);
  return static_cast<int>(ascending ? min + offset : min - offset);
}

// Rejection sampling keeps the shapes uniform with nothing but +, * and comparisons (and one
// square root for the directions), so every compiler and library gets the same bits.
// The components are drawn inside braces: a braced list is evaluated left to right, while the
// arguments of a parenthesised call are evaluated in whatever order the compiler picks (g++ and
// clang++ pick opposite ones), which would swap the components between builds.

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    const float sq = glm::dot(p, p);
    // Too short a vector would lose precision when normalised.
    if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
  }
}

glm::quat Random::RandomRotation() {
  // A uniform point in the 4-ball, projected onto the 3-sphere, is a uniform rotation.
  for (;;) {
    const glm::quat q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    const float sq = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (sq <= 1.0f && sq > 1e-4f) {
      const float inverse = 1.0f / std::sqrt(sq);
      return glm::quat(q.w * inverse, q.x * inverse, q.y * inverse, q.z * inverse);
    }
  }
}

}  // namespace garrison
