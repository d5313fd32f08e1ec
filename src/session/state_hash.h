#pragma once
// FNV-1a over the parts of a game state, 64 bits: simple, and stable across builds, compilers and
// machines (floats are hashed by their bit patterns, integers at a fixed width).

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace garrison::session {

class StateHasher {
 public:
  void Bytes(const void* data, std::size_t size);
  void Text(std::string_view text);
  void Int(std::int64_t value);
  // Bit patterns, so that -0 and 0 or two NaNs are told apart exactly as the game would differ.
  void Float(float value);
  void Vec(const glm::vec3& v);
  void Quat(const glm::quat& q);
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace garrison::session
