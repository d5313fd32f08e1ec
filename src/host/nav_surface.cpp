#include "platform/nav_surface.h"

#include "platform/describe.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {

void NavSurface::Describe(FieldVisitor& v) {
  v.Field("Center", center);
  v.Field("Size", size);
}

NavBox NavSurface::WorldBox() const {
  const Entity& entity = GetEntity();
  return NavBox{entity.TransformPoint(center), entity.Rotation(), size * entity.WorldScale()};
}

// Find, not Get: a scene without path requests never pays for the service, and a service made
// later starts out of date anyway.
void NavSurface::OnEnabled() {
  if (auto* pathfinding = GetEngine().Find<Pathfinding>()) pathfinding->MarkDirty();
}

void NavSurface::OnDisabled() {
  if (auto* pathfinding = GetEngine().Find<Pathfinding>()) pathfinding->MarkDirty();
}

}  // namespace garrison
