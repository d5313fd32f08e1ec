#pragma once
// A walkable box or plane authored in the scene: the top face of the box (its entity's transform
// applied to `center` and `size`) becomes floor of the navigation mesh at the next rebuild.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/pathfinding.h"

namespace garrison {

class NavSurface final : public Component {
 public:
  // Configuration (set by the scene builder or the content)
  // ------------------------------------------------------
  glm::vec3 center{0.0f};              // local offset of the box from the entity
  glm::vec3 size{10.0f, 0.0f, 10.0f};  // local edge lengths; a zero height makes a plane

  // The box in world space (entity position, rotation and scale applied).
  NavBox WorldBox() const;

  // Content places it too: "Center" and "Size" as above.
  void Describe(FieldVisitor& v) override;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace garrison
