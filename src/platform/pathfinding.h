#pragma once
// Navigation: a walkable mesh built from the scene's NavSurface and NavObstacle boxes, and path
// requests answered on a later frame by a callback with the waypoints and an error flag.
//
// Requirements the game relies on:
//   - RequestPath never answers inside the call; the answer comes during a later frame's step 6
//     (services advance), at the earliest the frame after the request, in request order.
//   - Every request is answered exactly once, unless it is cancelled or its requester (a component
//     or entity) is destroyed or marked for destruction first: then it is dropped without a call.
//     A requester that is only inactive (a despawned pooled unit) still gets its answer; a unit
//     that must not cancels its requests when it is disabled (CancelRequests).
//   - At most `max_requests_per_frame` requests are answered per frame (and, when set, no new one
//     is started once `max_microseconds_per_frame` is spent); the rest wait in order.
//
// What an answer holds (waypoints lie on the mesh; the first is the start snapped to it):
//   complete   error = false; the corners of the shortest corridor, the snapped end last.
//   partial    error = true; the end lies on the mesh but cannot be reached from the start (another
//              island, a closed ring of walls) or the search ran out of room: the waypoints lead
//              to the reachable mesh point nearest the end. Units that ignore failed paths stand;
//              units that walk them get as close as the walls allow. Never a path through walls.
//   off mesh   error = true, no waypoints: there is no mesh, or no mesh point lies within
//              `snap_extents` of the start or of the end.
//
// The mesh is rebuilt by Rebuild(), which the content calls when a base opens or walls change.
// With `auto_rebuild` on, enabling or disabling a NavSurface or NavObstacle also marks the mesh
// out of date, and the next frame with requests to answer rebuilds it first; moving one does not
// (call Rebuild). The immediate queries use the mesh as it stands (EnsureMesh updates it first).

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"

namespace garrison {

// An oriented box of navigation geometry in world space.
struct NavBox {
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 size{1.0f};  // full edge lengths in world units (entity scale already applied)
};

// What the mesh is built from: the tops of the surfaces are walked on; obstacles block their whole
// footprint (grown by the agent radius) for every floor from one agent height below to their top.
struct NavGeometry {
  std::vector<NavBox> surfaces;
  std::vector<NavBox> obstacles;
};

struct PathfindingSettings {
  // Mesh building (take effect at the next rebuild) ------------------------------------------
  float agent_radius = 0.5f;  // units; the mesh keeps this far from walls and edges
  float agent_height = 2.0f;  // units; floors with less head room are not walkable
  float max_climb = 0.4f;     // units; the highest step an agent walks up
  float max_slope = 45.0f;    // degrees; steeper surfaces are not walkable
  float cell_size = 0.3f;     // units; horizontal voxel size (smaller: finer and slower to build)
  float cell_height = 0.2f;   // units; vertical voxel size
  // Queries -------------------------------------------------------------------------------------
  glm::vec3 snap_extents{2.0f, 3.0f, 2.0f};  // half extents of the box searched to put an end on the mesh
  int max_path_polygons = 1024;              // corridor length; longer searches end partial
  int max_waypoints = 256;                   // corners kept of a corridor; more make the path partial
  int max_search_nodes = 4096;               // search memory; running out makes the path partial
  // Request queue --------------------------------------------------------------------------------
  int max_requests_per_frame = 32;  // at least one is answered per frame
  // Wall-clock budget per frame in microseconds; 0 = off. Off by default: a time budget makes
  // answer frames depend on the machine, and headless runs must repeat frame for frame.
  float max_microseconds_per_frame = 0.0f;
  bool auto_rebuild = true;  // rebuild before answering after a NavSurface/NavObstacle changes state
};

enum class PathStatus {
  Complete = 0,  // reaches the end
  Partial = 1,   // leads to the reachable point nearest the end (error)
  OffMesh = 2,   // no mesh, or start or end not within the snap extents (error, no waypoints)
};

struct PathResult {
  PathStatus status = PathStatus::OffMesh;
  std::vector<glm::vec3> waypoints;
  bool Error() const { return status != PathStatus::Complete; }
};

using PathCallback = std::function<void(const std::vector<glm::vec3>& waypoints, bool error)>;
using PathRequestId = std::uint64_t;  // 0 is never a request

class Pathfinding final : public EngineService {
 public:
  explicit Pathfinding(Engine& engine);
  Pathfinding(Engine& engine, PathfindingSettings settings);
  ~Pathfinding() override;

  const PathfindingSettings& Settings() const;
  // Queue and query settings apply at once; a change of a mesh setting marks the mesh out of date.
  void SetSettings(const PathfindingSettings& settings);

  // Mesh -----------------------------------------------------------------------------------------
  // Builds from the enabled NavSurface and NavObstacle components of the loaded scenes. Returns
  // false (and keeps no mesh) when there is nothing walkable or the build fails; the reason is
  // written to the development log.
  bool Rebuild();
  // Builds from explicit geometry (tests, tools).
  bool Rebuild(const NavGeometry& geometry);
  // Asks for a rebuild from the scene before the next answers (with auto_rebuild on).
  void MarkDirty();
  // Brings the mesh up to date for immediate queries outside the answer step (start-up checks):
  // rebuilds from the scene when it is out of date and auto_rebuild is on, as the answers would.
  // Returns whether there is a mesh.
  bool EnsureMesh();
  bool HasMesh() const;
  int PolygonCount() const;
  // What the enabled NavSurface and NavObstacle components of the loaded scenes describe now.
  static NavGeometry CollectSceneGeometry(const Engine& engine);

  // Path requests --------------------------------------------------------------------------------
  // Answered on a later frame (see the top of this file). `requester` is the component or entity
  // the answer is for; empty means the answer is always delivered.
  PathRequestId RequestPath(glm::vec3 start, glm::vec3 end, PathCallback callback,
                            Handle<Object> requester = {});
  // Drops a waiting request; false when it was answered, dropped or never existed.
  bool CancelRequest(PathRequestId id);
  // Drops every waiting request of this requester; returns how many.
  int CancelRequests(Handle<Object> requester);
  std::size_t PendingRequestCount() const;

  // Immediate queries (no queue) -----------------------------------------------------------------
  // The path a request would be answered with, computed now.
  PathResult FindPath(glm::vec3 start, glm::vec3 end) const;
  // The mesh point nearest `point` within `max_distance`; false when there is none.
  bool SamplePosition(glm::vec3 point, float max_distance, glm::vec3& on_mesh) const;
  // A complete path exists between the two points (both snapped within the snap extents).
  bool IsReachable(glm::vec3 start, glm::vec3 end) const;
  // The straight line from `from` to `to` stays on the mesh (no wall or edge in between); `from`
  // is snapped to the mesh first. Cheap: one walk along the line, no search.
  bool IsStraightPathClear(glm::vec3 from, glm::vec3 to) const;

  // Engine hooks ---------------------------------------------------------------------------------
  void Advance(float scaled_delta, float unscaled_delta) override;
  void SceneUnloading() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace garrison
