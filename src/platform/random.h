#pragma once
// The game's one source of random numbers, seeded from the engine settings: the same seed, inputs
// and frame times give the same game. The generator (PCG32, XSH-RR output) and every
// distribution below are our own integer and float arithmetic, so g++ and clang++ builds, and any
// standard library, produce the same numbers.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"

namespace garrison {

class Random final : public EngineService {
 public:
  explicit Random(Engine& engine);
  explicit Random(std::uint64_t seed);
  // An independent stream: the same seed on another stream gives unrelated numbers.
  Random(std::uint64_t seed, std::uint64_t stream);

  // Restarts the sequence (on the same stream); the same seed gives the same numbers from here on.
  void Reseed(std::uint64_t seed);
  std::uint64_t Seed() const { return seed_; }

  // 32 uniformly distributed bits.
  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (the order of the two does not matter).
  float Range(float min, float max);
  // Uniform integer in [min, max): max itself is never returned, unless min == max. With
  // max < min the result lies in (max, min].
  int Range(int min, int max);
  // Uniform point inside (or on) the unit sphere / disc.
  glm::vec3 InsideUnitSphere();
  glm::vec2 InsideUnitCircle();
  // Uniform direction (unit length).
  glm::vec3 OnUnitSphere();
  // Uniformly distributed rotation (unit quaternion).
  glm::quat RandomRotation();

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;  // odd; selects the stream
};

}  // namespace garrison
