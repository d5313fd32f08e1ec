/*
 * Steers a character over the floor towards a target, around walls when pathfinding has a mesh.
 * Steer is called repeatedly with the time passed and returns a flat direction of unit length, or
 * zero on arrival; between calls it keeps the planned corners, the next one to reach and the
 * timers that notice a lack of progress. The reachability and way queries share CornersAround with
 * it but touch none of that state.
 */
#include "autopilot/walker.h"

#include "autopilot/flat_distance.h"
#include "platform/pathfinding.h"

namespace garrison::autopilot {

bool Walker::Arrived(glm::vec3 from, glm::vec3 target) const {
  return FlatDistance(from, target) <= ARRIVE_DISTANCE;
}

// A path may stop short of the target, so the distance left from its last corner decides; a clear
// line or no mesh counts as reachable.
bool Walker::CanReach(const Engine& engine, glm::vec3 from, glm::vec3 target, float near) {
  std::vector<glm::vec3> corners;
  if (!CornersAround(engine, from, target, corners)) return true;
  return !corners.empty() && FlatDistance(corners.back(), target) <= near;
}

bool Walker::ClearLine(const Engine& engine, glm::vec3 from, glm::vec3 to) {
  const Pathfinding* paths = engine.Find<Pathfinding>();
  return paths == nullptr || !paths->HasMesh() || paths->IsStraightPathClear(from, to);
}

// False means the straight line will do and leaves `corners` as it was; otherwise the path is
// appended behind what the list already holds, so Way can put its start in first.
bool Walker::CornersAround(const Engine& engine, glm::vec3 from, glm::vec3 to,
                           std::vector<glm::vec3>& corners) {
  const Pathfinding* paths = engine.Find<Pathfinding>();
  if (paths == nullptr || !paths->HasMesh() || paths->IsStraightPathClear(from, to)) return false;
  // A partial path still leads as close as the walls allow, which is what a player would do.
  const PathResult result = paths->FindPath(from, to);
  corners.insert(corners.end(), result.waypoints.begin(), result.waypoints.end());
  return true;
}

std::vector<glm::vec3> Walker::Way(const Engine& engine, glm::vec3 from, glm::vec3 to) {
  std::vector<glm::vec3> way{from};
  if (!CornersAround(engine, from, to, way)) way.push_back(to);
  return way;
}

void Walker::PlanPath(const Engine& engine, glm::vec3 from, glm::vec3 target) {
  corners_.clear();
  next_corner_ = 0;
  planned_target_ = target;
  since_plan_ = 0.0f;
  CornersAround(engine, from, target, corners_);
  // Without a mesh, or with nothing in the way, the straight line is the way.
  corners_.push_back(target);
}

glm::vec2 Walker::Steer(const Engine& engine, glm::vec3 from, glm::vec3 target, float delta_time) {
  since_plan_ += delta_time;
  if (corners_.empty() || FlatDistance(planned_target_, target) > ARRIVE_DISTANCE ||
      since_plan_ >= REPATH_SECONDS)
    PlanPath(engine, from, target);
  while (next_corner_ + 1 < corners_.size() && FlatDistance(from, corners_[next_corner_]) <= ARRIVE_DISTANCE)
    ++next_corner_;
  const glm::vec3 corner = corners_[next_corner_];
  const glm::vec2 to_corner(corner.x - from.x, corner.z - from.z);
  const float distance = glm::length(to_corner);
  if (next_corner_ + 1 == corners_.size() && distance <= ARRIVE_DISTANCE) {
    pushing_seconds_ = 0.0f;
    sidestep_seconds_ = 0.0f;
    return glm::vec2(0.0f);
  }
  // The distance is not zero here: a corner within ARRIVE_DISTANCE has been skipped or has ended
  // the call above.
  const glm::vec2 ahead = to_corner / distance;
  // Progress is measured from a fixed point, not from the last call, so slow movement still adds
  // up.
  if (FlatDistance(from, progress_from_) > STUCK_DISTANCE) {
    progress_from_ = from;
    pushing_seconds_ = 0.0f;
  } else if ((pushing_seconds_ += delta_time) >= STUCK_SECONDS) {
    pushing_seconds_ = 0.0f;
    sidestep_seconds_ = SIDESTEP_SECONDS;
    sidestep_side_ = -sidestep_side_;
  }
  if (sidestep_seconds_ > 0.0f) {
    sidestep_seconds_ -= delta_time;
    // Across the way and a little back, off whatever it was pressed against.
    const glm::vec2 across(-ahead.y * sidestep_side_, ahead.x * sidestep_side_);
    if (sidestep_seconds_ <= 0.0f) corners_.clear();  // on from where it now stands
    // With `ahead` at (0, 1) and the side at 1 this is (-1, -0.3) before normalizing.
    return glm::normalize(across - 0.3f * ahead);
  }
  return ahead;
}

}  // namespace garrison::autopilot
