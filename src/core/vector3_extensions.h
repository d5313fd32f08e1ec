#pragma once
// Small vector helpers used by movement, effects and physics code. Each returns a new vector.

#include <glm/glm.hpp>

namespace garrison::core {

class Vector3Extensions {
 public:
  static glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
  static glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
  static glm::vec3 WithAddedX(glm::vec3 v, float x) { return {v.x + x, v.y, v.z}; }
  static glm::vec3 WithAddedY(glm::vec3 v, float y) { return {v.x, v.y + y, v.z}; }
  static glm::vec3 WithAddedZ(glm::vec3 v, float z) { return {v.x, v.y, v.z + z}; }
  static glm::vec3 FlatOnY(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
  static glm::vec3 FromThisTo(glm::vec3 v, glm::vec3 target) { return target - v; }
  // The unit direction, or zero when the points are closer than NORMALIZE_EPSILON: callers use a
  // zero direction as "already there", never a NaN.
  static glm::vec3 DirectionTo(glm::vec3 v, glm::vec3 target);

  static constexpr float NORMALIZE_EPSILON = 0.00001f;
};

}  // namespace garrison::core
