#pragma once
// A solid box authored in the scene (a wall, a building): the navigation mesh leaves out its
// footprint, grown by the agent radius, at the next rebuild. Its top is never walkable.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/pathfinding.h"

namespace garrison {

class NavObstacle final : public Component {
 public:
  // Configuration (set by the scene builder or the content)
  // ------------------------------------------------------
  glm::vec3 center{0.0f};  // local offset of the box from the entity
  glm::vec3 size{1.0f};    // local edge lengths

  // The box in world space (entity position, rotation and scale applied).
  NavBox WorldBox() const;

  // Content places it too: "Center" and "Size" as above.
  void Describe(FieldVisitor& v) override;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace garrison
