#pragma once
// Small geometry and target helpers shared by the enemy's movement and attack actions.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/health_base.h"
#include "core/vector3_extensions.h"
#include "platform/math.h"

namespace garrison::ai {

// The target, unless it is gone: destroyed, or switched off (pooled units are never destroyed,
// only switched off, and a switched-off one must not be chased).
inline combat::HealthBase* LiveTarget(const Handle<combat::HealthBase>& target) {
  combat::HealthBase* health = target.Get();
  if (health == nullptr || !health->IsActiveAndEnabled()) return nullptr;
  return health;
}

// The heading of a rotation, with pitch and roll taken out.
inline glm::quat HeadingOnly(glm::quat rotation) {
  const glm::vec3 forward = core::Vector3Extensions::FlatOnY(rotation * glm::vec3(0, 0, 1));
  if (glm::length(forward) < core::Vector3Extensions::NORMALIZE_EPSILON) return glm::quat(1, 0, 0, 0);
  return LookRotation(glm::normalize(forward));
}

}  // namespace garrison::ai
