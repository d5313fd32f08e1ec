/*
 * Divides the difference of two points by its length, unless that length is too small to divide
 * by.
 */
#include "core/vector3_extensions.h"

namespace garrison::core {

glm::vec3 Vector3Extensions::DirectionTo(glm::vec3 v, glm::vec3 target) {
  const glm::vec3 difference = target - v;
  const float length = glm::length(difference);
  return length > NORMALIZE_EPSILON ? difference / length : glm::vec3(0.0f);
}

}  // namespace garrison::core
