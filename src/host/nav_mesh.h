#pragma once
// The built navigation mesh and its immediate queries, behind the Pathfinding service. Kept apart
// from the service so the Recast/Detour work can be built and tested without an engine; the
// Recast and Detour types stay in nav_mesh.cpp.

#include <memory>
#include <string>

#include "platform/pathfinding.h"

namespace garrison {

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null when nothing is walkable or a build step fails; `error` then says why.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const PathfindingSettings& settings,
                                        std::string& error);

  int PolygonCount() const;
  // `settings` supplies the query limits and snap extents (they may change after the build).
  PathResult FindPath(glm::vec3 start, glm::vec3 end, const PathfindingSettings& settings) const;
  bool SamplePosition(glm::vec3 point, float max_distance, glm::vec3& on_mesh) const;
  bool IsStraightPathClear(glm::vec3 from, glm::vec3 to, const PathfindingSettings& settings) const;

 private:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
