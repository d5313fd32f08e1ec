#pragma once
// Distances on the floor: the character walks on a plane, so heights (a banknote in a pile, a
// raised rack) never count.

#include <glm/glm.hpp>

namespace garrison::autopilot {

inline float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace garrison::autopilot
