/*
 * Supplies the world box that Pathfinding collects from active obstacles, and marks an existing
 * service's mesh out of date when one is enabled or disabled.
 */
#include "platform/nav_obstacle.h"

#include "platform/describe.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {

void NavObstacle::Describe(FieldVisitor& v) {
  v.Field("Center", center);
  v.Field("Size", size);
}

NavBox NavObstacle::WorldBox() const {
  const Entity& entity = GetEntity();
  // Size is scaled per axis and left unrotated, as the box carries the rotation: (2, 1, 1) at
  // scale (3, 1, 1) gives (6, 1, 1).
  return NavBox{entity.TransformPoint(center), entity.Rotation(), size * entity.WorldScale()};
}

// Find, not Get: see NavSurface.
void NavObstacle::OnEnabled() {
  if (auto* pathfinding = GetEngine().Find<Pathfinding>()) pathfinding->MarkDirty();
}

void NavObstacle::OnDisabled() {
  if (auto* pathfinding = GetEngine().Find<Pathfinding>()) pathfinding->MarkDirty();
}

}  // namespace garrison
